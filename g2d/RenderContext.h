#pragma once
// The drawing context of a 2D scene: the renderer's per-frame context (engine, time, frame,
// render-target cache) and the state the draw pass carries down the tree.
#include "g3d/impl/RenderContext.h"
#include "rt/Types.h"

namespace g2d {

class RenderContext : public g3d::impl::RenderContext {
public:
    rt::Float globalAlpha = 1;  // accumulated alpha of the node being drawn
    bool front2back = false;    // children drawn last to first, each before its parent's content
};

}  // namespace g2d
