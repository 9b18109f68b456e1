#include "g3d/pass/ScreenFx.h"

#include "g3d/Engine.h"
#include "g3d/impl/Feature.h"
#include "g3d/mat/Pass.h"
#include "g3d/pass/ShaderManager.h"
#include "g3d/prim/Plane2D.h"
#include "g3d/shader/Buffers.h"
#include "g3d/shader/ScreenShader.h"
#include "g3d/shader/ShaderBuffers.h"
#include "gsl/RuntimeShader.h"
#include "gsl/ShaderList.h"

namespace g3d::pass {

ScreenFx::ScreenFx(shader::ScreenShader* shader, rt::Array<gsl::Output*>* output) { init(shader, output); }

void ScreenFx::init(shader::ScreenShader* s, rt::Array<gsl::Output*>* output) {
    shader = s;
    shaders = new gsl::ShaderList(s);
    manager = new ShaderManager(output);
    // The pass has its own node for the shader: a custom pass may be chained after `shaders`.
    pass = new mat::Pass(toString(), new gsl::ShaderList(s));
    pass->set_culling(mat::Face::None);
    pass->depth(false, mat::Compare::Always);
}

Engine* ScreenFx::get_engine() {
    if (!_engine) _engine = Engine::CURRENT;
    return _engine;
}

void ScreenFx::render() {
    Engine* engine = get_engine();
    if (!plane) plane = prim::Plane2D::get();
    gsl::RuntimeShader* program = manager->compileShaders(shaders);
    // A driver whose textures start at the bottom row would draw a texture upside down.
    bool flip = engine->driver->hasFeature(impl::Feature::BottomLeftCoords) && engine->getCurrentTarget() != nullptr;
    shader->flipY__ = flip ? -1 : 1;
    engine->selectMaterial(pass);
    engine->selectShader(program);
    if (!buffers) {
        buffers = new shader::Buffers(program);
    } else {
        buffers->vertex->grow(program->vertex);
        buffers->fragment->grow(program->fragment);
    }
    manager->fillGlobals(buffers, program);
    manager->fillParams(buffers, program, shaders);
    for (rt::Int which = 0; which < 3; which++) engine->uploadShaderBuffers(buffers, which);
    plane->render(engine);
}

}  // namespace g3d::pass
