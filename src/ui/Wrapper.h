#pragma once
// The container of a window's box and elements. It places itself by its parent's transform but
// does not inherit its parent's scale or rotation: its own matrix is just its own scale, so the
// window's content keeps its size whatever the layers above it do.
#include "g2d/Layers.h"

namespace ui {

class Wrapper : public g2d::Layers {
public:
    // -- life cycle --
    Wrapper() = default;
    static Wrapper* create(g2d::Object* parent = nullptr) {
        auto* w = new Wrapper();
        w->g2d::Layers::construct(parent);
        return w;
    }

    // -- overridden --
    // Matrix (scaleX, 0, 0, scaleY); position = the parent's absolute position plus (x, y)
    // through the parent's matrix, unrounded.
    void calcAbsPos() override;
};

}  // namespace ui
