// The game's 2D base shader, its fog and fog-of-war shaders and its full-screen passes through
// the whole chain: linked (after the game's base shader where they are 2D steps), split,
// trimmed, flattened, written as GLSL, compiled on Mesa and drawn.
#include <gtest/gtest.h>

#include "shader/Base2d.h"
#include "shader/CamFog.h"
#include "shader/Displacement.h"
#include "shader/ExtractWhite.h"
#include "shader/Foggy.h"
#include "shader/FowAdd.h"
#include "shader/FowApply.h"
#include "shader/FowText.h"
#include "src/shader/GameShaderSupport.h"
#include "shader/LightningMask.h"
#include "rt/Gc.h"
#include "shader/RedirectToDisplace.h"

using namespace gametest;

namespace {

const Rgba WHITE = {255, 255, 255, 255};
const Rgba GREY = {128, 128, 128, 255};

shader::Foggy* foggy(Rgba noise, rt::Int mode) {
    auto* f = new shader::Foggy(plain(noise, true));
    f->mode__ = mode;
    return f;
}

rt::Array<gsl::Shader*>* list(std::initializer_list<gsl::Shader*> l) { return new rt::Array<gsl::Shader*>(l); }

}  // namespace

class shader_LitGpu : public Gpu {};

TEST_F(shader_LitGpu, FogNeedsARepeatingTexture) {
    for (g3d::mat::Texture* t : {static_cast<g3d::mat::Texture*>(nullptr), plain(WHITE)}) {
        try {
            new shader::Foggy(t);
            ADD_FAILURE() << "made";
        } catch (const rt::Error& e) {
            EXPECT_EQ(str(e.message()), "texture wrap whould be set on Repeat");
        }
        try {
            new shader::CamFog(t);
            ADD_FAILURE() << "made";
        } catch (const rt::Error& e) {
            EXPECT_EQ(str(e.message()), "texture wrap whould be set on Repeat");
        }
    }
    auto* f = new shader::Foggy(texture(4, 2, {WHITE, WHITE, WHITE, WHITE, WHITE, WHITE, WHITE, WHITE}, true));
    EXPECT_DOUBLE_EQ(f->uvScale__->x, 0.25);
    EXPECT_DOUBLE_EQ(f->uvScale__->y, 0.5);
    EXPECT_TRUE(f->constModified);
    f->mode__ = 256;
    try {
        f->updateConstants(nullptr);
        ADD_FAILURE() << "mode 256 accepted";
    } catch (const rt::Error& e) {
        EXPECT_EQ(str(e.message()), "mode is out of range 256>255");
    }
}

TEST(shader_Base2d, KeepsTheEngineParametersAndAddsThree) {
    auto* b = new shader::Base2d();
    b->displaceOcc__ = 0.25;
    b->flipY__ = 1;
    b->depthValue__ = 0.5;
    b->killAlpha__ = true;
    EXPECT_DOUBLE_EQ(b->getParamValue(14).asFloat(), 0.25);
    EXPECT_DOUBLE_EQ(b->getParamFloatValue(15), 1);
    EXPECT_DOUBLE_EQ(b->getParamFloatValue(16), 0.5);
    EXPECT_TRUE(b->getParamValue(10).asBool());
    b->updateConstants(nullptr);
    EXPECT_EQ(b->constBits, 4);
    EXPECT_EQ(str(b->getShaderClass()->name), "shader.Base2d");
}

TEST(shader_FowAdd, SetDecay) {
    auto* f = new shader::FowAdd();
    f->setDecay(3, 7);
    EXPECT_DOUBLE_EQ(f->decay__->x, 3);
    EXPECT_DOUBLE_EQ(f->decay__->y, 7);
}

TEST_F(shader_LitGpu, EveryShaderLinksAndCompilesOnMesa) {
    struct Case {
        const char* what;
        rt::Array<gsl::Shader*>* (*make)();
    };
    const Case cases[] = {
        {"base", [] { return list({base()}); }},
        {"base, every constant", [] {
             auto* b = base();
             b->isRelative__ = b->hasUVPos__ = b->killAlpha__ = b->pixelAlign__ = true;
             return list({b});
         }},
        {"base, each extra output", [] {
             return list({base(), routeOutput(u"colsil"), routeOutput(u"glow"), routeOutput(u"nrmldp"), routeOutput(u"depth"),
                          routeOutput(u"laccu"), routeOutput(u"displace"), routeOutput(u"lsocc")});
         }},
        {"redirect to displace", [] { return list({base(), new shader::RedirectToDisplace(), routeOutput(u"displace")}); }},
        {"foggy, mode 0", [] { return list({base(), foggy(WHITE, 0)}); }},
        {"foggy, mode 2", [] { return list({base(), foggy(WHITE, 2)}); }},
        {"foggy, mode 7", [] { return list({base(), foggy(WHITE, 7)}); }},
        {"cam fog", [] { return list({base(), new shader::CamFog(plain(WHITE, true))}); }},
        {"fog of war add", [] { return list({base(), new shader::FowAdd()}); }},
        {"fog of war apply", [] { return list({base(), new shader::FowApply(nullptr)}); }},
        {"fog of war text", [] { return list({base(), new shader::FowText(nullptr)}); }},
        {"displacement", [] { return list({new shader::Displacement()}); }},
        {"lightning mask", [] { return list({new shader::LightningMask()}); }},
        {"extract white", [] { return list({new shader::ExtractWhite()}); }},
    };
    for (const Case& c : cases) {
        try {
            linktest::expectCompiles(linktest::link(c.make()), c.what);
        } catch (const rt::Error& e) {
            gsl::Error* g = gsl::Error::of(e);
            ADD_FAILURE() << c.what << ": " << str(g ? g->toString() : e.message());
        }
    }
}

// The 2D shaders after the game's base shader, on a white texture tinted by the vertex colour.
TEST_F(shader_LitGpu, TwoDShadersDrawTheirPixels) {
    struct Case {
        const char* what;
        rt::Array<gsl::Shader*>* (*make)();
        float vertexColor[4];
        Rgba expect[4];   // in the four quarters
    };
    const Rgba TINT = {255, 128, 64, 153};
    const Case cases[] = {
        {"colour", [] { return list({base()}); }, {1, 0.5, 0.25, 0.6}, {TINT, TINT, TINT, TINT}},
        // Alpha below 0.5 is killed (the engine base would keep it above 0.001).
        {"kill alpha, 0.4", [] {
             auto* b = base();
             b->killAlpha__ = true;
             return list({b});
         },
         {1, 1, 1, 0.4f}, {BLUE, BLUE, BLUE, BLUE}},
        {"kill alpha, 0.7", [] {
             auto* b = base();
             b->killAlpha__ = true;
             return list({b});
         },
         {1, 1, 1, 0.7f}, {{255, 255, 255, 179}, {255, 255, 255, 179}, {255, 255, 255, 179}, {255, 255, 255, 179}}},
        // Pixels below 0.8 alpha are not reflected.
        {"reflect alpha at 0.7", [] { return list({base(), route(u"var reflectAlpha : Float;", u"vec4(reflectAlpha, 0, 0, 1)")}); },
         {1, 1, 1, 0.7f}, {{0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}}},
        {"reflect alpha at 0.9", [] { return list({base(), route(u"var reflectAlpha : Float;", u"vec4(reflectAlpha, 0, 0, 1)")}); },
         {1, 1, 1, 0.9f}, {{255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 255}}},
        // The extra outputs with the defaults of the shared values.
        {"colsil", [] { return list({base(), routeOutput(u"colsil")}); }, {1, 0.5, 0.25, 0.6},
         {{255, 128, 64, 255}, {255, 128, 64, 255}, {255, 128, 64, 255}, {255, 128, 64, 255}}},
        {"glow", [] { return list({base(), routeOutput(u"glow")}); }, {1, 0.5, 0.25, 0.6},
         {{0, 0, 0, 153}, {0, 0, 0, 153}, {0, 0, 0, 153}, {0, 0, 0, 153}}},
        {"normal and light depth", [] { return list({base(), routeOutput(u"nrmldp")}); }, {1, 0.5, 0.25, 0.6},
         {{128, 128, 255, 0}, {128, 128, 255, 0}, {128, 128, 255, 0}, {128, 128, 255, 0}}},
        {"light accumulation", [] { return list({base(), routeOutput(u"laccu")}); }, {1, 0.5, 0.25, 0.6},
         {{0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}}},
        {"light-scattering occlusion", [] { return list({base(), routeOutput(u"lsocc")}); }, {1, 0.5, 0.25, 0.6},
         {{0, 0, 0, 153}, {0, 0, 0, 153}, {0, 0, 0, 153}, {0, 0, 0, 153}}},
        // A neutral displacement with displaceOcc as its alpha share.
        {"displace", [] {
             auto* b = base();
             b->displaceOcc__ = 0.5;
             return list({b, routeOutput(u"displace")});
         },
         {1, 0.5, 0.25, 0.6}, {{128, 128, 0, 77}, {128, 128, 0, 77}, {128, 128, 0, 77}, {128, 128, 0, 77}}},
        {"depth", [] {
             auto* b = base();
             b->depthValue__ = 0.25;
             return list({b, routeOutput(u"depth")});
         },
         {1, 0.5, 0.25, 0.6}, {{64, 64, 64, 255}, {64, 64, 64, 255}, {64, 64, 64, 255}, {64, 64, 64, 255}}},
        // Redirected: nothing in the colour output, the whole colour in the displacement.
        {"redirected colour", [] { return list({base(), new shader::RedirectToDisplace()}); }, {1, 0.5, 0.25, 0.6},
         {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        {"redirected displace", [] { return list({base(), new shader::RedirectToDisplace(), routeOutput(u"displace")}); },
         {1, 0.5, 0.25, 0.6}, {TINT, TINT, TINT, TINT}},
        // Screen coordinates: y counts down from the top unless flipY is set.
        {"screen uv", [] { return list({base(), route(u"var screenUV : Vec2;", u"vec4(screenUV, 0, 1)")}); }, {1, 1, 1, 1},
         {{66, 189, 0, 255}, {193, 189, 0, 255}, {66, 62, 0, 255}, {193, 62, 0, 255}}},
        {"screen uv, flipped", [] {
             auto* b = base();
             b->flipY__ = 1;
             return list({b, route(u"var screenUV : Vec2;", u"vec4(screenUV, 0, 1)")});
         },
         {1, 1, 1, 1}, {{66, 66, 0, 255}, {193, 66, 0, 255}, {66, 193, 0, 255}, {193, 193, 0, 255}}},
        // The filter transform moves absolutePosition itself: a later shader reads the filtered one.
        {"filtered position", [] {
             auto* b = base();
             b->filterMatrixA__->set(0.5, 0, 0.5);
             return list({b, route(u"@local var absolutePosition : Vec4;", u"vec4(absolutePosition.x, 0, 0, 1)")});
         },
         {1, 1, 1, 1}, {BLUE, {131, 0, 0, 255}, BLUE, {131, 0, 0, 255}}},
        // Mode 2 with both noise channels at 1: intensity 0, fully transparent.
        {"foggy, mode 2", [] { return list({base(), foggy(WHITE, 2)}); }, {1, 1, 1, 1},
         {{255, 255, 255, 0}, {255, 255, 255, 0}, {255, 255, 255, 0}, {255, 255, 255, 0}}},
        // (0.502 + 0.251) / 2 squared, then the product squared.
        {"foggy, mode 0", [] { return list({base(), foggy({128, 64, 0, 255}, 0)}); }, {1, 1, 1, 1},
         {{255, 255, 255, 36}, {255, 255, 255, 36}, {255, 255, 255, 36}, {255, 255, 255, 36}}},
        {"foggy, mode 1", [] { return list({base(), foggy({128, 64, 0, 255}, 1)}); }, {1, 1, 1, 1},
         {{255, 255, 255, 4}, {255, 255, 255, 4}, {255, 255, 255, 4}, {255, 255, 255, 4}}},
        {"foggy, mode 7 without contribution", [] {
             auto* f = foggy({128, 64, 0, 255}, 7);
             f->contrib__ = 0;
             f->alpha__ = 0.5;
             return list({base(), f});
         },
         {1, 1, 1, 1}, {{255, 255, 255, 128}, {255, 255, 255, 128}, {255, 255, 255, 128}, {255, 255, 255, 128}}},
        // Half-grey noise in all layers: intensity 0.497, times the gradient's alpha at screenUV.y.
        {"cam fog", [] { return list({base(), new shader::CamFog(plain(GREY, true))}); }, {1, 0, 0, 1},
         {{255, 255, 255, 94}, {255, 255, 255, 94}, {255, 255, 255, 31}, {255, 255, 255, 31}}},
        {"fog of war apply", [] {
             return list({base(), new shader::FowApply(texture2x2({{255, 0, 0, 0}, {128, 0, 0, 0}, {0, 0, 0, 0}, {64, 9, 9, 9}}))});
         },
         {1, 1, 1, 1}, {WHITE, {255, 255, 255, 128}, {255, 255, 255, 0}, {255, 255, 255, 64}}},
        {"fog of war text", [] {
             auto* f = new shader::FowText(texture2x2({{255, 0, 0, 0}, {128, 0, 0, 0}, {0, 0, 0, 0}, {64, 9, 9, 9}}));
             f->uv__->set(0.75, 0.25, 0);
             return list({base(), f});
         },
         {1, 1, 1, 1}, {{255, 255, 255, 128}, {255, 255, 255, 128}, {255, 255, 255, 128}, {255, 255, 255, 128}}},
        // Inside the radius the red grows by 1 - l > 1 (0.25 x 2.29), never below the old value.
        {"fog of war add, inside", [] {
             auto* f = new shader::FowAdd();
             f->texture__ = texture2x2({{0, 0, 0, 0}, {0, 0, 0, 0}, {200, 0, 0, 0}, {0, 0, 0, 0}});
             f->setDecay(2, 1);
             return list({base(), f});
         },
         {0.25, 0, 0, 0.5}, {{200, 0, 0, 255}, {146, 0, 0, 255}, {146, 0, 0, 255}, {145, 0, 0, 255}}},
        // Beyond the fade the factor is negative: the old value stays.
        {"fog of war add, beyond", [] {
             auto* f = new shader::FowAdd();
             f->texture__ = texture2x2({{0, 0, 0, 0}, {0, 0, 0, 0}, {200, 0, 0, 0}, {0, 0, 0, 0}});
             f->setDecay(0.1, 0.1);
             return list({base(), f});
         },
         {1, 0, 0, 1}, {{200, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}}},
    };
    for (const Case& c : cases) {
        try {
            rt::Array<gsl::Shader*>* l = c.make();
            static_cast<shader::Base2d*>((*l)[0])->texture__ = plain(WHITE);
            linktest::Program p(linktest::link(l));
            expectQuarters(draw(p, c.vertexColor), c.expect, c.what);
        } catch (const rt::Error& e) {
            gsl::Error* g = gsl::Error::of(e);
            ADD_FAILURE() << c.what << ": " << str(g ? g->toString() : e.message());
        }
    }
}

TEST_F(shader_LitGpu, ScreenPassesDrawTheirPixels) {
    g3d::mat::Texture* scene = texture2x2({{10, 20, 30, 255}, {40, 50, 60, 128}, {70, 80, 90, 255}, GREY});
    struct Case {
        const char* what;
        gsl::Shader* (*make)(g3d::mat::Texture* scene);
        Rgba expect[4];
    };
    const Case cases[] = {
        {"extract white", [](g3d::mat::Texture*) -> gsl::Shader* {
             auto* s = new shader::ExtractWhite();
             s->texture__ = texture2x2({WHITE, {210, 210, 210, 100}, {200, 255, 255, 255}, {255, 0, 0, 255}});
             return s;
         },
         {WHITE, {210, 210, 210, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        {"lightning, no intensity", [](g3d::mat::Texture* t) -> gsl::Shader* {
             auto* s = new shader::LightningMask();
             s->texture__ = t;
             s->mask__ = texture2x2({WHITE, {0, 0, 0, 255}, WHITE, {0, 0, 0, 255}});
             return s;
         },
         {{10, 20, 30, 255}, {40, 50, 60, 128}, {70, 80, 90, 255}, GREY}},
        // Background (mask red above 0.97) lit by 3, the rest darkened to 0.55; no edge at the
        // quarters' centres, so no rim.
        {"lightning, full", [](g3d::mat::Texture* t) -> gsl::Shader* {
             auto* s = new shader::LightningMask();
             s->texture__ = t;
             s->mask__ = texture2x2({WHITE, {0, 0, 0, 255}, WHITE, {0, 0, 0, 255}});
             s->effectIntensity__ = 1;
             return s;
         },
         {{30, 60, 90, 255}, {22, 28, 33, 128}, {210, 240, 255, 255}, {70, 70, 70, 255}}},
        {"displacement, none", [](g3d::mat::Texture* t) -> gsl::Shader* {
             auto* s = new shader::Displacement();
             s->texture__ = t;
             s->normalMap__ = plain({255, 128, 255, 255});
             return s;
         },
         {{10, 20, 30, 255}, {40, 50, 60, 128}, {70, 80, 90, 255}, GREY}},
        // Moved right by 0.35, except where the buffer's blue is 0 at the landing point.
        {"displacement", [](g3d::mat::Texture* t) -> gsl::Shader* {
             auto* s = new shader::Displacement();
             s->texture__ = t;
             s->normalMap__ = texture2x2({{255, 128, 255, 255}, {255, 128, 0, 255}, {255, 128, 255, 255}, {255, 128, 255, 255}});
             s->displacement__->set(0.5, 0, 0);
             return s;
         },
         {{10, 20, 30, 255}, {40, 50, 60, 128}, GREY, GREY}},
    };
    for (const Case& c : cases) {
        gsl::Shader* s = c.make(scene);
        static_cast<g3d::shader::ScreenShader*>(s)->flipY__ = 1;
        linktest::Program p(linktest::link({s}));
        expectQuarters(draw(p), c.expect, c.what);
    }
}

// A collection between linking and drawing leaves the fixture's render state alone (the
// fixture keeps its pass reachable).
TEST_F(shader_LitGpu, DrawsTheSameAfterACollection) {
    auto* s = new shader::ExtractWhite();
    s->flipY__ = 1;
    s->texture__ = plain(WHITE);
    linktest::Program p(linktest::link({s}));
    rt::collect();
    Rgba expect[4] = {WHITE, WHITE, WHITE, WHITE};
    expectQuarters(draw(p), expect, "after a collection");
}
