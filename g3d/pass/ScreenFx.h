#pragma once
// A pass that draws one quad over the whole current render target through a screen shader
// (whose vertex stage passes the quad's clip-space corners through). It owns the shader, the
// render state of the draw (no culling, no depth), a private shader manager and the parameter
// buffers, and knows how to issue that one draw; callers set the shader's parameters first
// and frame a draw into a texture with the engine's pushTarget/popTarget.
//
// ScreenFxOf<T> is the same pass with its shader typed, for passes and callers that set the
// parameters of their own shader class.
#include "gsl/Ast.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace gsl {
class ShaderList;
}
namespace g3d {
class Engine;
}
namespace g3d::mat {
class Pass;
}
namespace g3d::prim {
class Primitive;
}
namespace g3d::shader {
class Buffers;
class ScreenShader;
}  // namespace g3d::shader

namespace g3d::pass {

class ShaderManager;

class ScreenFx : public rt::Object {
public:
    // output: the shader outputs of the draw; absent means the single output colour.
    explicit ScreenFx(shader::ScreenShader* shader, rt::Array<gsl::Output*>* output = nullptr);

    // Draws the quad into whatever target is current: nothing is pushed, cleared or popped.
    void render();
    // The engine, taken from Engine::CURRENT on first use and kept.
    Engine* get_engine();
    // Releases what the pass owns on the GPU beyond the shared quad (nothing here).
    virtual void dispose() {}
    // The dotted class name of the pass, which names its render state.
    virtual rt::String toString() const { return u"g3d.pass.ScreenFx"; }

    shader::ScreenShader* shader = nullptr;
    mat::Pass* pass = nullptr;
    ShaderManager* manager = nullptr;
    prim::Primitive* plane = nullptr;  // the shared full-screen quad unless a pass sets its own
    Engine* _engine = nullptr;
    gsl::ShaderList* shaders = nullptr;  // one node holding shader: what is compiled and filled
    shader::Buffers* buffers = nullptr;  // made on the first draw, grown afterwards

protected:
    // For passes whose shader exists only after their own set-up: call init() with it.
    ScreenFx() = default;
    void init(shader::ScreenShader* shader, rt::Array<gsl::Output*>* output);
};

template <class T>
class ScreenFxOf : public ScreenFx {
public:
    explicit ScreenFxOf(T* shader, rt::Array<gsl::Output*>* output = nullptr) : ScreenFx(shader, output) {}
    T* get_shader() const { return static_cast<T*>(shader); }

protected:
    ScreenFxOf() = default;
};

}  // namespace g3d::pass
