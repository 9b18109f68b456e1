#pragma once
// A node of the 2D scene graph: a position, a visibility and an alpha, under one parent, over
// children drawn in order (later children on top). This holds the tree only; drawing comes
// with the renderer.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d {

class Object : public rt::Object {
public:
    // -- life cycle --
    // With a parent, the new object is added on top of the parent's children.
    explicit Object(Object* parent = nullptr);

    // -- tree --
    // Adds (or moves) a child on top of the others.
    virtual void addChild(Object* child);
    // Adds (or moves) a child at a position among the children (clamped to the list).
    virtual void addChildAt(Object* child, rt::Int pos);
    virtual void removeChild(Object* child);
    // Detaches this object from its parent; nothing when it has none.
    void remove();
    rt::Int numChildren() const { return children->length(); }
    Object* getChildAt(rt::Int i) const { return children->get(i); }
    rt::Int getChildIndex(Object* child) const { return children->indexOf(child); }

    // -- display --
    void set_visible(bool v) { visible = v; }

    Object* parent = nullptr;
    rt::Array<Object*>* children = new rt::Array<Object*>();
    rt::Float x = 0;
    rt::Float y = 0;
    rt::Float alpha = 1;
    bool visible = true;
};

}  // namespace g2d
