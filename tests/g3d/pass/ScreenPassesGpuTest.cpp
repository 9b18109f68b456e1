// The screen passes drawn on Mesa through the real shader cache and manager: copies, blurs,
// borders, colour matrices and min/max passes, checked pixel by pixel. Captured pixels are in
// GL order (row 0 at the bottom), as uploaded pixels are: a pass into a texture keeps rows
// where they were.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "g2d/col/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/impl/RenderContext.h"
#include "g3d/impl/TextureCache.h"
#include "g3d/mat/DepthBuffer.h"
#include "g3d/mat/Filter.h"
#include "g3d/pass/Blur.h"
#include "g3d/pass/Border.h"
#include "g3d/pass/ColorMatrix.h"
#include "g3d/pass/Copy.h"
#include "g3d/pass/_CubeCopy/CubeCopyShader.h"
#include "g3d/prim/Primitive.h"
#include "g3d/shader/MinMaxShader.h"
#include "gsl/Cache.h"
#include "gsl/ShaderClass.h"
#include "gsl/ShaderList.h"
#include "rt/Bytes.h"
#include "rt/Fn.h"
#include "rt/Map.h"

namespace {

using gltest::Rgba;
using PixelFn = rt::Fn<Rgba(rt::Int, rt::Int)>;

class g3d_pass_ScreenPassesGpu : public gltest::GpuTest {
protected:
    void SetUp() override {
        saved = gsl::Cache::INST;
        gsl::Cache::set(new gsl::Cache());
        GpuTest::SetUp();
    }
    void TearDown() override {
        GpuTest::TearDown();
        gsl::Cache::set(saved);
    }

    static gcore::Pixels* pixels(rt::Int w, rt::Int h, const PixelFn& f) {
        auto* bytes = rt::Bytes::alloc(w * h * 4);
        for (rt::Int y = 0; y < h; y++)
            for (rt::Int x = 0; x < w; x++) {
                Rgba c = f(x, y);
                rt::Int at = (x + y * w) * 4;
                bytes->set(at, c.r);
                bytes->set(at + 1, c.g);
                bytes->set(at + 2, c.b);
                bytes->set(at + 3, c.a);
            }
        return new gcore::Pixels(w, h, bytes, gcore::PixelFormat::RGBA);
    }
    // A target filled with f.
    g3d::mat::Texture* image(rt::Int w, rt::Int h, const PixelFn& f) {
        auto* t = new g3d::mat::Texture(w, h, {g3d::mat::TextureFlags::Target});
        t->uploadPixels(pixels(w, h, f));
        return t;
    }
    g3d::mat::Texture* filled(rt::Int w, rt::Int h, Rgba c) {
        return image(w, h, [c](rt::Int, rt::Int) { return c; });
    }
    // Every pixel of t against f, within tolerance; stops at the first few differences.
    static void expectImage(g3d::mat::Texture* t, const PixelFn& f, rt::Int tolerance, const std::string& what) {
        gcore::Pixels* px = t->capturePixels();
        rt::Int faults = 0;
        for (rt::Int y = 0; y < px->height && faults < 5; y++)
            for (rt::Int x = 0; x < px->width && faults < 5; x++) {
                Rgba got = gltest::at(px, x, y), want = f(x, y);
                if (std::abs(got.r - want.r) > tolerance || std::abs(got.g - want.g) > tolerance ||
                    std::abs(got.b - want.b) > tolerance || std::abs(got.a - want.a) > tolerance) {
                    faults++;
                    ADD_FAILURE() << what << " at (" << x << ", " << y << "): got " << got.r << "," << got.g << ","
                                  << got.b << "," << got.a << " want " << want.r << "," << want.g << "," << want.b
                                  << "," << want.a;
                }
            }
    }

    // A pattern whose every pixel differs, so a flipped or shifted copy shows.
    static Rgba pattern(rt::Int x, rt::Int y) { return {x * 16, y * 16, (x * 7 + y * 3) % 256, 255 - x * y}; }

    gsl::Cache* saved = nullptr;
};

// -- copy --

TEST_F(g3d_pass_ScreenPassesGpu, CopyDrawsTheSourceAsItIsOrBlendedIntoTheTarget) {
    g3d::mat::Texture* src = image(16, 16, pattern);
    src->set_filter(g3d::mat::Filter::Nearest);
    struct Case {
        const char* what;
        std::optional<g2d::BlendMode> blend;
        Rgba under;
        PixelFn want;
    };
    const Case cases[] = {
        {"no blend replaces", std::nullopt, {9, 9, 9, 9}, pattern},
        {"None replaces", g2d::BlendMode::None, {9, 9, 9, 9}, pattern},
        {"Add adds", g2d::BlendMode::Add, {40, 0, 10, 0},
         [](rt::Int x, rt::Int y) {
             // Add weighs the source by its alpha: src x a + dst.
             Rgba p = pattern(x, y);
             auto add = [&](rt::Int v, rt::Int under) {
                 return std::min<rt::Int>(255, static_cast<rt::Int>(std::lround(v * p.a / 255.0)) + under);
             };
             return Rgba{add(p.r, 40), add(p.g, 0), add(p.b, 10), add(p.a, 0)};
         }},
    };
    for (const Case& c : cases) {
        g3d::mat::Texture* dst = filled(16, 16, c.under);
        g3d::pass::Copy::run(src, dst, c.blend);
        // The source is not kept by the shared pass.
        auto* shared = static_cast<g3d::pass::Copy*>(engine->resCache->get(u"g3d.pass.Copy"));
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(shared->get_shader()->texture__, nullptr);
        EXPECT_EQ(engine->getCurrentTarget(), nullptr) << c.what;
        expectImage(dst, c.want, 1, c.what);
    }
    // One shared copy pass per engine.
    auto* first = engine->resCache->get(u"g3d.pass.Copy");
    g3d::pass::Copy::run(src, target());
    EXPECT_EQ(engine->resCache->get(u"g3d.pass.Copy"), first);
}

TEST_F(g3d_pass_ScreenPassesGpu, CopyWithoutTargetDrawsIntoTheCurrentOneAndLeavesTheStack) {
    g3d::mat::Texture* src = filled(8, 8, {10, 20, 30, 255});
    g3d::mat::Texture* dst = filled(8, 8, {0, 0, 0, 0});
    auto* copy = new g3d::pass::Copy();
    engine->pushTarget(dst);
    copy->apply(src, nullptr);
    EXPECT_EQ(engine->getCurrentTarget(), dst);
    EXPECT_EQ(copy->shader->flipY__, -1);   // into a texture on a bottom-left-origin driver
    engine->popTarget();
    expectImage(dst, [](rt::Int, rt::Int) { return Rgba{10, 20, 30, 255}; }, 1, "copied into the pushed target");

    // To the screen Y is not turned over.
    copy->apply(src, nullptr);
    EXPECT_EQ(copy->shader->flipY__, 1);
}

// A shader for a custom pass: it adds a tint to the colour a screen shader outputs.
class OutputTint : public gsl::Shader {
public:
    explicit OutputTint(g3d::Vector* tint) : tint(tint) {
        priority = 0;
        initialize();
    }
    static gsl::ShaderClass* CLASS() {
        static gsl::ShaderClass* c = new gsl::ShaderClass(
            u"test.OutputTint", gsl::Shader::CLASS(),
            rt::String(u"var output : {var output.color : Vec4};\n@param var tint : Vec3;\n\n"
                       u"function fragment() : Void {\n\toutput.color.xyz += tint;\n}\n"));
        return c;
    }
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }
    rt::Dyn getParamValue(rt::Int index) override { return index == 0 ? rt::Dyn(static_cast<rt::Object*>(tint)) : rt::Dyn(); }
    void updateConstants(gsl::Globals* globals) override {
        constBits = 0;
        updateConstantsFinal(globals);
    }
    g3d::Vector* tint;
};

TEST_F(g3d_pass_ScreenPassesGpu, ACustomPassChainsItsShadersAfterTheCopyForOneDraw) {
    g3d::mat::Texture* src = filled(8, 8, {64, 32, 16, 255});
    auto* custom = new g3d::mat::Pass(u"custom", new gsl::ShaderList(new OutputTint(new g3d::Vector(64 / 255.0, 0, 0))));
    custom->set_culling(g3d::mat::Face::None);
    custom->depth(false, g3d::mat::Compare::Always);
    custom->setBlendMode(g2d::BlendMode::Add);
    rt::Int customBits = custom->bits;
    auto* copy = new g3d::pass::Copy();
    g3d::mat::Pass* own = copy->pass;

    // Without a blend mode the custom pass keeps its own (Add here).
    g3d::mat::Texture* dst = filled(8, 8, {0, 0, 100, 255});
    copy->apply(src, dst, std::nullopt, custom);
    EXPECT_EQ(custom->bits, customBits);
    expectImage(dst, [](rt::Int, rt::Int) { return Rgba{128, 32, 116, 255}; }, 1, "copy + tint, added");
    EXPECT_EQ(copy->pass, own);
    EXPECT_EQ(copy->shaders->next, nullptr);

    // A blend mode given is set on the custom pass.
    dst = filled(8, 8, {0, 0, 100, 255});
    copy->apply(src, dst, g2d::BlendMode::None, custom);
    EXPECT_NE(custom->bits, customBits);
    expectImage(dst, [](rt::Int, rt::Int) { return Rgba{128, 32, 16, 255}; }, 1, "copy + tint, replacing");

    // The plain copy afterwards has no tint left in it.
    dst = filled(8, 8, {0, 0, 0, 0});
    copy->apply(src, dst);
    expectImage(dst, [](rt::Int, rt::Int) { return Rgba{64, 32, 16, 255}; }, 1, "plain copy after");
}

TEST_F(g3d_pass_ScreenPassesGpu, CubeCopyOfAFaceThroughItsMatrixIsThatFaceAsItWasUploaded) {
    // The blur's face matrices, in GL face order, orient every face like a 2D texture: u along
    // its rows, v along its columns.
    auto face = [](rt::Int f) -> PixelFn { return [f](rt::Int x, rt::Int y) { return Rgba{x * 16, y * 16, f * 40, 255 - x * y}; }; };
    auto* cube = new g3d::mat::Texture(16, 16, {g3d::mat::TextureFlags::Cube});
    cube->set_filter(g3d::mat::Filter::Nearest);
    for (rt::Int f = 0; f < 6; f++) cube->uploadPixels(pixels(16, 16, face(f)), 0, f);
    auto* fx = new g3d::pass::ScreenFxOf<g3d::pass::_CubeCopy::CubeCopyShader>(new g3d::pass::_CubeCopy::CubeCopyShader());
    auto* blur = new g3d::pass::Blur();
    fx->get_shader()->texture__ = cube;
    for (rt::Int f = 0; f < 6; f++) {
        fx->get_shader()->mat__ = (*blur->cubeDir)[f];
        auto* dst = new g3d::mat::Texture(16, 16, {g3d::mat::TextureFlags::Target});
        engine->pushTarget(dst);
        fx->render();
        engine->popTarget();
        expectImage(dst, face(f), 0, "face " + std::to_string(f));
    }
}

// -- blur --

// The 1D weight the blur gives to a texel d away: each tap is read with linear filtering at
// offsets[i] x i texels, so its weight falls on the two texels around that place.
rt::Float tapWeight(g3d::pass::Blur* b, rt::Int d) {
    rt::Float w = 0;
    for (rt::Int i = -(b->values->length() - 1); i < b->values->length(); i++) {
        rt::Int k = std::abs(i);
        rt::Float at = (*b->offsets)[k] * i;
        rt::Float lo = std::floor(at), frac = at - lo;
        if (d == lo) w += (*b->values)[k] * (1 - frac);
        if (d == lo + 1) w += (*b->values)[k] * frac;
    }
    return w;
}

TEST_F(g3d_pass_ScreenPassesGpu, BlurSpreadsAPointAsTheSeparableKernel) {
    struct Case {
        rt::Float radius, gain, linear, quality;
    };
    for (const Case& c : {Case{4, 1, 0, 1}, Case{9, 1, 0, 0.5}, Case{4, 2, 0, 1}, Case{6, 1, 1, 1}}) {
        std::string what = "radius " + std::to_string(c.radius) + " gain " + std::to_string(c.gain) + " linear " +
                           std::to_string(c.linear) + " quality " + std::to_string(c.quality);
        // A single bright texel in the middle (red 255, green 100) over transparent black.
        g3d::mat::Texture* src = image(32, 32, [](rt::Int x, rt::Int y) {
            return x == 16 && y == 16 ? Rgba{255, 100, 0, 255} : Rgba{0, 0, 0, 0};
        });
        auto* out = new g3d::mat::Texture(32, 32, {g3d::mat::TextureFlags::Target});
        auto* ctx = new g3d::impl::RenderContext();
        auto* blur = new g3d::pass::Blur(c.radius, c.gain, c.linear, c.quality);
        blur->apply(ctx, src, out);
        ASSERT_NE(blur->values, nullptr);
        EXPECT_EQ(engine->getCurrentTarget(), nullptr);
        gcore::Pixels* px = out->capturePixels();
        // The horizontal pass goes through an 8-bit target, hence the tolerance.
        for (rt::Int dy = -6; dy <= 6; dy++)
            for (rt::Int dx = -6; dx <= 6; dx++) {
                rt::Float k = tapWeight(blur, dx) * tapWeight(blur, dy);
                Rgba got = gltest::at(px, 16 + dx, 16 + dy);
                EXPECT_NEAR(got.r, std::min(255.0, 255 * k), 2.5) << what << " red at " << dx << "," << dy;
                EXPECT_NEAR(got.g, std::min(255.0, 100 * k), 2.5) << what << " green at " << dx << "," << dy;
            }
    }
}

TEST_F(g3d_pass_ScreenPassesGpu, BlurOfRadiusZeroScalesByTheGainAndInPlaceMatchesAnOutput) {
    auto* ctx = new g3d::impl::RenderContext();
    // Each direction takes the gain once: one tap of weight gain.
    g3d::mat::Texture* src = filled(16, 16, {200, 100, 52, 255});
    auto* out = new g3d::mat::Texture(16, 16, {g3d::mat::TextureFlags::Target});
    auto* zero = new g3d::pass::Blur(0, 0.5);
    zero->apply(ctx, src, out);
    ASSERT_EQ(zero->values->length(), 1);
    expectImage(out, [](rt::Int, rt::Int) { return Rgba{50, 25, 13, 64}; }, 1, "radius 0, gain 0.5 in each direction");

    // Without an output the source itself is blurred, exactly as into an output.
    PixelFn bars = [](rt::Int x, rt::Int y) { return (x / 4 + y / 4) % 2 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255}; };
    g3d::mat::Texture* inPlace = image(32, 32, bars);
    g3d::mat::Texture* reference = image(32, 32, bars);
    g3d::mat::Texture* blurred = new g3d::mat::Texture(32, 32, {g3d::mat::TextureFlags::Target});
    auto* depth = new g3d::mat::DepthBuffer(32, 32);
    blurred->depthBuffer = depth;
    auto* blur = new g3d::pass::Blur(3);
    blur->apply(ctx, reference, blurred);
    EXPECT_EQ(blurred->depthBuffer, depth);   // put back after the draw
    blur->apply(ctx, inPlace);
    gcore::Pixels* want = blurred->capturePixels();
    expectImage(inPlace, [want](rt::Int x, rt::Int y) { return gltest::at(want, x, y); }, 0, "in place");
    // ... and it did blur: an edge texel is no longer pure.
    gltest::Rgba edge = gltest::at(want, 3, 1);
    EXPECT_GT(edge.r, 10);
    EXPECT_LT(edge.r, 245);
}

TEST_F(g3d_pass_ScreenPassesGpu, ABlurWithNoSpreadAndNoFixedColourOnlyCopies) {
    auto* ctx = new g3d::impl::RenderContext();
    g3d::mat::Texture* src = filled(16, 16, {200, 100, 52, 255});
    g3d::mat::Texture* out = filled(16, 16, {0, 0, 0, 0});
    auto* blur = new g3d::pass::Blur(0, 0.5);
    blur->get_shader()->fixedColor__ = nullptr;
    blur->apply(ctx, src, out);
    // A plain copy: the gain is not applied, no kernel and no temporary target are made.
    expectImage(out, [](rt::Int, rt::Int) { return Rgba{200, 100, 52, 255}; }, 0, "copied");
    EXPECT_EQ(blur->values, nullptr);
    EXPECT_EQ(ctx->textures->position, 0);
    // In place there is nothing to do.
    blur->apply(ctx, src);
    expectImage(src, [](rt::Int, rt::Int) { return Rgba{200, 100, 52, 255}; }, 0, "source kept");
}

TEST_F(g3d_pass_ScreenPassesGpu, BlurOfACubeBlursEveryFace) {
    const Rgba colors[6] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                            {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
    auto* cube = new g3d::mat::Texture(16, 16, {g3d::mat::TextureFlags::Cube, g3d::mat::TextureFlags::Target});
    for (rt::Int f = 0; f < 6; f++) {
        Rgba c = colors[f];
        // A dark texel in the middle of each face.
        cube->uploadPixels(pixels(16, 16, [c](rt::Int x, rt::Int y) { return x == 8 && y == 8 ? Rgba{0, 0, 0, 255} : c; }),
                           0, f);
    }
    auto* out = new g3d::mat::Texture(16, 16, {g3d::mat::TextureFlags::Cube, g3d::mat::TextureFlags::Target});
    (new g3d::pass::Blur(2))->apply(new g3d::impl::RenderContext(), cube, out);
    for (rt::Int f = 0; f < 6; f++) {
        gcore::Pixels* px = out->capturePixels(f);
        Rgba c = colors[f];
        std::string what = "face " + std::to_string(f);
        gltest::expectNear(gltest::at(px, 4, 4), c, what.c_str());   // face kept its colour
        Rgba mid = gltest::at(px, 8, 8);
        Rgba side = gltest::at(px, 9, 8);
        // The dark texel was spread: lighter in its middle, darker beside it.
        EXPECT_GT(mid.r + mid.g + mid.b, 40) << what;
        EXPECT_LT(side.r + side.g + side.b, c.r + c.g + c.b - 10) << what;
    }
}

// -- border --

TEST_F(g3d_pass_ScreenPassesGpu, ABorderCoversExactlyTheOutermostPixels) {
    struct Case {
        rt::Int size;
        Rgba color;
    };
    for (const Case& c : {Case{1, {255, 255, 255, 255}}, Case{3, {255, 0, 0, 255}}}) {
        auto* t = new g3d::mat::Texture(100, 50, {g3d::mat::TextureFlags::Target});
        engine->pushTarget(t);
        engine->clear(0xFF000000);
        auto* border = new g3d::pass::Border(100, 50, c.size);
        if (c.size != 1) border->get_shader()->color__->set(c.color.r / 255.0, c.color.g / 255.0, c.color.b / 255.0, 1);
        border->render();
        engine->popTarget();
        rt::Int s = c.size;
        Rgba col = c.color;
        expectImage(t, [s, col](rt::Int x, rt::Int y) {
            bool edge = x < s || y < s || x >= 100 - s || y >= 50 - s;
            return edge ? col : Rgba{0, 0, 0, 255};
        }, 0, "size " + std::to_string(s));
        border->dispose();
        EXPECT_EQ(border->plane->buffer, nullptr);
    }
}

// -- colour matrix --

TEST_F(g3d_pass_ScreenPassesGpu, ColorMatrixTransformsAndMasks) {
    // Source: a constant colour. Mask: red 255 on the left half, 0 on the right, and a green
    // ramp for the power case.
    g3d::mat::Texture* src = filled(16, 16, {200, 100, 50, 128});
    g3d::mat::Texture* mask = image(16, 16, [](rt::Int x, rt::Int) { return Rgba{x < 8 ? 255 : 0, 128, 0, 255}; });
    mask->set_filter(g3d::mat::Filter::Nearest);
    // Red and blue swapped, 0.25 added to green.
    auto swap = [] {
        auto* m = new g3d::Matrix();
        m->_13 = 1;
        m->_22 = 1;
        m->_31 = 1;
        m->_44 = 1;
        m->_42 = 0.25;
        return m;
    };
    const Rgba plain{200, 100, 50, 128};
    const Rgba swapped{50, 164, 200, 255};   // alpha from the fourth row: 1 x 1
    struct Case {
        const char* what;
        rt::Fn<void(g3d::pass::ColorMatrix*)> set;
        bool useMask;
        g2d::col::Matrix* maskMatrix;
        Rgba left, right;
    };
    auto* mirror = new g2d::col::Matrix();
    mirror->a = -1;
    mirror->x = 1;
    auto* matrix2 = new g3d::Matrix();
    matrix2->_44 = 1;   // black, opaque
    const Case cases[] = {
        {"identity", [](g3d::pass::ColorMatrix* p) { p->get_shader()->matrix__->identity(); }, false, nullptr,
         {200, 100, 50, 255}, {200, 100, 50, 255}},
        {"swap", [&](g3d::pass::ColorMatrix* p) { p->get_shader()->matrix__ = swap(); }, false, nullptr, swapped, swapped},
        {"swap with alpha", [&](g3d::pass::ColorMatrix* p) {
             p->get_shader()->matrix__ = swap();
             p->get_shader()->useAlpha__ = true;
         }, false, nullptr, {50, 132, 200, 128}, {50, 132, 200, 128}},
        {"masked: k 1 keeps the colour", [&](g3d::pass::ColorMatrix* p) { p->get_shader()->matrix__ = swap(); }, true,
         nullptr, plain, swapped},
        {"masked, inverted", [&](g3d::pass::ColorMatrix* p) {
             p->get_shader()->matrix__ = swap();
             p->get_shader()->maskInvert__ = true;
         }, true, nullptr, swapped, plain},
        {"masked, second matrix", [&](g3d::pass::ColorMatrix* p) {
             p->get_shader()->matrix__ = swap();
             p->get_shader()->hasSecondMatrix__ = true;
             p->get_shader()->matrix2__ = matrix2;
         }, true, nullptr, {0, 0, 0, 255}, swapped},
        {"masked through a mirroring matrix", [&](g3d::pass::ColorMatrix* p) { p->get_shader()->matrix__ = swap(); },
         true, mirror, swapped, plain},
        {"mask channel green to the power 2", [&](g3d::pass::ColorMatrix* p) {
             p->get_shader()->matrix__ = g3d::Matrix::I();
             // k = (128 / 255)^2: a quarter of the plain colour, the rest without red and opaque.
             p->get_shader()->matrix__->_11 = 0;
             p->get_shader()->maskChannel__->set(0, 1, 0, 0);
             p->get_shader()->maskPower__ = 2;
         }, true, nullptr, {50, 100, 50, 223}, {50, 100, 50, 223}},
    };
    for (const Case& c : cases) {
        auto* p = new g3d::pass::ColorMatrix();
        c.set(p);
        g3d::mat::Texture* dst = filled(16, 16, {0, 0, 0, 0});
        p->apply(src, dst, c.useMask ? mask : nullptr, c.maskMatrix);
        EXPECT_EQ(engine->getCurrentTarget(), nullptr) << c.what;
        Rgba l = c.left, r = c.right;
        expectImage(dst, [l, r](rt::Int x, rt::Int) { return x < 8 ? l : r; }, 2, c.what);
    }
}

// -- min / max --

TEST_F(g3d_pass_ScreenPassesGpu, MinMaxTakesTheComponentwiseMinimumOrMaximum) {
    g3d::mat::Texture* a = image(8, 8, [](rt::Int x, rt::Int y) { return Rgba{x * 30, 200, 10, 255 - y * 20}; });
    g3d::mat::Texture* b = image(8, 8, [](rt::Int x, rt::Int y) { return Rgba{100, y * 30, 20, 128}; });
    auto* fx = new g3d::pass::ScreenFxOf<g3d::shader::MinMaxShader>(new g3d::shader::MinMaxShader());
    fx->get_shader()->texA__ = a;
    fx->get_shader()->texB__ = b;
    for (bool isMax : {false, true}) {
        fx->get_shader()->isMax__ = isMax;
        g3d::mat::Texture* dst = filled(8, 8, {0, 0, 0, 0});
        engine->pushTarget(dst);
        fx->render();
        engine->popTarget();
        expectImage(dst, [isMax](rt::Int x, rt::Int y) {
            auto pick = [isMax](rt::Int u, rt::Int v) { return isMax ? std::max(u, v) : std::min(u, v); };
            return Rgba{pick(x * 30, 100), pick(200, y * 30), pick(10, 20), pick(255 - y * 20, 128)};
        }, 1, isMax ? "max" : "min");
    }
}

}  // namespace
