#pragma once
// A background or foreground layer that scrolls at its own speed: it keeps its children in level
// coordinates and draws them at a position projected against the camera. With a scroll factor
// of 1 it moves with the level; with 0 the whole level span is mapped once onto the screen; in
// between the two blend.
#include "g2d/Object.h"
#include "Viewport.h"

namespace g2d::col {
class Bounds;
}

class Parallax : public g2d::Object {
public:
    // -- life cycle --
    static Parallax* create(g2d::col::Bounds* bounds, Viewport* view, g2d::Object* parent = nullptr,
                            g2d::col::Bounds* limitBounds = nullptr) {
        return (new Parallax())->construct(bounds, view, parent, limitBounds);
    }

    // -- projection --
    // Where a level coordinate v is drawn: camera centre c, native screen size V, level span W,
    // scroll factor s; rounded half up.
    static rt::Float project(rt::Float v, rt::Float c, rt::Float V, rt::Float W, rt::Float s);
    // Draws at the projected position (clamped into limitBounds when set) and keeps its own.
    void calcAbsPos() override;

    rt::Float scrollX = 1;
    rt::Float scrollY = 1;
    g2d::col::Bounds* bounds = nullptr;  // the level span, pixels
    Viewport* view = nullptr;
    rt::Float vwid = 0;  // native screen size, read at construction
    rt::Float vhei = 0;
    g2d::col::Bounds* limitBounds = nullptr;

protected:
    Parallax* construct(g2d::col::Bounds* bounds, Viewport* view, g2d::Object* parent,
                        g2d::col::Bounds* limitBounds);
};
