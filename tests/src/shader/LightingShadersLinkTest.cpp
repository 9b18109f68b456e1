// The lighting shaders: the sprite ones after the game's base shader with the output they feed
// routed to the colour, the screen ones on their own; linked, split, trimmed, flattened,
// written as GLSL, compiled on Mesa and drawn.
#include <gtest/gtest.h>

#include "shader/CombineLight.h"
#include "shader/Darkness.h"
#include "shader/DebugDepth.h"
#include "shader/DefLighted.h"
#include "shader/DirLight.h"
#include "shader/DirLighted.h"
#include "shader/LScatContrib.h"
#include "shader/PointLight.h"
#include "shader/PostProcessing.h"
#include "shader/SSReflection.h"
#include "shader/ReflectIgnored.h"
#include "shader/Reflected.h"
#include "shader/Scatter.h"
#include "src/shader/GameShaderSupport.h"

using namespace gametest;

namespace {

const Rgba WHITE = {255, 255, 255, 255};
const Rgba GREY = {128, 128, 128, 255};
const Rgba NONE = {0, 0, 0, 0};

// A global's values or texture, under its member name or its full path.
struct Global {
    const char16_t* name;
    std::initializer_list<float> values;
    g3d::mat::Texture* (*texture)();
};

class shader_LightingGpu : public Gpu {
protected:
    void setGlobals(linktest::Program& p, std::initializer_list<Global> globals) {
        for (const Global& g : globals) {
            rt::String name = rt::String::fromUnits(g.name);
            rt::String member = name.substr(name.indexOf(u".") + 1);
            if (g.texture) {
                g3d::mat::Texture* t = g.texture();
                EXPECT_TRUE(p.texture(name, t) || p.texture(member, t)) << str(name);
            } else {
                EXPECT_TRUE(putGlobal(p, name, g.values) || putGlobal(p, member, g.values)) << str(name);
            }
        }
    }
};

}  // namespace

TEST(shader_Lighting, DefaultsConstantsAndPriorities) {
    auto* s = new shader::Scatter();
    s->updateConstants(nullptr);
    EXPECT_EQ(s->constBits, 64 | 16 << 8);
    s->subSampling__ = 300;
    try {
        s->updateConstants(nullptr);
        ADD_FAILURE() << "300 accepted";
    } catch (const rt::Error& e) {
        EXPECT_EQ(str(e.message()), "subSampling is out of range 300>255");
    }
    auto* c = new shader::CombineLight();
    EXPECT_FALSE(c->enableFog__);
    c->enableLights__ = true;
    c->updateConstants(nullptr);
    EXPECT_EQ(c->constBits, 1);
    EXPECT_DOUBLE_EQ(c->getParamFloatValue(15), 0.08);
    EXPECT_DOUBLE_EQ(c->getParamFloatValue(12), 0.5);
    EXPECT_EQ((new shader::DefLighted(3))->priority, 20);
    EXPECT_DOUBLE_EQ((new shader::DefLighted(3))->depth__, 3);
    EXPECT_EQ((new shader::DirLighted())->priority, 25);
    EXPECT_EQ((new shader::Reflected(1))->priority, 2);
    EXPECT_EQ((new shader::LScatContrib(0.5))->priority, 1);
    EXPECT_DOUBLE_EQ((new shader::PointLight())->getParamFloatValue(2), 1);
}

TEST_F(shader_LightingGpu, SpriteShadersFeedTheLightingOutputs) {
    struct Case {
        const char* what;
        rt::Array<gsl::Shader*>* (*make)();
        std::initializer_list<Global> globals;
        Rgba expect[4];
    };
    const Case cases[] = {
        // Lit at a depth rather than self-lit.
        {"def lighted, colour", [] { return new rt::Array<gsl::Shader*>({base(), new shader::DefLighted(0.25), routeOutput(u"colsil")}); }, {},
         {{255, 128, 64, 0}, {255, 128, 64, 0}, {255, 128, 64, 0}, {255, 128, 64, 0}}},
        {"def lighted, depth", [] { return new rt::Array<gsl::Shader*>({base(), new shader::DefLighted(0.25), routeOutput(u"nrmldp")}); }, {},
         {{128, 128, 255, 64}, {128, 128, 255, 64}, {128, 128, 255, 64}, {128, 128, 255, 64}}},
        {"light-scattering share", [] { return new rt::Array<gsl::Shader*>({base(), new shader::LScatContrib(0.5), routeOutput(u"lsocc")}); }, {},
         {{0, 0, 0, 128}, {0, 0, 0, 128}, {0, 0, 0, 128}, {0, 0, 0, 128}}},
        {"reflect ignored", [] {
             return new rt::Array<gsl::Shader*>({base(), new shader::ReflectIgnored(), route(u"var reflectAlpha : Float;", u"vec4(reflectAlpha, 0, 0, 1)")});
         },
         {}, {{0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}}},
        {"reflected", [] {
             return new rt::Array<gsl::Shader*>({base(), new shader::Reflected(0.5), route(u"var reflectDepth : Float;", u"vec4(reflectDepth, 0, 0, 1)")});
         },
         {{u"reflectPlane", {0.2f, 0.6f, 0, 0}, nullptr}}, {{64, 0, 0, 255}, {64, 0, 0, 255}, {64, 0, 0, 255}, {64, 0, 0, 255}}},
        // Facing the light: unchanged; facing away: the shadow colour blended at the 0.33 floor.
        {"dir lighted, lit", [] { return new rt::Array<gsl::Shader*>({base(), new shader::DirLighted()}); },
         {{u"light.dirVec", {0, 0, -1}, nullptr}, {u"light.shadowColor", {0.5f, 0.5f, 0.5f}, nullptr}},
         {{255, 128, 64, 255}, {255, 128, 64, 255}, {255, 128, 64, 255}, {255, 128, 64, 255}}},
        {"dir lighted, in shadow", [] { return new rt::Array<gsl::Shader*>({base(), new shader::DirLighted()}); },
         {{u"light.dirVec", {0, 0, 1}, nullptr}, {u"light.shadowColor", {0.5f, 0.5f, 0.5f}, nullptr}},
         {{170, 85, 43, 255}, {170, 85, 43, 255}, {170, 85, 43, 255}, {170, 85, 43, 255}}},
        {"dir light", [] {
             auto* d = new shader::DirLight();
             d->direction__->set(0, 0, -1);
             return new rt::Array<gsl::Shader*>({base(), d, routeOutput(u"laccu")});
         },
         {{u"screen.normal", {}, [] { return plain({128, 128, 255, 255}); }}},
         {{255, 128, 64, 255}, {255, 128, 64, 255}, {255, 128, 64, 255}, {255, 128, 64, 255}}},
        // A light of range 2 (its colour the vertex colour) over a g-buffer facing the viewer at
        // depth 0.5: linear falloff times the angle to the light.
        {"point light", [] {
             auto* l = new shader::PointLight();
             l->range__ = 2;
             return new rt::Array<gsl::Shader*>({base(), l, routeOutput(u"laccu")});
         },
         {{u"light.gbuffer", {}, [] { return plain({128, 128, 255, 128}); }}, {u"light.depthScale", {1}, nullptr}},
         {{87, 44, 22, 255}, {84, 42, 21, 255}, {84, 42, 21, 255}, {80, 40, 20, 255}}},
        // Pixels in front of the light's depth are discarded.
        {"point light, behind", [] {
             auto* l = new shader::PointLight();
             l->range__ = 2;
             l->depth__ = 0.6;
             return new rt::Array<gsl::Shader*>({base(), l, routeOutput(u"laccu")});
         },
         {{u"light.gbuffer", {}, [] { return plain({128, 128, 255, 128}); }}, {u"light.depthScale", {1}, nullptr}},
         {BLUE, BLUE, BLUE, BLUE}},
    };
    for (const Case& c : cases) {
        try {
            rt::Array<gsl::Shader*>* l = c.make();
            static_cast<shader::Base2d*>((*l)[0])->texture__ = plain(WHITE);
            linktest::Program p(linktest::link(l));
            linktest::expectCompiles(p.r, c.what);
            // Parameters as draw() fills them, then the globals the lit layers would publish.
            p.fill();
            gametest::fill(p);
            setGlobals(p, c.globals);
            expectQuarters(drawFilled(p, {1, 0.5, 0.25, 1}), c.expect, c.what);
        } catch (const rt::Error& e) {
            gsl::Error* g = gsl::Error::of(e);
            ADD_FAILURE() << c.what << ": " << str(g ? g->toString() : e.message());
        }
    }
}

TEST_F(shader_LightingGpu, ScreenPassesDrawTheirPixels) {
    struct Case {
        const char* what;
        gsl::Shader* (*make)();
        Rgba expect[4];
    };
    const Rgba LIT = {105, 105, 105, 255};
    const Case cases[] = {
        {"debug depth", []() -> gsl::Shader* {
             auto* d = new shader::DebugDepth();
             d->texture__ = plain({128, 0, 0, 0});
             return d;
         },
         {GREY, GREY, GREY, GREY}},
        // Alpha is self-illumination: 0 lit through the tone curve, 1 kept as it is.
        {"combine, lights", []() -> gsl::Shader* {
             auto* c = new shader::CombineLight();
             c->enableLights__ = true;
             c->lightFactor__ = 1;
             c->ambient__->set(1, 1, 1);
             c->colorTex__ = texture2x2({{128, 128, 128, 0}, GREY, {128, 128, 128, 0}, GREY});
             c->lightTex__ = plain(GREY);
             c->splatterTex__ = plain(NONE);
             return c;
         },
         {LIT, GREY, LIT, GREY}},
        {"combine, unlit", []() -> gsl::Shader* {
             auto* c = new shader::CombineLight();
             c->colorTex__ = texture2x2({{128, 128, 128, 0}, GREY, {10, 20, 30, 0}, GREY});
             c->splatterTex__ = plain(NONE);
             return c;
         },
         {GREY, GREY, {10, 20, 30, 255}, GREY}},
        // Splatters blend in by their alpha, not on self-lit pixels.
        {"combine, splatter", []() -> gsl::Shader* {
             auto* c = new shader::CombineLight();
             c->colorTex__ = texture2x2({{255, 255, 255, 0}, WHITE, {255, 255, 255, 0}, WHITE});
             c->splatterTex__ = plain({255, 0, 0, 128});
             return c;
         },
         {{255, 128, 128, 255}, WHITE, {255, 128, 128, 255}, WHITE}},
        // Full depth, fog noise white (intensity 0): half way to the fog colour, self-lit excepted.
        {"combine, fog", []() -> gsl::Shader* {
             auto* c = new shader::CombineLight(plain(WHITE, true));
             c->colorTex__ = texture2x2({{128, 128, 128, 0}, GREY, {128, 128, 128, 0}, GREY});
             c->splatterTex__ = plain(NONE);
             c->depthTex__ = plain({0, 0, 0, 255});
             c->viewport__->set(0, 0, 1, 1);
             return c;
         },
         {{64, 64, 191, 255}, GREY, {64, 64, 191, 255}, GREY}},
        // 64 steps decaying by 0.95 over a flat half grey: 19.25 x 0.05 x 0.502.
        {"scatter", []() -> gsl::Shader* {
             auto* s = new shader::Scatter();
             s->texture__ = plain(GREY);
             return s;
         },
         {{123, 123, 123, 255}, {123, 123, 123, 255}, {123, 123, 123, 255}, {123, 123, 123, 255}}},
        // Where a remover drew: unchanged; elsewhere the luminance in the base colour, fully on
        // walls and at 0.65 off them.
        {"darkness", []() -> gsl::Shader* {
             auto* d = new shader::Darkness(plain(WHITE, true));
             d->srcTex__ = plain({200, 100, 50, 255});
             d->bplTex__ = texture2x2({WHITE, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}});
             d->depthTex__ = texture2x2({{0, 0, 0, 255}, {0, 0, 0, 255}, NONE, {0, 0, 0, 255}});
             d->viewport__->set(0, 0, 1, 1);
             return d;
         },
         {{200, 100, 50, 255}, {97, 11, 22, 255}, {133, 42, 32, 255}, {97, 11, 22, 255}}},
    };
    for (const Case& c : cases) {
        try {
            gsl::Shader* s = c.make();
            static_cast<g3d::shader::ScreenShader*>(s)->flipY__ = 1;
            linktest::Program p(linktest::link({s}));
            linktest::expectCompiles(p.r, c.what);
            expectQuarters(draw(p), c.expect, c.what);
        } catch (const rt::Error& e) {
            gsl::Error* g = gsl::Error::of(e);
            ADD_FAILURE() << c.what << ": " << str(g ? g->toString() : e.message());
        }
    }
}

// The water reflection's search depends on the frame's depths; here the reflected colours are
// black, so the surface keeps between 20 % and 85 % of its own colour, whatever the search found.
TEST_F(shader_LightingGpu, WaterReflectionMixesTheReflectedColour) {
    for (bool noise : {false, true}) {
        auto* w = new shader::SSReflection(plain({128, 128, 255, 255}, true));
        w->applyNoiseOnOriginalColor__ = noise;
        w->time__ = 1.5;
        shader::Base2d* b = base();
        b->texture__ = plain(WHITE);
        linktest::Program p(linktest::link({b, w}));
        linktest::expectCompiles(p.r, noise ? "with noise" : "without noise");
        p.fill();
        gametest::fill(p);
        setGlobals(p, {{u"reflectPlane", {0, 0, 0.5f, -0.5f}, nullptr},
                       {u"reflect.depth", {}, [] { return plain({0, 0, 0, 0}); }},
                       {u"reflect.color", {}, [] { return plain({0, 0, 0, 255}); }},
                       {u"reflect.bgColor", {}, [] { return plain({0, 0, 0, 255}); }}});
        gcore::Pixels* px = drawFilled(p, {1, 1, 1, 1});
        for (int q = 0; q < 4; q++) {
            Rgba c = gltest::at(px, QUARTERS[q][0], QUARTERS[q][1]);
            EXPECT_GE(c.r, 50) << q;
            EXPECT_LE(c.r, 218) << q;
            EXPECT_EQ(c.r, c.g) << q;
            EXPECT_EQ(c.a, 255) << q;
        }
    }
}

TEST_F(shader_LightingGpu, PostProcessingAppliesItsSwitchedEffects) {
    const Rgba RED = {255, 0, 0, 255}, GREEN = {0, 255, 0, 255}, BLUE_ = {0, 0, 255, 255};
    struct Case {
        const char* what;
        void (*set)(shader::PostProcessing*);
        Rgba expect[4];
    };
    const Case cases[] = {
        // Nothing switched on: the picture, opaque.
        {"none", [](shader::PostProcessing*) {}, {RED, {0, 255, 0, 255}, BLUE_, WHITE}},
        // Only the horizontal flip: mirrored, nothing else dropped.
        {"flip x", [](shader::PostProcessing* s) { s->enableFlipX__ = true; }, {GREEN, RED, WHITE, BLUE_}},
        {"flip both", [](shader::PostProcessing* s) { s->enableFlipX__ = s->enableFlipY__ = true; }, {WHITE, BLUE_, GREEN, RED}},
        // Colours far from the kept red lose their saturation.
        {"desaturation", [](shader::PostProcessing* s) {
             s->enableDesaturation__ = true;
             s->desatKeepColor__->set(1, 0, 0);
             s->desatAmount__ = 1;
         },
         {RED, {150, 150, 150, 255}, {29, 29, 29, 255}, WHITE}},
        // 8 m.x m.y at the quarters' centres is about 0.29: mostly the vignette colour.
        {"vignette", [](shader::PostProcessing* s) {
             s->enableVignette__ = true;
             s->vignetteAmount__ = 1;
         },
         {{75, 18, 54, 255}, {0, 90, 55, 255}, {0, 18, 127, 255}, {69, 87, 125, 255}}},
        {"vignette of amount 0", [](shader::PostProcessing* s) { s->enableVignette__ = true; }, {RED, GREEN, BLUE_, WHITE}},
        // A box from 0.3 to 0.7: the quarters' centres fall outside.
        {"cropping", [](shader::PostProcessing* s) {
             s->enableCropping__ = true;
             s->croppingRatio__ = 0.6;
             s->croppingStep__ = 10;
             s->croppingWidthFactor__ = s->croppingHeightFactor__ = 1;
         },
         {{0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}}},
        // Every channel read half a picture to the right, clamped at maxUV.
        {"chromatic aberration", [](shader::PostProcessing* s) {
             s->enableChromaticAberration__ = true;
             s->caRdir__->set(1, 0, 0);
             s->caGdir__->set(1, 0, 0);
             s->caBdir__->set(1, 0, 0);
             s->caAmount__ = 0.5;
             s->maxUV__->set(1, 1, 0);
         },
         {GREEN, GREEN, WHITE, WHITE}},
    };
    for (const Case& c : cases) {
        auto* s = new shader::PostProcessing();
        s->flipY__ = 1;
        s->texture__ = texture2x2({RED, GREEN, BLUE_, WHITE});
        c.set(s);
        linktest::Program p(linktest::link({s}));
        linktest::expectCompiles(p.r, c.what);
        expectQuarters(draw(p), c.expect, c.what);
    }
    // Every switch at once still compiles.
    auto* all = new shader::PostProcessing();
    all->enableChromaticAberration__ = all->enableDesaturation__ = all->enableDecal__ = all->enableGlitch__ = all->enableVhs__ =
        all->enableCropping__ = all->enableFlipX__ = all->enableFlipY__ = all->enableVignette__ = true;
    all->updateConstants(nullptr);
    EXPECT_EQ(all->constBits, 0x1FF);
    linktest::expectCompiles(linktest::link({all}), "every effect");
}
