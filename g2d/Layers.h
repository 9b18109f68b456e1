#pragma once
// A node whose children sit in numbered layers: every child of layer n is drawn above every
// child of the layers below n, and within a layer in order of addition. The scene, screens and
// processes use it as their display root so that overlays, menus and masks stack by layer.
#include "g2d/Object.h"

namespace g2d {

class Layers : public Object {
public:
    // -- life cycle --
    Layers() = default;
    static Layers* create(Object* parent = nullptr) { return (new Layers())->construct(parent); }

    // -- tree --
    // On top of the layer 0.
    void addChild(Object* s) override;
    // On top of the layer `layer` (0 or more; layers up to it are created empty).
    void addChildAt(Object* s, rt::Int layer) override;
    void removeChild(Object* s) override;
    // To the bottom, or the top, of the child's own layer; nothing for a node that is not a child.
    virtual void under(Object* s);
    virtual void over(Object* s);
    // The layer of a child, -1 when it is not a child.
    rt::Int getChildLayer(Object* s) const;

    // Entry l: the index in `children` just past the last child of layer l.
    rt::Array<rt::Int>* layersIndexes = new rt::Array<rt::Int>();
    rt::Int layerCount = 0;

protected:
    Layers* construct(Object* parent) {
        Object::construct(parent);
        return this;
    }
};

}  // namespace g2d
