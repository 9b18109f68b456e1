#pragma once
// A container whose children sit in numbered layers: every child of layer n is drawn above every
// child of the layers below n, and within a layer in order of addition. Screens and processes
// use it as their display root so that overlays, menus and masks stack by layer number.
#include "g2d/Object.h"

namespace g2d {

class Layers : public Object {
public:
    // -- life cycle --
    explicit Layers(Object* parent = nullptr) : Object(parent) {}

    // -- tree --
    // Adds (or moves) a child to the layer 0.
    void addChild(Object* child) override;
    // Adds (or moves) a child on top of the layer `layer` (0 or more).
    void addChildAt(Object* child, rt::Int layer) override;
    void removeChild(Object* child) override;
    // The layer of a child, -1 when it is not a child.
    rt::Int getChildLayer(Object* child) const;

private:
    // For each layer, the index in `children` just past its last child.
    rt::Array<rt::Int>* layersIndexes = new rt::Array<rt::Int>();
};

}  // namespace g2d
