#include "g2d/Layers.h"

namespace g2d {

void Layers::addChild(Object* child) { addChildAt(child, 0); }

void Layers::addChildAt(Object* child, rt::Int layer) {
    if (layer < 0) layer = 0;
    if (child->parent) child->parent->removeChild(child);
    // Layers not used yet start empty, after every child already present.
    while (layersIndexes->length() <= layer) layersIndexes->push(children->length());
    rt::Int pos = (*layersIndexes)[layer];
    children->insert(pos, child);
    child->parent = this;
    for (rt::Int l = layer; l < layersIndexes->length(); l++) (*layersIndexes)[l]++;
}

void Layers::removeChild(Object* child) {
    rt::Int i = children->indexOf(child);
    if (i < 0) return;
    children->removeAt(i);
    child->parent = nullptr;
    for (rt::Int l = 0; l < layersIndexes->length(); l++)
        if ((*layersIndexes)[l] > i) (*layersIndexes)[l]--;
}

rt::Int Layers::getChildLayer(Object* child) const {
    rt::Int i = children->indexOf(child);
    if (i < 0) return -1;
    for (rt::Int l = 0; l < layersIndexes->length(); l++)
        if (i < (*layersIndexes)[l]) return l;
    return -1;
}

}  // namespace g2d
