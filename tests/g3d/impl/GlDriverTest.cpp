#include "g3d/impl/GlDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "g2d/BlendMode.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/mat/DepthBuffer.h"
#include "g3d/mat/Stencil.h"
#include "gsl/GlslOut.h"
#include "rt/Error.h"
#include "support/Errors.h"

using gltest::at;
using gltest::expectNear;
using gltest::quad;
using gltest::Rgba;
using g3d::mat::Texture;
using g3d::mat::TextureFlags;

namespace {

using g3d_impl_GlDriver = gltest::GpuTest;

using vvtest::errorMessage;

// Pieces of a program tree, for the program written from its tree.
gsl::TExpr* ref(gsl::TVar* v) { return new gsl::TExpr(gsl::TExprDef::TVar(v), v->type, nullptr); }
gsl::TExpr* num(rt::Float f) {
    return new gsl::TExpr(gsl::TExprDef::TConst(gsl::Const::CFloat(f)), gsl::Type::TFloat(), nullptr);
}
gsl::TExpr* assign(gsl::TExpr* a, gsl::TExpr* b) {
    return new gsl::TExpr(gsl::TExprDef::TBinop(gsl::Binop::OpAssign, a, b), a->t, nullptr);
}
gsl::TFunction* function(gsl::FunctionKind kind, const char16_t* name, std::initializer_list<gsl::TExpr*> body) {
    auto* f = new gsl::TFunction();
    f->kind = kind;
    f->ref = new gsl::TVar(900, rt::String::fromUnits(name), gsl::Type::TFun(new rt::Array<gsl::FunType*>()),
                           gsl::VarKind::Function);
    f->args = new rt::Array<gsl::TVar*>();
    f->ret = gsl::Type::TVoid();
    f->expr = new gsl::TExpr(gsl::TExprDef::TBlock(new rt::Array<gsl::TExpr*>(body)), gsl::Type::TVoid(), nullptr);
    return f;
}

}  // namespace

// -- versions --

TEST(g3d_impl_GlDriverVersion, ReadsTheVersionStringsAndRaisesOldOnesToEs3) {
    struct Case {
        const char16_t* gl;
        const char16_t* glsl;
        rt::Float glES;
        rt::Int shaderVersion;
        bool desktop;
    };
    for (const Case& c : {Case{u"OpenGL ES 3.2 Mesa 22.3.6", u"OpenGL ES GLSL ES 3.20", 3.2, 320, false},
                          Case{u"OpenGL ES 3.0 Apple A12 GPU - 77.14", u"OpenGL ES GLSL ES 3.00", 3.0, 300, false},
                          Case{u"OpenGL ES 2.0 Mesa", u"OpenGL ES GLSL ES 1.00", 3.0, 300, false},
                          Case{u"4.6 (Core Profile) Mesa 22.3.6", u"4.60", 3.0, 300, true},
                          Case{u"4.6 (Core Profile) Mesa 22.3.6", u"no version here", 3.0, 300, true}}) {
        auto* d = new g3d::impl::GlDriver(nullptr);  // no context: only the version rules run
        bool desktop = d->initVersion(rt::String::fromUnits(c.gl), rt::String::fromUnits(c.glsl));
        std::string what = rt::String::fromUnits(c.gl).toStdString() + " / " + rt::String::fromUnits(c.glsl).toStdString();
        EXPECT_EQ(desktop, c.desktop) << what;
        EXPECT_DOUBLE_EQ(d->glES, c.glES) << what;
        ASSERT_TRUE(d->shaderVersion.has_value()) << what;
        EXPECT_EQ(*d->shaderVersion, c.shaderVersion) << what;
    }
}

TEST_F(g3d_impl_GlDriver, MesaProgramsAreWrittenForGlsl320EsAndDraw) {
    EXPECT_DOUBLE_EQ(driver->glES, 3.2);
    ASSERT_TRUE(driver->shaderVersion.has_value());
    EXPECT_EQ(*driver->shaderVersion, 320);
    EXPECT_TRUE(engine->hardware);
    EXPECT_TRUE(driver->getDriverName(false).startsWith(u"OpenGL llvmpipe"));
    EXPECT_TRUE(driver->getDriverName(true).contains(u" GLvOpenGL ES 3.2"));

    // A flattened program pair without GLSL text: the driver writes it on first use.
    using namespace gsl;
    auto* vec2 = Type::TVec(2, VecType::VFloat);
    auto* vec4 = Type::TVec(4, VecType::VFloat);
    auto* position = new TVar(1, u"position", vec2, VarKind::Input);
    auto* out0 = new TVar(2, u"OUTPUT0", vec4, VarKind::Output);
    auto* params = new TVar(3, u"fragmentParams", Type::TArray(vec4, SizeDecl::SConst(1)), VarKind::Param);
    auto* out1 = new TVar(4, u"OUTPUT1", vec4, VarKind::Output);
    auto* v = new ShaderData();
    v->vars = new rt::Array<TVar*>({position, out0});
    auto* callee = new TExpr(TExprDef::TGlobal(TGlobal::Vec4), vec4, nullptr);
    auto* toVec4 = new TExpr(TExprDef::TCall(callee, new rt::Array<TExpr*>({ref(position), num(0), num(1)})), vec4, nullptr);
    v->funs = new rt::Array<TFunction*>({function(FunctionKind::Vertex, u"vertex", {assign(ref(out0), toVec4)})});
    auto* f = new ShaderData();
    f->vars = new rt::Array<TVar*>({params, out1});
    auto* row0 = new TExpr(TExprDef::TArray(ref(params), new TExpr(TExprDef::TConst(Const::CInt(0)), Type::TInt(), nullptr)),
                           vec4, nullptr);
    f->funs = new rt::Array<TFunction*>({function(FunctionKind::Fragment, u"fragment", {assign(ref(out1), row0)})});
    auto* s = new RuntimeShader();
    s->id = RuntimeShader::UID++;
    s->vertex = new RuntimeShaderData();
    s->vertex->vertex = true;
    s->vertex->data = v;
    s->fragment = new RuntimeShaderData();
    s->fragment->data = f;
    s->fragment->paramsSize = 1;

    Texture* t = target();
    engine->pushTarget(t);
    engine->clear(0xFF000000);
    auto* b = new g3d::shader::Buffers(s);
    for (rt::Int i = 0; i < 4; i++) b->fragment->params->set(i, (i + 1) * 0.2f);
    use(s, b);
    drawQuad(quad());
    engine->popTarget();

    EXPECT_TRUE(s->vertex->code.startsWith(u"#version 320 es\nprecision highp float;\n")) << s->vertex->code.toStdString();
    EXPECT_TRUE(s->fragment->code.startsWith(u"#version 320 es\n")) << s->fragment->code.toStdString();
    EXPECT_TRUE(v->funs->isEmpty());  // the text is all the driver keeps
    expectNear(at(t->capturePixels(), 10, 10), {51, 102, 153, 204}, "colour from the parameters");
}

// -- render state --

TEST_F(g3d_impl_GlDriver, BlendModesMixTheColourIntoTheTarget) {
    // Destination (0.2, 0.4, 0.6, 1) stored as 51, 102, 153, 255; source (1, 0.5, 0, 0.5).
    struct Case {
        g2d::BlendMode mode;
        Rgba want;
    };
    for (const Case& c : {Case{g2d::BlendMode::None, {255, 128, 0, 128}},
                          // src x 0.5 + dst x 0.5, alpha 0.5 x 0.5 + 1 x 0.5
                          Case{g2d::BlendMode::Alpha, {153, 115, 77, 191}},
                          // src x 0.5 + dst, alpha saturating
                          Case{g2d::BlendMode::Add, {179, 166, 153, 255}}}) {
        Texture* t = target();
        engine->pushTarget(t);
        engine->clear(static_cast<rt::Int>(0xFF336699));
        pass->setBlendMode(c.mode);
        fill(1, 0.5, 0, 0.5);
        engine->popTarget();
        expectNear(at(t->capturePixels(), 32, 32), c.want, "blend");
    }
}

TEST_F(g3d_impl_GlDriver, RenderStateIsSentOnlyWhenItChanges) {
    gltest::CallLog log;
    // The first pass applies every field of the state word (the frame's clear has set the
    // colour mask and the stencil already).
    driver->selectMaterial(pass);
    EXPECT_EQ(log.joined(),
              u"disable disable blendEquation depthMask disable");
    log.calls->clear();
    driver->selectMaterial(pass);
    EXPECT_EQ(log.joined(), u"");

    // Changing only the alpha factors turns blending on with separate factors.
    pass->set_blendAlphaSrc(g3d::mat::Blend::Zero);
    driver->selectMaterial(pass);
    EXPECT_EQ(log.joined(), u"enable blendFuncSeparate");
    log.calls->clear();
    pass->set_blendAlphaSrc(g3d::mat::Blend::One);
    driver->selectMaterial(pass);
    EXPECT_EQ(log.joined(), u"disable");
}

TEST_F(g3d_impl_GlDriver, CullingFlipsForTextureTargets) {
    // The quad is front-facing; culling Back removes front faces on the screen, back faces in a
    // texture (drawn upside down).
    pass->set_culling(g3d::mat::Face::Back);
    gltest::CallLog log;
    Texture* t = target();
    engine->pushTarget(t);
    engine->clear(0xFF000000);
    fill(0, 1, 0, 1);
    engine->popTarget();
    expectNear(at(t->capturePixels(), 32, 32), {0, 255, 0, 255}, "drawn into a texture");

    engine->clear(0xFF000000);
    fill(0, 1, 0, 1);
    rt::Bytes* screen = driver->captureRenderBuffer(800, 600);
    EXPECT_EQ(screen->get((300 * 800 + 400) * 4 + 1), 0) << "culled on the screen";
    EXPECT_EQ(log.count(u"cullFace"), 2);
}

TEST_F(g3d_impl_GlDriver, RenderZoneCountsFromTheTopOfTheScreen) {
    // (10, 20, 100, 50) on the 600-pixel screen scissors GL rows 530 to 579; in a texture the
    // rows are taken as they are.
    engine->clear(0xFF000000);
    engine->setRenderZone(10, 20, 100, 50);
    engine->clear(static_cast<rt::Int>(0xFFFF0000));
    engine->setRenderZone();
    rt::Bytes* screen = driver->captureRenderBuffer(800, 600);  // top row first
    auto red = [&](rt::Int x, rt::Int y) { return screen->get((y * 800 + x) * 4); };
    EXPECT_EQ(red(10, 20), 255);
    EXPECT_EQ(red(109, 69), 255);
    EXPECT_EQ(red(9, 20), 0);
    EXPECT_EQ(red(10, 19), 0);
    EXPECT_EQ(red(110, 69), 0);
    EXPECT_EQ(red(109, 70), 0);

    Texture* t = target();
    engine->pushTarget(t);
    engine->clear(0xFF000000);
    engine->setRenderZone(10, 20, 30, 5);
    engine->clear(static_cast<rt::Int>(0xFFFF0000));
    engine->setRenderZone();
    engine->popTarget();
    gcore::Pixels* p = t->capturePixels();
    EXPECT_EQ(at(p, 10, 20).r, 255);
    EXPECT_EQ(at(p, 39, 24).r, 255);
    EXPECT_EQ(at(p, 10, 25).r, 0);
    EXPECT_EQ(at(p, 10, 19).r, 0);
}

TEST_F(g3d_impl_GlDriver, StencilKeepsDrawingInsideWhatWasMarked) {
    Texture* t = target();
    t->depthBuffer = new g3d::mat::DepthBuffer(0, 0);
    t->depthBuffer->width = t->depthBuffer->height = 64;
    t->depthBuffer->format = g3d::mat::DepthFormat::Depth24Stencil8;
    t->depthBuffer->alloc();
    engine->pushTarget(t);
    engine->clear(0xFF000000, 1.0, 0);
    // Mark the left half with 1, writing no colour.
    auto* mark = new g3d::mat::Stencil();
    mark->setFunc(g3d::mat::Compare::Always, 1);
    mark->setOp(g3d::mat::StencilOp::Keep, g3d::mat::StencilOp::Keep, g3d::mat::StencilOp::Replace);
    pass->stencil = mark;
    pass->colorMask = 0;
    auto* s = gltest::flatColor();
    use(s);
    drawQuad(quad(-1, -1, 0, 1));
    // Then colour only where the stencil holds 1.
    auto* test = new g3d::mat::Stencil();
    test->setFunc(g3d::mat::Compare::Equal, 1);
    pass->stencil = test;
    pass->colorMask = 15;
    fill(0, 0, 1, 1);
    engine->popTarget();
    gcore::Pixels* p = t->capturePixels();
    expectNear(at(p, 10, 10), {0, 0, 255, 255}, "inside the mark");
    expectNear(at(p, 50, 10), {0, 0, 0, 255}, "outside the mark");
}

// -- render targets --

TEST_F(g3d_impl_GlDriver, FourColourTargetsEachReceiveTheirColour) {
    auto* s = gltest::program(
        u"in vec2 position;\nvoid main() { gl_Position = vec4(position, 0., 1.); }\n",
        u"layout(location=0) out vec4 OUTPUT0;\nlayout(location=1) out vec4 OUTPUT1;\n"
        u"layout(location=2) out vec4 OUTPUT2;\nlayout(location=3) out vec4 OUTPUT3;\n"
        u"void main() { OUTPUT0 = vec4(1., 0., 0., 1.); OUTPUT1 = vec4(0., 1., 0., 1.);\n"
        u"  OUTPUT2 = vec4(0., 0., 1., 1.); OUTPUT3 = vec4(1., 1., 1., 0.5); }\n",
        {{u"position", gsl::Type::TVec(2, gsl::VecType::VFloat)}});
    auto* targets = new rt::Array<Texture*>({target(), target(), target(), target()});
    engine->pushTargets(targets);
    engine->clear(0);
    use(s);
    drawQuad(quad());
    engine->popTarget();
    Rgba want[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}};
    for (rt::Int i = 0; i < 4; i++) expectNear(at((*targets)[i]->capturePixels(), 5, 60), want[i], "target");
    EXPECT_EQ(driver->numTargets, 4);  // reading back left them attached
    engine->clear(0);  // the screen again: the extra attachments go
    EXPECT_EQ(driver->numTargets, 1);
    EXPECT_EQ(driver->curTargets->get(3), nullptr);
}

TEST_F(g3d_impl_GlDriver, CapturingOneOfSeveralTargetsLeavesItAttached) {
    auto* s = gltest::program(
        u"in vec2 position;\nvoid main() { gl_Position = vec4(position, 0., 1.); }\n",
        u"uniform vec4 fragmentParams[1];\nlayout(location=0) out vec4 OUTPUT0;\nlayout(location=1) out vec4 OUTPUT1;\n"
        u"layout(location=2) out vec4 OUTPUT2;\n"
        u"void main() { OUTPUT0 = fragmentParams[0]; OUTPUT1 = fragmentParams[0]; OUTPUT2 = fragmentParams[0]; }\n",
        {{u"position", gsl::Type::TVec(2, gsl::VecType::VFloat)}}, 0, 1);
    auto* targets = new rt::Array<Texture*>({target(), target(), target()});
    engine->pushTargets(targets);
    engine->clear(0);
    auto* b = new g3d::shader::Buffers(s);
    b->fragment->params->set(1, 1.0f);
    b->fragment->params->set(3, 1.0f);
    use(s, b);
    drawQuad(quad(-1, -1, 0, 1));
    // Read the second target in the middle of drawing, then draw the right half.
    expectNear(at((*targets)[1]->capturePixels(), 60, 5), {0, 0, 0, 0}, "right half before");
    EXPECT_EQ(driver->curTargets->get(1), (*targets)[1]);
    EXPECT_EQ(driver->numTargets, 3);
    use(s, b);
    drawQuad(quad(0, -1, 1, 1));
    engine->popTarget();
    for (Texture* t : *targets) expectNear(at(t->capturePixels(), 60, 5), {0, 255, 0, 255}, "right half after");
}

TEST_F(g3d_impl_GlDriver, HalfFloatTargetKeepsValuesOutsideZeroToOne) {
    Texture* t = target(gcore::PixelFormat::RGBA16F);
    engine->pushTarget(t);
    engine->clear(static_cast<rt::Int>(0x80FF4000));
    fill(2.5, -0.75, 0.125, 1);  // beyond what 8-bit targets hold
    engine->popTarget();
    engine->pushTarget(target(gcore::PixelFormat::RGBA16F));
    engine->clear(static_cast<rt::Int>(0x80FF4000));
    gcore::Pixels* cleared = driver->capturePixels(engine->getCurrentTarget(), 0, 0);
    engine->popTarget();
    gcore::Pixels* p = t->capturePixels();
    ASSERT_EQ(p->innerFormat, gcore::PixelFormat::RGBA16F);
    ASSERT_EQ(p->bytesPerPixel, 8);
    auto half = [](gcore::Pixels* px, rt::Int x, rt::Int y, rt::Int c) {
        const std::uint8_t* d = px->bytes->data() + px->offset + (x + y * px->width) * 8 + c * 2;
        rt::Int h = d[0] | d[1] << 8;
        rt::Int e = (h >> 10) & 31, m = h & 1023;
        rt::Float v = e == 0 ? m / 1024.0 * std::pow(2.0, -14) : (1 + m / 1024.0) * std::pow(2.0, e - 15);
        return (h & 0x8000) ? -v : v;
    };
    EXPECT_DOUBLE_EQ(half(p, 7, 7, 0), 2.5);
    EXPECT_DOUBLE_EQ(half(p, 7, 7, 1), -0.75);
    EXPECT_DOUBLE_EQ(half(p, 7, 7, 2), 0.125);
    EXPECT_NEAR(half(cleared, 7, 7, 0), 1.0, 1e-3);
    EXPECT_NEAR(half(cleared, 7, 7, 1), 64 / 255.0, 1e-3);
    EXPECT_NEAR(half(cleared, 7, 7, 3), 128 / 255.0, 1e-3);
}

TEST_F(g3d_impl_GlDriver, MipLevelTargetTakesThatLevelsSize) {
    auto* t = new Texture(256, 128, {TextureFlags::Target, TextureFlags::MipMapped});
    engine->pushTarget(t, 0, 1);
    engine->clear(0xFF000000);
    fill(1, 1, 1, 1);
    // The right half of a 128 x 64 viewport; with the level-0 viewport it would fall outside.
    auto* b = new g3d::shader::Buffers(flat);
    b->fragment->params->set(0, 1.0f);
    b->fragment->params->set(3, 1.0f);
    use(flat, b);
    drawQuad(quad(0, -1, 1, 1));
    engine->popTarget();
    gcore::Pixels* p = t->capturePixels(0, 1);
    ASSERT_EQ(p->width, 128);
    ASSERT_EQ(p->height, 64);
    expectNear(at(p, 120, 60), {255, 0, 0, 255}, "right half");
    expectNear(at(p, 10, 60), {255, 255, 255, 255}, "left half");
}

TEST_F(g3d_impl_GlDriver, ReadingBackNeedsATextureTarget) {
    engine->clear(0xFF000000);  // applies the screen as target
    EXPECT_EQ(errorMessage([&] { driver->captureRenderBuffer(gcore::Pixels::alloc(4, 4, gcore::PixelFormat::RGBA)); }),
              u"Can't capture main render buffer in GL");
    auto* t = target();
    t->depthBuffer = new g3d::mat::DepthBuffer(32, 32);
    EXPECT_EQ(errorMessage([&] { driver->setRenderTarget(t); }),
              u"Invalid depth buffer size : does not match render target size");
}

// -- programs, buffers and textures --

TEST_F(g3d_impl_GlDriver, BufferLayoutsAreCheckedAgainstTheProgram) {
    auto* vec2 = gsl::Type::TVec(2, gsl::VecType::VFloat);
    auto* vec4 = gsl::Type::TVec(4, gsl::VecType::VFloat);
    auto* vec3 = gsl::Type::TVec(3, gsl::VecType::VFloat);
    // The standard layout puts position at float 0, normal at 3, uv at 6, the rest from 8.
    rt::String frag = u"layout(location=0) out vec4 OUTPUT0;\nvoid main() { OUTPUT0 = c; }\n";
    auto* wide = gltest::program(u"in vec4 position;\nin vec4 color;\nout vec4 c;\n"
                                 u"void main() { c = color; gl_Position = position; }\n",
                                 u"in vec4 c;\n" + frag, {{u"position", vec4}, {u"color", vec4}});
    auto* withExtra = gltest::program(u"in vec2 position;\nin vec2 uv;\nin vec4 extra;\nout vec4 c;\n"
                                      u"void main() { c = extra + uv.xyxy; gl_Position = vec4(position, 0., 1.); }\n",
                                      u"in vec4 c;\n" + frag, {{u"position", vec2}, {u"uv", vec2}, {u"extra", vec4}});
    auto* withNormal = gltest::program(u"in vec2 position;\nin vec3 normal;\nout vec4 c;\n"
                                       u"void main() { c = normal.xyzz; gl_Position = vec4(position, 0., 1.); }\n",
                                       u"in vec4 c;\n" + frag, {{u"position", vec2}, {u"normal", vec3}});
    struct Case {
        gsl::RuntimeShader* s;
        rt::Int stride;
        bool raw;
        const char16_t* message;
    };
    for (const Case& c : {Case{wide, 4, true, u"Buffer stride (4) and shader stride (8) mismatch"},
                          Case{withExtra, 8, false, u"Buffer is missing 'extra' data, set it to RAW format ?"},
                          Case{withNormal, 6, false, u"(no error)"},
                          Case{withNormal, 5, false, u"Buffer is missing NORMAL data, set it to RAW format ?"}}) {
        auto* b = new g3d::Buffer(4, c.stride,
                                  c.raw ? rt::Array<g3d::BufferFlag>::of({g3d::BufferFlag::Quads, g3d::BufferFlag::RawFormat})
                                        : rt::Array<g3d::BufferFlag>::of({g3d::BufferFlag::Quads}));
        engine->selectShader(c.s);
        EXPECT_EQ(errorMessage([&] { driver->selectBuffer(b); }), rt::String::fromUnits(c.message));
    }
    driver->begin(1);
    EXPECT_EQ(errorMessage([&] { driver->selectBuffer(quad()); }), u"No shader selected");
}

TEST_F(g3d_impl_GlDriver, AnInputTheCompilerRemovedStillTakesItsFloats) {
    // `unused` comes first in the vertex and is never read: position stays at float 2.
    auto* vec2 = gsl::Type::TVec(2, gsl::VecType::VFloat);
    auto* s = gltest::program(u"in vec2 unused;\nin vec2 position;\nvoid main() { gl_Position = vec4(position, 0., 1.); }\n",
                              u"layout(location=0) out vec4 OUTPUT0;\nvoid main() { OUTPUT0 = vec4(1., 1., 0., 1.); }\n",
                              {{u"unused", vec2}, {u"position", vec2}});
    Texture* t = target();
    engine->pushTarget(t);
    engine->clear(0xFF000000);
    use(s);
    auto* v = new rt::Array<float>({9, 9, -1, -1, 9, 9, 0, -1, 9, 9, -1, 0, 9, 9, 0, 0});  // lower-left quarter
    drawQuad(g3d::Buffer::ofFloats(v, 4, {g3d::BufferFlag::Quads, g3d::BufferFlag::RawFormat}));
    engine->popTarget();
    auto* p = driver->programs->get(s->id);
    EXPECT_EQ(p->stride, 4);
    ASSERT_EQ(p->attribs->length(), 1);
    EXPECT_EQ((*p->attribs)[0]->offset, 2);
    gcore::Pixels* px = t->capturePixels();
    expectNear(at(px, 10, 10), {255, 255, 0, 255}, "inside the quarter");
    expectNear(at(px, 40, 40), {0, 0, 0, 255}, "outside");
}

TEST_F(g3d_impl_GlDriver, TexturesAreSampledAndSamplerStateSentOncePerChange) {
    auto* s = gltest::textured();
    auto* tex = new Texture(2, 2);
    // Rows in GL order: (red, green) then (blue, white).
    auto* bytes = rt::Bytes::alloc(16);
    std::uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    for (rt::Int i = 0; i < 16; i++) bytes->set(i, texels[i]);
    tex->uploadPixels(new gcore::Pixels(2, 2, bytes, gcore::PixelFormat::RGBA));
    tex->set_filter(g3d::mat::Filter::Nearest);
    Texture* t = target();
    engine->pushTarget(t);
    gltest::CallCounter params("texParameteri");
    auto* b = new g3d::shader::Buffers(s);
    b->fragment->tex->set(0, tex);
    for (rt::Int frame = 0; frame < 3; frame++) {
        use(s, b);
        drawQuad(quad());
    }
    EXPECT_EQ(params.count, 4);  // filters and wraps, once
    tex->set_wrap(g3d::mat::Wrap::Repeat);
    use(s, b);
    drawQuad(quad());
    EXPECT_EQ(params.count, 8);
    engine->popTarget();
    gcore::Pixels* p = t->capturePixels();
    expectNear(at(p, 5, 5), {255, 0, 0, 255}, "texel (0, 0)");
    expectNear(at(p, 60, 5), {0, 255, 0, 255}, "texel (1, 0)");
    expectNear(at(p, 5, 60), {0, 0, 255, 255}, "texel (0, 1)");
    EXPECT_EQ(tex->lastFrame, driver->frame);
}

TEST_F(g3d_impl_GlDriver, MissingTexturesAndWrongKinds) {
    // A 2D slot left empty draws with the loading colour, opaque magenta.
    auto* s = gltest::textured();
    Texture* t = target();
    engine->pushTarget(t);
    engine->clear(0xFF000000);
    use(s);
    drawQuad(quad());
    engine->popTarget();
    expectNear(at(t->capturePixels(), 32, 32), {255, 0, 255, 255}, "magenta");

    auto* arrays = gltest::program(
        u"in vec2 position;\nvoid main() { gl_Position = vec4(position, 0., 1.); }\n",
        u"uniform highp sampler2DArray fragmentTexturesArray[1];\nlayout(location=0) out vec4 OUTPUT0;\n"
        u"void main() { OUTPUT0 = texture(fragmentTexturesArray[0], vec3(0.)); }\n",
        {{u"position", gsl::Type::TVec(2, gsl::VecType::VFloat)}}, 0, 0, {gsl::Type::TSampler2DArray()});
    EXPECT_EQ(errorMessage([&] { use(arrays); }), u"Missing texture");

    auto* cube = new Texture(1, 1, {TextureFlags::Cube});
    cube->setName(u"sky");
    auto* b = new g3d::shader::Buffers(s);
    b->fragment->tex->set(0, cube);
    EXPECT_EQ(errorMessage([&] { use(s, b); }), u"Texture format mismatch: sky(1x1) should be TSampler2D");
}

TEST_F(g3d_impl_GlDriver, FragmentSamplersFollowTheVertexSamplers) {
    auto* s = gltest::program(
        u"in vec2 position;\nuniform sampler2D vertexTextures[2];\nout vec4 v;\n"
        u"void main() { v = textureLod(vertexTextures[0], vec2(0.5), 0.) + textureLod(vertexTextures[1], vec2(0.5), 0.);\n"
        u"  gl_Position = vec4(position, 0., 1.); }\n",
        u"in vec4 v;\nuniform sampler2D fragmentTextures[3];\nlayout(location=0) out vec4 OUTPUT0;\n"
        u"void main() { OUTPUT0 = texture(fragmentTextures[0], vec2(0.5)) + v * 0.5\n"
        u"  + texture(fragmentTextures[1], vec2(0.5)) * 0.25 + texture(fragmentTextures[2], vec2(0.5)) * 0.25; }\n",
        {{u"position", gsl::Type::TVec(2, gsl::VecType::VFloat)}}, 0, 0,
        {gsl::Type::TSampler2D(), gsl::Type::TSampler2D(), gsl::Type::TSampler2D()},
        {gsl::Type::TSampler2D(), gsl::Type::TSampler2D()});
    auto* black = Texture::fromColor(0x000000);
    auto* blue = Texture::fromColor(0x0000FF);
    auto* b = new g3d::shader::Buffers(s);
    b->vertex->tex->set(0, black);
    b->vertex->tex->set(1, black);
    b->fragment->tex->set(0, blue);
    b->fragment->tex->set(1, black);
    b->fragment->tex->set(2, black);
    Texture* t = target();
    engine->pushTarget(t);
    use(s, b);
    drawQuad(quad());
    engine->popTarget();
    EXPECT_EQ(driver->boundTextures->get(2), blue->t);
    expectNear(at(t->capturePixels(), 32, 32), {0, 0, 255, 255}, "fragment sampler 0");
}

TEST_F(g3d_impl_GlDriver, CompileAndLinkFailuresShowTheText) {
    // A failing program is asked for again at every draw that uses it: no attempt may leave a
    // GL object behind.
    rt::Int liveBefore = sdl::GL::live.total();
    auto* vec2 = gsl::Type::TVec(2, gsl::VecType::VFloat);
    auto* broken = gltest::program(u"in vec2 position;\nvoid main() { gl_Position = position; }\n",
                                   u"layout(location=0) out vec4 OUTPUT0;\nvoid main() { OUTPUT0 = vec4(1.); }\n",
                                   {{u"position", vec2}});
    rt::String compile = errorMessage([&] { engine->selectShader(broken); });
    EXPECT_TRUE(compile.startsWith(u"An error occurred compiling the shaders: ")) << compile.toStdString();
    EXPECT_TRUE(compile.contains(u"\n\n1\t#version 300 es\n2\tprecision highp float;\n3\tin vec2 position;\n"))
        << compile.toStdString();

    // The stages disagree on the type of v.
    auto* mismatched = gltest::program(u"in vec2 position;\nout vec2 v;\nvoid main() { v = position; gl_Position = vec4(0.); }\n",
                                       u"in vec4 v;\nlayout(location=0) out vec4 OUTPUT0;\nvoid main() { OUTPUT0 = v; }\n",
                                       {{u"position", vec2}});
    rt::String link = errorMessage([&] { engine->selectShader(mismatched); });
    EXPECT_TRUE(link.startsWith(u"Program linkage failure: ")) << link.toStdString();
    EXPECT_TRUE(link.contains(u"\nVertex=\n#version 300 es")) << link.toStdString();
    EXPECT_TRUE(link.contains(u"\n\nFragment=\n#version 300 es")) << link.toStdString();
    EXPECT_FALSE(driver->programs->exists(mismatched->id));

    // The vertex half compiles, the fragment half does not.
    auto* brokenFragment = gltest::program(u"in vec2 position;\nvoid main() { gl_Position = vec4(position, 0., 1.); }\n",
                                           u"layout(location=0) out vec4 OUTPUT0;\nvoid main() { OUTPUT0 = 1; }\n",
                                           {{u"position", vec2}});
    for (int attempt = 0; attempt < 3; attempt++) {
        EXPECT_TRUE(errorMessage([&] { engine->selectShader(brokenFragment); })
                        .startsWith(u"An error occurred compiling the shaders: "));
        EXPECT_TRUE(errorMessage([&] { engine->selectShader(mismatched); }).startsWith(u"Program linkage failure: "));
    }
    EXPECT_EQ(sdl::GL::live.total(), liveBefore);
}

TEST_F(g3d_impl_GlDriver, SelectingTheCurrentProgramCostsNothing) {
    auto* s = gltest::flatColor();
    auto* twin = new gsl::RuntimeShader(*s);  // identical code shares the id
    EXPECT_TRUE(driver->selectShader(s));
    gltest::CallLog log;
    EXPECT_FALSE(driver->selectShader(twin));
    EXPECT_EQ(log.joined(), u"");
    EXPECT_EQ(driver->programs->size(), 1);
    // Attribute arrays follow the program's inputs.
    EXPECT_EQ(driver->curAttribs, 1);
    driver->selectShader(gltest::program(u"void main() { gl_Position = vec4(0.); }\n",
                                         u"layout(location=0) out vec4 OUTPUT0;\nvoid main() { OUTPUT0 = vec4(1.); }\n", {}));
    EXPECT_EQ(driver->curAttribs, 0);
}

TEST_F(g3d_impl_GlDriver, FormatsTheDriverTakesAndRefuses) {
    using F = gcore::PixelFormat;
    for (F f : {F::RGBA, F::BGRA, F::RGBA16F, F::RGBA32F, F::R8, F::R16F, F::R32F, F::RG8, F::RG16F, F::RG32F, F::RGB8,
                F::RGB16F, F::RGB32F, F::SRGB, F::SRGB_ALPHA, F::RGB10A2, F::RG11B10UF, F::GL_UNSIGNED_SHORT_4_4_4_4_,
                F::GL_UNSIGNED_SHORT_5_5_5_1_}) {
        auto* t = new Texture(8, 8, {}, f);
        EXPECT_NE(t->t, nullptr) << gcore::pixelFormatName(f).toStdString();
    }
    EXPECT_EQ(errorMessage([] { new Texture(8, 8, {}, gcore::PixelFormat::ARGB); }), u"Unsupported texture format ARGB");
    EXPECT_EQ(errorMessage([] { new Texture(8, 8, {}, gcore::PixelFormat::GL_COMPRESSED_RGB8_ETC2_); }),
              u"Unsupported texture format GL_COMPRESSED_RGB8_ETC2");
    EXPECT_EQ(errorMessage([] { new Texture(8, 8, {TextureFlags::CompressedTexture}, gcore::PixelFormat::RGBA); }),
              u"Unsupported compressed texture format RGBA");
    // What callers may pick: sRGB needs a feature this driver does not offer.
    EXPECT_TRUE(driver->isSupportedFormat(gcore::PixelFormat::RGBA16F));
    EXPECT_TRUE(driver->isSupportedFormat(gcore::PixelFormat::RG11B10UF));
    EXPECT_FALSE(driver->isSupportedFormat(gcore::PixelFormat::SRGB_ALPHA));
    EXPECT_FALSE(driver->isSupportedFormat(gcore::PixelFormat::BGRA));
    EXPECT_FALSE(driver->isSupportedFormat(gcore::PixelFormat::GL_COMPRESSED_RGBA_ASTC_5x5_));
    // A cube has six faces of storage, an array one layer.
    auto* cube = new Texture(4, 4, {TextureFlags::Cube});
    EXPECT_EQ(cube->t->bind, 0x8513);  // GL_TEXTURE_CUBE_MAP
    auto* layers = new Texture(4, 4, {TextureFlags::IsArray});
    EXPECT_EQ(layers->t->bind, 0x8C1A);  // GL_TEXTURE_2D_ARRAY
    EXPECT_EQ(errorMessage([&] { layers->uploadPixels(gcore::Pixels::alloc(4, 4, gcore::PixelFormat::RGBA)); }),
              u"TODO:texImage3D");
}

TEST_F(g3d_impl_GlDriver, BgraAndPackedTexturesReachTheScreenInTheirColours) {
    auto* s = gltest::textured();
    struct Case {
        gcore::PixelFormat format;
        bool compressed;
        std::uint8_t bytes[4];
        Rgba want;
    };
    for (const Case& c : {Case{gcore::PixelFormat::BGRA, false, {0x20, 0x40, 0xC0, 0xFF}, {0xC0, 0x40, 0x20, 0xFF}},
                          // Packed in 16-bit little-endian words: 5-5-5-1 red, blue and alpha full; 4-4-4-4 blue and alpha
                          Case{gcore::PixelFormat::GL_UNSIGNED_SHORT_5_5_5_1_, true, {0x3F, 0xF8, 0, 0}, {255, 0, 255, 255}},
                          Case{gcore::PixelFormat::GL_UNSIGNED_SHORT_4_4_4_4_, true, {0xFF, 0x00, 0, 0}, {0, 0, 255, 255}}}) {
        auto* tex = new Texture(1, 1, c.compressed ? rt::Array<TextureFlags>::of({TextureFlags::CompressedTexture})
                                                   : rt::Array<TextureFlags>::of({}),
                                c.format);
        auto* data = rt::Bytes::alloc(4);
        for (rt::Int i = 0; i < 4; i++) data->set(i, c.bytes[i]);
        if (c.compressed)
            tex->uploadCompressedData(data->sub(0, 2), 1, 1);
        else
            tex->uploadPixels(new gcore::Pixels(1, 1, data, c.format));
        Texture* t = target();
        engine->pushTarget(t);
        auto* b = new g3d::shader::Buffers(s);
        b->fragment->tex->set(0, tex);
        use(s, b);
        drawQuad(quad());
        engine->popTarget();
        expectNear(at(t->capturePixels(), 3, 3), c.want, gcore::pixelFormatName(c.format).utf8());
    }
    // A BGRA target reads back in BGRA order.
    Texture* bgra = target(gcore::PixelFormat::BGRA);
    engine->pushTarget(bgra);
    engine->clear(static_cast<rt::Int>(0xFFC04020));
    engine->popTarget();
    gcore::Pixels* p = bgra->capturePixels();
    EXPECT_EQ(p->innerFormat, gcore::PixelFormat::BGRA);
    expectNear(at(p, 0, 0), {0x20, 0x40, 0xC0, 0xFF}, "B, G, R, A");
}

TEST_F(g3d_impl_GlDriver, DefaultDepthBufferFollowsTheScreen) {
    g3d::mat::DepthBuffer* d = g3d::mat::DepthBuffer::getDefault();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d, driver->getDefaultDepthBuffer());
    EXPECT_EQ(d->width, 800);
    EXPECT_EQ(d->height, 600);
    ASSERT_NE(d->b, nullptr);
    engine->resize(640, 480);
    EXPECT_EQ(d->width, 640);
    EXPECT_EQ(d->height, 480);
    ASSERT_NE(d->b, nullptr);
    EXPECT_NE(d->b->r, 0u);
    // A screen-sized target can share it and draw with depth testing.
    auto* t = new Texture(640, 480, {TextureFlags::Target});
    t->depthBuffer = d;
    engine->pushTarget(t);
    engine->clear(0xFF000000, 1.0);
    pass->depth(true, g3d::mat::Compare::Less);
    fill(1, 0, 0, 1);  // at depth 0.5: passes
    fill(0, 1, 0, 1);  // same depth: fails Less
    engine->popTarget();
    expectNear(at(t->capturePixels(), 100, 100), {255, 0, 0, 255}, "first draw kept");
}

TEST_F(g3d_impl_GlDriver, UniformBlocksReadTheirBuffers) {
    auto* s = gltest::program(u"in vec2 position;\nvoid main() { gl_Position = vec4(position, 0., 1.); }\n",
                              u"layout(std140) uniform uniform_buffer0 { vec4 data[1]; };\n"
                              u"layout(location=0) out vec4 OUTPUT0;\nvoid main() { OUTPUT0 = data[0]; }\n",
                              {{u"position", gsl::Type::TVec(2, gsl::VecType::VFloat)}});
    s->fragment->bufferCount = 1;
    auto* block = new g3d::Buffer(1, 4, {g3d::BufferFlag::UniformBuffer});
    block->uploadVector(new rt::Array<float>({0.0f, 0.6f, 0.2f, 1.0f}), 0, 1);
    auto* b = new g3d::shader::Buffers(s);
    b->fragment->buffers->set(0, block);
    Texture* t = target();
    engine->pushTarget(t);
    use(s, b);
    engine->uploadShaderBuffers(b, 3);
    drawQuad(quad());
    engine->popTarget();
    expectNear(at(t->capturePixels(), 32, 32), {0, 153, 51, 255}, "colour from the block");
}

TEST_F(g3d_impl_GlDriver, PerInstanceInputsGetTheirDivisor) {
    // Drawn without instancing, every vertex reads the first colour of a per-instance input.
    auto* vec2 = gsl::Type::TVec(2, gsl::VecType::VFloat);
    auto* vec4 = gsl::Type::TVec(4, gsl::VecType::VFloat);
    auto* s = gltest::program(u"in vec2 position;\nin vec4 color;\nout vec4 c;\n"
                              u"void main() { c = color; gl_Position = vec4(position, 0., 1.); }\n",
                              u"in vec4 c;\nlayout(location=0) out vec4 OUTPUT0;\nvoid main() { OUTPUT0 = c; }\n",
                              {{u"position", vec2}, {u"color", vec4}});
    gsl::TVar* color = (*s->vertex->data->vars)[1];
    color->qualifiers = new rt::Array<gsl::VarQualifier*>({gsl::VarQualifier::PerInstance(1)});
    auto* v = new rt::Array<float>({-1, -1, 1, 0, 0, 1, 1, -1, 0, 1, 0, 1, -1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1});
    Texture* t = target();
    engine->pushTarget(t);
    use(s);
    gltest::CallCounter divisors("vertexAttribDivisor");
    drawQuad(g3d::Buffer::ofFloats(v, 6, {g3d::BufferFlag::Quads, g3d::BufferFlag::RawFormat}));
    EXPECT_EQ(divisors.count, 1);
    engine->popTarget();
    auto* p = driver->programs->get(s->id);
    ASSERT_EQ(p->attribs->length(), 2);
    EXPECT_EQ((*p->attribs)[1]->divisor, 1);
    EXPECT_EQ(driver->currentDivisor->get((*p->attribs)[1]->index), 1);
    gcore::Pixels* px = t->capturePixels();
    expectNear(at(px, 60, 60), {255, 0, 0, 255}, "far corner");
    expectNear(at(px, 2, 2), {255, 0, 0, 255}, "near corner");
}

// -- frames in flight --

TEST_F(g3d_impl_GlDriver, EveryFrameIsSentAndNoMoreThanTwoWaitWithoutAPresent) {
    // Nothing here presents, as on an offscreen surface whose swap does nothing: the end of each
    // frame alone must hand the frame over and bound the queue, and no GL object may pile up.
    gsl::RuntimeShader* s = gltest::flatColor();
    auto* bufs = new g3d::shader::Buffers(s);
    for (rt::Int i = 0; i < 4; i++) bufs->fragment->params->set(i, 0.5f);
    g3d::Buffer* q = quad();
    // The first frame links the program: what stays alive after it is the baseline.
    use(s, bufs);
    drawQuad(q);
    engine->end();
    EXPECT_EQ(driver->framesInFlight(), 1);
    sdl::GL::Live first = sdl::GL::live;
    gltest::CallLog log;
    for (rt::Int frame = 1; frame <= 12; frame++) {
        ASSERT_TRUE(engine->begin());
        use(s, bufs);
        drawQuad(q);
        log.calls->clear();
        engine->end();
        EXPECT_EQ(driver->framesInFlight(), frame == 1 ? 2 : driver->MAX_FRAMES_IN_FLIGHT) << frame;
        // From the third frame on, the oldest frame is waited for before a new one queues.
        EXPECT_EQ(log.joined(), rt::String::fromUnits(frame == 1 ? u"fenceSync flush" : u"clientWaitSync deleteSync fenceSync flush"))
            << frame;
    }
    EXPECT_EQ(sdl::GL::live.fences, first.fences + 1);
    EXPECT_EQ(sdl::GL::live.total() - sdl::GL::live.fences, first.total() - first.fences);

    // The context is gone: its fences went with it, and ending a frame calls nothing.
    void* ctx = driver->window->glctx;
    driver->window->glctx = nullptr;
    log.calls->clear();
    engine->end();
    driver->window->glctx = ctx;
    EXPECT_EQ(log.joined(), u"");
    EXPECT_EQ(driver->framesInFlight(), 0);
}
