#include "tool/ShaderTool.h"

#include "g3d/Engine.h"
#include "g3d/impl/Driver.h"
#include "shader/Base2d.h"

namespace tool {

shader::Base2d* ShaderTool::createBase2dShader() {
    auto* s = new shader::Base2d();
    s->displaceOcc__ = 0;
    s->flipY__ = 0;
    s->depthValue__ = 0;
    s->zValue__ = 0;
    g3d::Engine* engine = g3d::Engine::CURRENT;
    if (engine && engine->driver && engine->driver->hasFeature(g3d::impl::Feature::BottomLeftCoords)) s->flipY__ = 1;
    s->priority = 100;
    return s;
}

}  // namespace tool
