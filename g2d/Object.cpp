#include "g2d/Object.h"

namespace g2d {

Object::Object(Object* parent) {
    if (parent) parent->addChild(this);
}

void Object::addChild(Object* child) { addChildAt(child, children->length()); }

void Object::addChildAt(Object* child, rt::Int pos) {
    if (child->parent) child->parent->removeChild(child);
    if (pos < 0) pos = 0;
    if (pos > children->length()) pos = children->length();
    children->insert(pos, child);
    child->parent = this;
}

void Object::removeChild(Object* child) {
    if (children->remove(child)) child->parent = nullptr;
}

void Object::remove() {
    if (parent) parent->removeChild(this);
}

}  // namespace g2d
