#pragma once
// Helpers for the GL ES driver's pixel tests: a headless window and engine over Mesa's software
// renderer, runtime shaders made from hand-written GLSL with hand-filled tables (as the shader
// cache would hand them over), quads to draw, and pixel reads. Header-only.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "g3d/Buffer.h"
#include "g3d/Engine.h"
#include "g3d/impl/GlDriver.h"
#include "g3d/impl/MemoryManager.h"
#include "g3d/mat/Pass.h"
#include "g3d/mat/Texture.h"
#include "g3d/shader/Buffers.h"
#include "g3d/shader/ShaderBuffers.h"
#include "gcore/Pixels.h"
#include "gcore/Window.h"
#include "gsl/AllocParam.h"
#include "gsl/Ast.h"
#include "gsl/RuntimeShader.h"
#include "rt/Array.h"
#include "rt/Gc.h"
#include "rt/String.h"
#include "sdl/GL.h"
#include "support/Headless.h"

namespace gltest {

// GL ES constants the tests compare with (the tests do not include the GL headers).
constexpr rt::Int GL_FRONT = 0x0404;
constexpr rt::Int GL_BACK = 0x0405;

// A vertex input of a hand-made program.
struct Input {
    const char16_t* name;
    gsl::Type* type;
};

// The same GLSL prefix every hand-written stage starts with.
inline rt::String head() { return u"#version 300 es\nprecision highp float;\n"; }

// A program half with n texture slots of the given types.
inline gsl::RuntimeShaderData* half(bool vertex, rt::String code, rt::Int params, std::initializer_list<gsl::Type*> textures) {
    auto* d = new gsl::RuntimeShaderData();
    d->vertex = vertex;
    d->code = head() + code;
    d->data = new gsl::ShaderData();
    d->paramsSize = params;
    gsl::AllocParam* last = nullptr;
    for (gsl::Type* t : textures) {
        auto* p = new gsl::AllocParam(u"texture", 0, 1, d->texturesCount, t);
        if (last)
            last->next = p;
        else
            d->textures = p;
        last = p;
        d->texturesCount++;
    }
    return d;
}

// A runtime shader over two GLSL bodies (after the common head), with a fresh id.
inline gsl::RuntimeShader* program(rt::String vertexCode, rt::String fragmentCode, std::initializer_list<Input> inputs,
                                   rt::Int vertexParams = 0, rt::Int fragmentParams = 0,
                                   std::initializer_list<gsl::Type*> fragmentTextures = {},
                                   std::initializer_list<gsl::Type*> vertexTextures = {}) {
    auto* s = new gsl::RuntimeShader();
    s->id = gsl::RuntimeShader::UID++;
    s->vertex = half(true, vertexCode, vertexParams, vertexTextures);
    s->fragment = half(false, fragmentCode, fragmentParams, fragmentTextures);
    rt::Int id = 1000 + s->id * 16;
    for (const Input& in : inputs)
        s->vertex->data->vars->push(new gsl::TVar(id++, rt::String::fromUnits(in.name), in.type, gsl::VarKind::Input));
    return s;
}

// position (vec2) in, the colour of fragmentParams[0] out.
inline gsl::RuntimeShader* flatColor() {
    return program(u"in vec2 position;\nvoid main() { gl_Position = vec4(position, 0., 1.); }\n",
                   u"uniform vec4 fragmentParams[1];\nlayout(location=0) out vec4 OUTPUT0;\n"
                   u"void main() { OUTPUT0 = fragmentParams[0]; }\n",
                   {{u"position", gsl::Type::TVec(2, gsl::VecType::VFloat)}}, 0, 1);
}

// position (vec2) in, fragmentTextures[0] sampled at uv = position mapped to 0..1.
inline gsl::RuntimeShader* textured() {
    return program(u"in vec2 position;\nout vec2 uv;\n"
                   u"void main() { uv = position * 0.5 + 0.5; gl_Position = vec4(position, 0., 1.); }\n",
                   u"in vec2 uv;\nuniform sampler2D fragmentTextures[1];\nlayout(location=0) out vec4 OUTPUT0;\n"
                   u"void main() { OUTPUT0 = texture(fragmentTextures[0], uv); }\n",
                   {{u"position", gsl::Type::TVec(2, gsl::VecType::VFloat)}}, 0, 0, {gsl::Type::TSampler2D()});
}

// A quad buffer of 4 raw vertices (x, y) covering [x0, x1] x [y0, y1] in clip space, wound
// counter-clockwise (front-facing).
inline g3d::Buffer* quad(rt::Float x0 = -1, rt::Float y0 = -1, rt::Float x1 = 1, rt::Float y1 = 1) {
    auto* v = new rt::Array<float>({static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1),
                                    static_cast<float>(y0), static_cast<float>(x0), static_cast<float>(y1),
                                    static_cast<float>(x1), static_cast<float>(y1)});
    return g3d::Buffer::ofFloats(v, 2, {g3d::BufferFlag::Quads, g3d::BufferFlag::RawFormat});
}

// RGBA of a captured 8-bit pixel block, x and y in GL order (row 0 at the bottom of the target).
struct Rgba {
    rt::Int r, g, b, a;
};
inline Rgba at(gcore::Pixels* p, rt::Int x, rt::Int y) {
    const std::uint8_t* d = p->bytes->data() + p->offset + (x + y * p->width) * 4;
    return {d[0], d[1], d[2], d[3]};
}
inline void expectNear(Rgba got, Rgba want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1) << what << " red";
    EXPECT_NEAR(got.g, want.g, 1) << what << " green";
    EXPECT_NEAR(got.b, want.b, 1) << what << " blue";
    EXPECT_NEAR(got.a, want.a, 1) << what << " alpha";
}

// Counts the GL calls of one name made through the wrappers.
struct CallCounter {
    static inline const char* name = nullptr;
    static inline rt::Int count = 0;
    static void hook(const char* n) {
        if (name && std::strcmp(n, name) == 0) count++;
    }
    explicit CallCounter(const char* which) {
        name = which;
        count = 0;
        sdl::GL::onCall = &CallCounter::hook;
    }
    ~CallCounter() { sdl::GL::onCall = nullptr; }
};

// Every GL call made through the wrappers, by name, in order.
struct CallLog {
    static inline rt::Array<rt::String>* calls = nullptr;
    static void hook(const char* n) { calls->push(rt::String::fromUtf8(n)); }
    CallLog() {
        calls = new rt::Array<rt::String>();
        sdl::GL::onCall = &CallLog::hook;
    }
    ~CallLog() { sdl::GL::onCall = nullptr; }
    rt::String joined() const { return rt::join(calls, u" "); }
    rt::Int count(const char16_t* n) const {
        rt::Int k = 0;
        for (const rt::String& c : *calls)
            if (c == rt::String::fromUnits(n)) k++;
        return k;
    }
};

// A window, an engine and its GL ES driver, ready to draw.
class GpuTest : public testing::Test {
public:
    // The collector does not scan the C++ heap where the test framework makes its fixtures: a
    // fixture lives in scanned memory instead, so what its fields point at (the pass, a scene, a
    // target) stays alive through collections during the test.
    static void* operator new(std::size_t bytes) { return rt::gcAllocRoot(bytes); }
    static void operator delete(void* p) { rt::gcFreeRoot(p); }

protected:
    void SetUp() override {
        testsupport::startHeadlessSdl();
        testsupport::resetEngine();
        gcore::Window::inst = new gcore::Window(u"gl driver test", 800, 600);
        engine = new g3d::Engine();
        engine->onCreate(false);
        driver = static_cast<g3d::impl::GlDriver*>(engine->driver);
        ASSERT_FALSE(driver->isDisposed());
        ASSERT_TRUE(engine->begin());
        pass = new g3d::mat::Pass(u"test");
        pass->set_culling(g3d::mat::Face::None);
        pass->depth(false, g3d::mat::Compare::Always);
    }
    void TearDown() override {
        sdl::GL::onCall = nullptr;
        testsupport::resetEngine();
    }

    // A 64 x 64 render target.
    g3d::mat::Texture* target(gcore::PixelFormat format = gcore::PixelFormat::RGBA) {
        return new g3d::mat::Texture(64, 64, {g3d::mat::TextureFlags::Target}, format);
    }

    // Selects s and the pass and uploads the buffers as the shader manager would.
    g3d::shader::Buffers* use(gsl::RuntimeShader* s, g3d::shader::Buffers* b = nullptr) {
        if (!b) b = new g3d::shader::Buffers(s);
        engine->selectShader(s);
        engine->selectMaterial(pass);
        for (rt::Int which = 0; which < 3; which++) engine->uploadShaderBuffers(b, which);
        return b;
    }
    void drawQuad(g3d::Buffer* q) { engine->renderBuffer(q, engine->mem->quadIndexes, 2); }
    // Fills the whole current target with one colour through flatColor().
    void fill(rt::Float r, rt::Float g, rt::Float b, rt::Float a) {
        if (!flat) flat = flatColor();
        auto* bufs = new g3d::shader::Buffers(flat);
        bufs->fragment->params->set(0, static_cast<float>(r));
        bufs->fragment->params->set(1, static_cast<float>(g));
        bufs->fragment->params->set(2, static_cast<float>(b));
        bufs->fragment->params->set(3, static_cast<float>(a));
        use(flat, bufs);
        drawQuad(quad());
    }

    g3d::Engine* engine = nullptr;
    g3d::impl::GlDriver* driver = nullptr;
    g3d::mat::Pass* pass = nullptr;
    gsl::RuntimeShader* flat = nullptr;
};

}  // namespace gltest
