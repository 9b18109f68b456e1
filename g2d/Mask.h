#pragma once
// Clips the drawing of its subtree to a rectangle from its origin (through the render zone),
// and cuts the input of the interactive areas below it to the same rectangle. Masks nest: the
// clip is the intersection of the enclosing masks' rectangles.
#include "g2d/Object.h"

namespace g2d {

class Mask : public Object {
public:
    // -- life cycle --
    Mask(rt::Int width = 0, rt::Int height = 0) : width(width), height(height) {}
    static Mask* create(rt::Int width, rt::Int height, Object* parent = nullptr) {
        return (new Mask(width, height))->construct(parent);
    }

    // -- overridden --
    // The children's bounds pulled in to the mask's rectangle.
    void getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) override;
    void onParentChanged() override;
    void onAdd() override;
    void drawRec(RenderContext* ctx) override;

    // Finds the nearest enclosing mask again.
    void updateMask();
    // The nearest mask above a node (its parent, or further up), or null.
    static Mask* above(Object* node);

    rt::Int width = 0;  // the clip rectangle, from the local origin
    rt::Int height = 0;
    Mask* parentMask = nullptr;

protected:
    Mask* construct(Object* parent) {
        Object::construct(parent);
        return this;
    }
};

}  // namespace g2d
