#pragma once
// The drawing context of a 2D scene: the renderer's per-frame context (engine, time, frame,
// render-target cache) and the alpha that multiplies everything the scene draws this frame.
// The 2D drawing state (shaders, buffers, the current texture and blend) comes with drawing.
#include "g3d/impl/RenderContext.h"
#include "rt/Types.h"

namespace g2d {

class RenderContext : public g3d::impl::RenderContext {
public:
    rt::Float globalAlpha = 1;  // the scene's alpha for this frame
};

}  // namespace g2d
