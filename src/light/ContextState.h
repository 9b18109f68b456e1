#pragma once
// One way of drawing inside the lit layers: the shader outputs a pass writes (through its own
// shader manager, or the context's), the draw filter, the draw order and the depth state.
#include "g3d/mat/Compare.h"
#include "light/BlendFilter.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace g3d::pass {
class ShaderManager;
}

namespace light {

class ContextState : public rt::Object {
public:
    // -- life cycle --
    // With outputs: a manager of its own that compiles shaders for exactly those outputs, in
    // target order ("preOutput.colsil"...); without: the context's manager is used.
    explicit ContextState(rt::Array<rt::String>* outputs = nullptr);

    g3d::pass::ShaderManager* manager = nullptr;
    bool front2back = false;
    BlendFilter blendFilter = BlendFilter::All;
    bool depthWrite = false;
    g3d::mat::Compare depthTest = g3d::mat::Compare::Always;
    bool killAlpha = false;
};

}  // namespace light
