// The shader library through the whole chain: the 2D steps linked after the 2D base shader and
// the screen shaders on their own, linked, split, trimmed and flattened, written as GLSL and
// compiled on Mesa; the ones whose effect shows in one draw draw their pixels.
#include <gtest/gtest.h>

#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/mat/Filter.h"
#include "g3d/mat/Texture.h"
#include "g3d/shader/AlphaMap.h"
#include "g3d/shader/Base2d.h"
#include "g3d/shader/Blur.h"
#include "g3d/shader/ColorAdd.h"
#include "g3d/shader/ColorKey.h"
#include "g3d/shader/ColorMatrix.h"
#include "g3d/shader/CubeMinMaxShader.h"
#include "g3d/shader/MinMaxShader.h"
#include "g3d/shader/ScreenShader.h"
#include "g3d/shader/UVDelta.h"
#include "g3d/shader/LinkSupport.h"
#include "gcore/Pixels.h"
#include "gsl/Error.h"
#include "rt/Bytes.h"

namespace sh = g3d::shader;
using gltest::Rgba;
using linktest::str;

namespace {

g3d::mat::Texture* texture2x2(std::initializer_list<Rgba> texels) {
    auto* t = new g3d::mat::Texture(2, 2);
    auto* bytes = rt::Bytes::alloc(16);
    rt::Int i = 0;
    for (Rgba c : texels)
        for (rt::Int x : {c.r, c.g, c.b, c.a}) bytes->set(i++, x);
    t->uploadPixels(new gcore::Pixels(2, 2, bytes, gcore::PixelFormat::RGBA));
    t->set_filter(g3d::mat::Filter::Nearest);
    return t;
}

// A 2D base shader that draws positions as they are, clip space being the scene.
sh::Base2d* base(sh::Base2d* b = nullptr) {
    if (!b) b = new sh::Base2d();
    b->filterMatrixA__->set(1, 0, 0);
    b->filterMatrixB__->set(0, 1, 0);
    b->viewport__->set(0, 0, 1, 1);
    return b;
}

sh::Blur* blur(rt::Int quality, std::initializer_list<rt::Float> values, std::initializer_list<rt::Float> offsets) {
    auto* b = new sh::Blur();
    b->Quality__ = quality;
    b->values__ = new rt::Array<rt::Float>(values);
    b->offsets__ = new rt::Array<rt::Float>(offsets);
    b->pixel__->set(1 / 64.0, 0, 0);
    b->flipY__ = 1;
    return b;
}

// The value a pixel holds as a packed depth (the inverse of the shader's pack).
double unpacked(Rgba c) { return c.r / 255.0 + c.g / 65025.0 + c.b / 16581375.0 + c.a / 4228250625.0; }

const Rgba BLUE = {0, 0, 255, 255};

}  // namespace

// The screen shader leaves pixelColor to its subclasses: drawn alone it has no colour to output.
TEST(g3d_shader_LibraryLink, ScreenShaderAloneHasNoColour) {
    try {
        linktest::link({new sh::ScreenShader()});
        ADD_FAILURE() << "linked";
    } catch (const rt::Error& e) {
        gsl::Error* g = gsl::Error::of(e);
        EXPECT_EQ(g ? str(g->msg) : str(e.message()), "Variable pixelColor is used without being initialized");
    }
}

class g3d_shader_LibraryGpu : public gltest::GpuTest {
protected:
    // Draws the program over the whole 64 x 64 target cleared to blue: with the 2D base
    // shader's vertices (position, uv, colour) when `vertexColor` is given, else with the
    // screen quad's (position, uv).
    gcore::Pixels* draw(linktest::Program& p, const float* vertexColor = nullptr) {
        p.fill();
        auto* v = new rt::Array<float>();
        for (auto [x, y] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {-1.f, 1.f}, {1.f, 1.f}}) {
            for (float f : {x, y, (x + 1) / 2, (y + 1) / 2}) v->push(f);
            if (vertexColor)
                for (int i = 0; i < 4; i++) v->push(vertexColor[i]);
        }
        g3d::Buffer* quad = g3d::Buffer::ofFloats(v, vertexColor ? 8 : 4, {g3d::BufferFlag::Quads, g3d::BufferFlag::RawFormat});
        g3d::mat::Texture* out = target();
        engine->pushTarget(out);
        engine->clear(0xFF0000FF);
        try {
            use(p.s, p.b);
            drawQuad(quad);
        } catch (const rt::Error& e) {
            ADD_FAILURE() << str(e.message()) << "\n" << p.code();
        }
        engine->popTarget();
        return out->capturePixels();
    }
};

// The four quarters of the target, each showing one texel of a 2 x 2 texture drawn over it.
const rt::Int QUARTERS[4][2] = {{16, 16}, {48, 16}, {16, 48}, {48, 48}};

TEST_F(g3d_shader_LibraryGpu, EveryShaderLinksAndCompilesOnMesa) {
    struct Case {
        const char* what;
        rt::Array<gsl::Shader*>* (*list)();
    };
    const Case cases[] = {
        {"colour add", [] { return new rt::Array<gsl::Shader*>({base(), new sh::ColorAdd(0x404040)}); }},
        {"colour matrix", [] { return new rt::Array<gsl::Shader*>({base(), new sh::ColorMatrix()}); }},
        {"alpha map", [] { return new rt::Array<gsl::Shader*>({base(), new sh::AlphaMap(nullptr)}); }},
        {"colour key", [] { return new rt::Array<gsl::Shader*>({base(), new sh::ColorKey(0xFF00FF00)}); }},
        {"uv delta", [] { return new rt::Array<gsl::Shader*>({base(), new sh::UVDelta(0.5, 0)}); }},
        {"every 2D step on a full base", [] {
             auto* b = base();
             b->isRelative__ = b->hasUVPos__ = b->killAlpha__ = b->pixelAlign__ = true;
             return new rt::Array<gsl::Shader*>({b, new sh::UVDelta(0.5, 0), new sh::ColorKey(0xFF00FF00),
                                                 new sh::AlphaMap(nullptr), new sh::ColorAdd(0x404040), new sh::ColorMatrix()});
         }},
        {"min", [] { return new rt::Array<gsl::Shader*>({new sh::MinMaxShader()}); }},
        {"cube max", [] {
             auto* s = new sh::CubeMinMaxShader();
             s->isMax__ = true;
             return new rt::Array<gsl::Shader*>({s});
         }},
        {"blur, colour", [] { return new rt::Array<gsl::Shader*>({blur(3, {0.4, 0.2, 0.1}, {0, 1.5, 1.5})}); }},
        {"blur, no tap", [] { return new rt::Array<gsl::Shader*>({blur(0, {}, {})}); }},
        {"blur, cube", [] {
             auto* b = blur(2, {0.5, 0.25}, {0, 1});
             b->isCube__ = true;
             return new rt::Array<gsl::Shader*>({b});
         }},
        {"blur, depth", [] {
             auto* b = blur(2, {0.5, 0.25}, {0, 1});
             b->isDepth__ = true;
             return new rt::Array<gsl::Shader*>({b});
         }},
        {"blur, fixed colour", [] {
             auto* b = blur(2, {0.5, 0.25}, {0, 1});
             b->hasFixedColor__ = true;
             return new rt::Array<gsl::Shader*>({b});
         }},
        {"blur, smooth fixed colour", [] {
             auto* b = blur(2, {0.5, 0.25}, {0, 1});
             b->hasFixedColor__ = b->smoothFixedColor__ = true;
             return new rt::Array<gsl::Shader*>({b});
         }},
        {"blur, depth dependent with normals", [] {
             auto* b = blur(2, {0.5, 0.25}, {0, 1});
             b->isDepthDependant__ = b->hasNormal__ = true;
             return new rt::Array<gsl::Shader*>({b});
         }},
        {"blur, depth dependent on a cube", [] {
             auto* b = blur(2, {0.5, 0.25}, {0, 1});
             b->isDepthDependant__ = b->isCube__ = true;
             return new rt::Array<gsl::Shader*>({b});
         }},
    };
    for (const Case& c : cases) {
        try {
            linktest::expectCompiles(linktest::link(c.list()), c.what);
        } catch (const rt::Error& e) {
            ADD_FAILURE() << c.what << ": " << str(e.message());
        }
    }
}

TEST_F(g3d_shader_LibraryGpu, TwoDStepsDrawTheirPixels) {
    struct Case {
        const char* what;
        sh::Base2d* (*base)();
        gsl::Shader* (*step)();    // after the base, or none
        Rgba texels[4];
        float vertexColor[4];
        Rgba expect[4];           // in the four quarters
    };
    const Rgba GREY = {128, 128, 128, 255};
    const Case cases[] = {
        // Vertex colour alone tints: the element colour and transform of a plain base are unused.
        {"plain base", [] {
             auto* b = base();
             b->color__->set(0, 0, 0, 0);
             b->absoluteMatrixA__->set(0, 0, 0);
             return b;
         },
         nullptr, {GREY, {255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 255, 128}}, {1, 0.5, 1, 1},
         {{128, 64, 128, 255}, {255, 0, 0, 255}, {0, 128, 0, 255}, {255, 128, 255, 128}}},
        // Red, green and blue grow by the colour; alpha is left alone, whatever the colour's.
        {"colour add", [] { return base(); }, [] { return static_cast<gsl::Shader*>(new sh::ColorAdd(0xFF402000)); },
         {GREY, {128, 128, 128, 128}, {255, 0, 0, 255}, {0, 0, 0, 0}}, {1, 1, 1, 1},
         {{192, 160, 128, 255}, {192, 160, 128, 128}, {255, 32, 0, 255}, {64, 32, 0, 0}}},
        // Row vector times matrix: red <- blue + 0.25, green <- red, blue <- green, alpha <- 0.25 red + 0.5 alpha.
        {"colour matrix", [] { return base(); },
         [] {
             auto* m = new rt::Array<rt::Float>({0, 1, 0, 0.25, 0, 0, 1, 0, 1, 0, 0, 0, 0.25, 0, 0, 0.5});
             return static_cast<gsl::Shader*>(new sh::ColorMatrix(m));
         },
         {{255, 128, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 0}, GREY}, {1, 1, 1, 1},
         {{64, 255, 128, 191}, {255, 0, 0, 128}, {64, 0, 0, 0}, {192, 128, 128, 160}}},
        {"colour matrix without values", [] { return base(); }, [] { return static_cast<gsl::Shader*>(new sh::ColorMatrix()); },
         {{255, 128, 0, 255}, {0, 0, 255, 255}, {10, 20, 30, 40}, GREY}, {1, 1, 1, 1},
         {{255, 128, 0, 255}, {0, 0, 255, 255}, {10, 20, 30, 40}, GREY}},
        // Opaque pure green is keyed out (the blue clear colour shows); green without alpha, a
        // green one step off and other colours stay.
        {"colour key", [] { return base(); }, [] { return static_cast<gsl::Shader*>(new sh::ColorKey(0xFF00FF00)); },
         {{0, 255, 0, 255}, {0, 255, 0, 0}, {0, 254, 0, 255}, {255, 0, 0, 255}}, {1, 1, 1, 1},
         {BLUE, {0, 255, 0, 0}, {0, 254, 0, 255}, {255, 0, 0, 255}}},
        // A key given without alpha matches only transparent texels of its colour.
        {"colour key without alpha", [] { return base(); }, [] { return static_cast<gsl::Shader*>(new sh::ColorKey(0x00FF00)); },
         {{0, 255, 0, 255}, {0, 255, 0, 0}, {0, 254, 0, 255}, {255, 0, 0, 255}}, {1, 1, 1, 1},
         {{0, 255, 0, 255}, BLUE, {0, 254, 0, 255}, {255, 0, 0, 255}}},
        // u x 0.5 + 0.5 reads the right-hand column everywhere; v is unchanged.
        {"uv delta", [] { return base(); }, [] { return static_cast<gsl::Shader*>(new sh::UVDelta(0.5, 0, 0.5, 1)); },
         {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}, {1, 1, 1, 1},
         {{0, 255, 0, 255}, {0, 255, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}}},
        // Applied after the base's own remapping: u x 0.5, then + 0.5, reads the right-hand
        // column in every quarter (the other order, (u + 0.5) x 0.5, would read the left one
        // in the left-hand quarters).
        {"uv delta after the base's remapping", [] {
             auto* b = base();
             b->hasUVPos__ = true;
             b->uvPos__->set(0, 0, 0.5, 1);
             return b;
         },
         [] { return static_cast<gsl::Shader*>(new sh::UVDelta(0.5, 0)); },
         {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}, {1, 1, 1, 1},
         {{0, 255, 0, 255}, {0, 255, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}}},
        // Alpha below 0.001 is discarded, so the blue clear colour shows.
        {"kill alpha, 0.0005", [] {
             auto* b = base();
             b->killAlpha__ = true;
             return b;
         },
         nullptr, {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}}, {1, 1, 1, 0.0005f},
         {BLUE, BLUE, BLUE, BLUE}},
        {"kill alpha, 0.002", [] {
             auto* b = base();
             b->killAlpha__ = true;
             return b;
         },
         nullptr, {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}}, {1, 1, 1, 0.002f},
         {{255, 0, 0, 1}, {255, 0, 0, 1}, {255, 0, 0, 1}, {255, 0, 0, 1}}},
    };
    for (const Case& c : cases) {
        g3d::mat::Texture* tex = texture2x2({c.texels[0], c.texels[1], c.texels[2], c.texels[3]});
        sh::Base2d* b = c.base();
        b->texture__ = tex;
        auto* list = new rt::Array<gsl::Shader*>({b});
        if (c.step) list->push(c.step());
        linktest::Program p(linktest::link(list));
        gcore::Pixels* px = draw(p, c.vertexColor);
        for (int q = 0; q < 4; q++)
            gltest::expectNear(gltest::at(px, QUARTERS[q][0], QUARTERS[q][1]), c.expect[q],
                               (std::string(c.what) + ", quarter " + std::to_string(q)).c_str());
    }
}

TEST_F(g3d_shader_LibraryGpu, AlphaMapTakesItsMaskFromTheBlueChannel) {
    const Rgba WHITE = {255, 255, 255, 255};
    // White where opaque and black elsewhere works; a pure red mask hides; half blue halves.
    g3d::mat::Texture* mask = texture2x2({WHITE, {0, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 128, 255}});
    struct Case {
        const char* what;
        rt::Float scaleU, deltaU;
        Rgba expect[4];
    };
    for (const Case& c : {Case{"as it is", 1, 0, {WHITE, {255, 255, 255, 0}, {255, 255, 255, 0}, {255, 255, 255, 128}}},
                          // u x 0 + 0.75: every quarter reads the mask's right-hand column.
                          Case{"scaled and shifted", 0, 0.75,
                               {{255, 255, 255, 0}, {255, 255, 255, 0}, {255, 255, 255, 128}, {255, 255, 255, 128}}}}) {
        sh::Base2d* b = base();
        b->texture__ = texture2x2({WHITE, WHITE, WHITE, WHITE});
        auto* a = new sh::AlphaMap(mask);
        a->uvScale__->set(c.scaleU, 1, 0);
        a->uvDelta__->set(c.deltaU, 0, 0);
        linktest::Program p(linktest::link({b, a}));
        const float white[4] = {1, 1, 1, 1};
        gcore::Pixels* px = draw(p, white);
        for (int q = 0; q < 4; q++)
            gltest::expectNear(gltest::at(px, QUARTERS[q][0], QUARTERS[q][1]), c.expect[q],
                               (std::string(c.what) + ", quarter " + std::to_string(q)).c_str());
    }
}

TEST_F(g3d_shader_LibraryGpu, MinMaxTakesTheComponentwiseMinimumOrMaximum) {
    g3d::mat::Texture* a = texture2x2({{200, 10, 100, 255}, {0, 0, 0, 0}, {255, 255, 255, 255}, {50, 60, 70, 80}});
    g3d::mat::Texture* b = texture2x2({{100, 20, 100, 128}, {10, 20, 30, 40}, {0, 0, 0, 0}, {60, 50, 80, 70}});
    for (bool isMax : {false, true}) {
        auto* s = new sh::MinMaxShader();
        s->flipY__ = 1;
        s->texA__ = a;
        s->texB__ = b;
        s->isMax__ = isMax;
        linktest::Program p(linktest::link({s}));
        gcore::Pixels* px = draw(p);
        const Rgba minimum[4] = {{100, 10, 100, 128}, {0, 0, 0, 0}, {0, 0, 0, 0}, {50, 50, 70, 70}};
        const Rgba maximum[4] = {{200, 20, 100, 255}, {10, 20, 30, 40}, {255, 255, 255, 255}, {60, 60, 80, 80}};
        for (int q = 0; q < 4; q++)
            gltest::expectNear(gltest::at(px, QUARTERS[q][0], QUARTERS[q][1]), isMax ? maximum[q] : minimum[q],
                               isMax ? "max" : "min");
    }
}

TEST_F(g3d_shader_LibraryGpu, CubeMinMaxReadsBothCubesInTheMatrixDirection) {
    // Face +Z (4) and face +X (0) differ; the identity looks along +Z, the +X face's matrix
    // along +X.
    auto cube = [](rt::Int plusX, rt::Int plusZ) {
        auto* t = new g3d::mat::Texture(1, 1, {g3d::mat::TextureFlags::Cube});
        t->clear(0x000000);
        t->clear(plusX, 1, 0);
        t->clear(plusZ, 1, 4);
        // Linear filtering of a 1 x 1 cube blends the neighbouring faces in.
        t->set_filter(g3d::mat::Filter::Nearest);
        return t;
    };
    g3d::mat::Texture* a = cube(0x102030, 0xC83264);
    g3d::mat::Texture* b = cube(0x302010, 0x649664);
    struct Case {
        bool isMax;
        bool plusX;
        Rgba expect;
    };
    for (Case c : {Case{true, false, {200, 150, 100, 255}}, Case{false, false, {100, 50, 100, 255}},
                   Case{false, true, {16, 32, 16, 255}}}) {
        auto* s = new sh::CubeMinMaxShader();
        s->flipY__ = 1;
        s->texA__ = a;
        s->texB__ = b;
        s->isMax__ = c.isMax;
        if (c.plusX) {
            s->mat__->loadValues(new rt::Array<rt::Float>({0, 0, -1, 0, 0, -1, 0, 0, 1, 0, 0, 0}));
        } else {
            s->mat__->identity();
        }
        linktest::Program p(linktest::link({s}));
        gcore::Pixels* px = draw(p);
        for (int q = 0; q < 4; q++)
            gltest::expectNear(gltest::at(px, QUARTERS[q][0], QUARTERS[q][1]), c.expect, c.plusX ? "+X" : c.isMax ? "+Z max" : "+Z min");
    }
}

TEST_F(g3d_shader_LibraryGpu, BlurSumsTheWeightedTaps) {
    // A 64 x 1 source with one white column at x = 32, read texel for pixel.
    auto* src = new g3d::mat::Texture(64, 1);
    auto* bytes = rt::Bytes::alloc(64 * 4);
    for (rt::Int i = 0; i < 4; i++) bytes->set(32 * 4 + i, 255);
    src->uploadPixels(new gcore::Pixels(64, 1, bytes, gcore::PixelFormat::RGBA));
    src->set_filter(g3d::mat::Filter::Nearest);

    struct Case {
        const char* what;
        sh::Blur* (*make)();
        Rgba expect[6];   // at x = 29 .. 34
    };
    const Rgba NONE = {0, 0, 0, 0};
    const Case cases[] = {
        // Quality 1 reads only the centre texel, with weight values[0].
        {"one tap", [] { return blur(1, {0.5}, {7}); }, {NONE, NONE, NONE, {128, 128, 128, 128}, NONE, NONE}},
        // Taps at 0 and +-offsets[1] x 1 = 2 texels, then +-offsets[2] x 2 = 3 texels.
        // The offsets may outnumber the taps (the kernel's trimming leaves them); the extra ones are unused.
        {"three taps a side", [] { return blur(3, {0.5, 0.25, 0.125}, {0, 2, 1.5, 9, 9}); },
         {{32, 32, 32, 32}, {64, 64, 64, 64}, NONE, {128, 128, 128, 128}, NONE, {64, 64, 64, 64}}},
        // A solid silhouette: the fixed colour wherever the blurred alpha is above 0.
        {"fixed colour", [] {
             auto* b = blur(2, {0.5, 0.25}, {0, 2});
             b->hasFixedColor__ = true;
             b->fixedColor__->set(0, 1, 0, 0.5);
             return b;
         },
         {{0, 255, 0, 0}, {0, 255, 0, 128}, {0, 255, 0, 0}, {0, 255, 0, 128}, {0, 255, 0, 0}, {0, 255, 0, 128}}},
        {"smooth fixed colour", [] {
             auto* b = blur(2, {0.5, 0.25}, {0, 2});
             b->hasFixedColor__ = b->smoothFixedColor__ = true;
             b->fixedColor__->set(0, 1, 0, 0.5);
             return b;
         },
         {{0, 255, 0, 0}, {0, 255, 0, 32}, {0, 255, 0, 0}, {0, 255, 0, 64}, {0, 255, 0, 0}, {0, 255, 0, 32}}},
    };
    for (const Case& c : cases) {
        sh::Blur* b = c.make();
        b->texture__ = src;
        linktest::Program p(linktest::link({b}));
        gcore::Pixels* px = draw(p);
        for (int x = 29; x <= 34; x++)
            gltest::expectNear(gltest::at(px, x, 20), c.expect[x - 29], (std::string(c.what) + " at x " + std::to_string(x)).c_str());
    }
}

TEST_F(g3d_shader_LibraryGpu, BlurOfDepthsSumsUnpackedValuesAndStaysBelowOne) {
    struct Case {
        Rgba texel;
        std::initializer_list<rt::Float> values;
        double expect;
    };
    for (const Case& c : {Case{{128, 0, 0, 0}, {0.5, 0.25}, 128 / 255.0}, Case{{128, 0, 0, 0}, {0.25, 0.125}, 64 / 255.0},
                          // 1.004 summed would wrap round to near 0 when packed; it is held below 1.
                          Case{{255, 255, 255, 255}, {0.5, 0.25}, 1}}) {
        sh::Blur* b = blur(2, c.values, {0, 1});
        b->isDepth__ = true;
        b->texture__ = texture2x2({c.texel, c.texel, c.texel, c.texel});
        linktest::Program p(linktest::link({b}));
        gcore::Pixels* px = draw(p);
        EXPECT_NEAR(unpacked(gltest::at(px, 20, 20)), c.expect, 2e-3);
    }
}

TEST_F(g3d_shader_LibraryGpu, BlurOfACubeReadsTheFaceOfItsDirection) {
    auto* cube = new g3d::mat::Texture(1, 1, {g3d::mat::TextureFlags::Cube});
    cube->clear(0x000000);
    cube->clear(0xFF8040, 1, 4);
    cube->set_filter(g3d::mat::Filter::Nearest);
    sh::Blur* b = blur(2, {0.5, 0.25}, {0, 1});
    b->isCube__ = true;
    b->cubeTexture__ = cube;
    b->cubeDir__->identity();
    linktest::Program p(linktest::link({b}));
    gcore::Pixels* px = draw(p);
    gltest::expectNear(gltest::at(px, 20, 20), {255, 128, 64, 255}, "+Z face, weights adding up to 1");
}
