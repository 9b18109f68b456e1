// The sprite effect shaders after the game's 2D base shader: linked, split, trimmed, flattened,
// written as GLSL, compiled on Mesa and drawn over a 2 x 2 texture, one texel per quarter.
#include <gtest/gtest.h>

#include "g3d/mat/TextureFlags.h"
#include "shader/ColorBlend.h"
#include "shader/ColorLerpText.h"
#include "shader/ColorMap.h"
#include "shader/ColorSwapping.h"
#include "shader/Consume.h"
#include "shader/Dissolve.h"
#include "shader/Ghost.h"
#include "shader/Glitch.h"
#include "shader/GradientHiLo.h"
#include "shader/GradientMap.h"
#include "shader/Intengible.h"
#include "shader/NightcallText.h"
#include "shader/NormalMap.h"
#include "shader/Outline.h"
#include "shader/RGBReplace.h"
#include "shader/Stone.h"
#include "shader/slider/ColorSlider.h"
#include "src/SaveDirFixture.h"
#include "src/shader/GameShaderSupport.h"
#include "tool/LogUtils.h"

using namespace gametest;
namespace sl = shader::slider;

namespace {

const Rgba WHITE = {255, 255, 255, 255};
const Rgba RED = {255, 0, 0, 255};
const Rgba GREEN = {0, 255, 0, 255};
const Rgba BLACK = {0, 0, 0, 255};
const Rgba NONE = {0, 0, 0, 0};
const Rgba MAGENTA = {255, 0, 255, 255};

shader::ColorSwapData* swap(rt::Int source, rt::Int target, std::optional<rt::Float> tolerance) {
    auto* d = new shader::ColorSwapData();
    d->source = source;
    d->target = target;
    d->tolerance = tolerance;
    return d;
}

g3d::mat::Texture* noAlloc() { return new g3d::mat::Texture(8, 4, {g3d::mat::TextureFlags::NoAlloc}); }

class shader_EffectGpu : public Gpu {};
class shader_ColorSwapping : public fixture::SaveDir {};

}  // namespace

TEST(shader_Effects, ArgumentsBecomeParameters) {
    auto* o = new shader::Outline(noAlloc());
    EXPECT_EQ(o->priority, -1);
    EXPECT_DOUBLE_EQ(o->uvScale__->x, 0.125);
    EXPECT_DOUBLE_EQ(o->uvScale__->y, 0.25);
    EXPECT_DOUBLE_EQ(o->color__->w, 1);
    EXPECT_DOUBLE_EQ(o->color__->x, 0);
    EXPECT_DOUBLE_EQ(o->getParamFloatValue(2), 0.05);
    EXPECT_DOUBLE_EQ(o->getParamFloatValue(1), 0);

    auto* s = new shader::Stone(-3, 5);
    EXPECT_DOUBLE_EQ(s->contrast__, 0);
    EXPECT_DOUBLE_EQ(s->brightness__, 0.5);

    auto* g = new shader::Glitch(noAlloc(), new g3d::mat::Texture(16, 16, {g3d::mat::TextureFlags::NoAlloc}));
    EXPECT_EQ(g->priority, 90);
    g->updateSpriteTexture(new g3d::mat::Texture(2, 32, {g3d::mat::TextureFlags::NoAlloc}));
    EXPECT_DOUBLE_EQ(g->inputScale__->x, 0.5);
    EXPECT_DOUBLE_EQ(g->inputScale__->y, 1.0 / 32);
    EXPECT_DOUBLE_EQ(g->noiseScale__->x, 1.0 / 16);

    EXPECT_DOUBLE_EQ((new shader::Consume(nullptr, true))->useGlow__, 1);
    EXPECT_EQ((new shader::Consume(nullptr, false))->priority, 30);
    EXPECT_EQ((new shader::ColorMap(nullptr))->priority, 40);
    EXPECT_EQ((new shader::NormalMap(nullptr))->priority, 10);
    EXPECT_EQ((new shader::GradientMap(nullptr))->priority, 3);
    EXPECT_DOUBLE_EQ((new shader::GradientMap(nullptr))->ratio__, 0.5);

    // The texture arguments the scales come from are required; the dissolve noise must wrap.
    for (auto make : {+[] { new shader::Outline(nullptr); }, +[] { new shader::Intengible(nullptr); },
                      +[] { new shader::Ghost(nullptr, nullptr); }, +[] { new shader::Glitch(nullptr, nullptr); }}) {
        try {
            make();
            ADD_FAILURE() << "made without texture";
        } catch (const rt::Error& e) {
            EXPECT_NE(str(e.message()).find("needs a texture"), std::string::npos) << str(e.message());
        }
    }
    try {
        new shader::Dissolve(noAlloc());
        ADD_FAILURE() << "made with a clamped noise";
    } catch (const rt::Error& e) {
        EXPECT_EQ(str(e.message()), "texture wrap whould be set on Repeat");
    }
}

TEST(shader_Effects, SlidersKeepTheComponentsTheyDoNotVary) {
    auto* c = new sl::ColorRecord(0.1, 0.2, 0.3);
    auto* h = new sl::ColorHueSlider(c, 100, 0.1);
    auto* s = new sl::ColorSatSlider(c);
    auto* v = new sl::ColorValSlider(c);
    EXPECT_DOUBLE_EQ(h->width__, 100);
    EXPECT_DOUBLE_EQ(h->getParamFloatValue(1), 0.1);
    EXPECT_EQ(static_cast<g3d::Vector*>(h->getParamValue(2).asObject()), h->currentColor__);
    const double expect[3][3] = {{0, 0.2, 0.3}, {0.1, 0, 0.3}, {0.1, 0.2, 0}};
    sl::ColorComponentSlider* bars[3] = {h, s, v};
    for (int i = 0; i < 3; i++) {
        EXPECT_DOUBLE_EQ(bars[i]->currentColor__->x, expect[i][0]) << i;
        EXPECT_DOUBLE_EQ(bars[i]->currentColor__->y, expect[i][1]) << i;
        EXPECT_DOUBLE_EQ(bars[i]->currentColor__->z, expect[i][2]) << i;
    }
    h->updateColor(new sl::ColorRecord(0.9, 0.8, 0.7));
    EXPECT_DOUBLE_EQ(h->currentColor__->y, 0.8);
    EXPECT_DOUBLE_EQ(h->currentColor__->z, 0.7);
    EXPECT_EQ(str(h->getShaderClass()->parent->name), "shader.slider.ColorSlider");
}

TEST_F(shader_ColorSwapping, KeepsSixteenEntriesAndMakesTheCallersColoursOpaque) {
    auto* list = new rt::Array<shader::ColorSwapData*>();
    for (rt::Int i = 0; i < 20; i++) list->push(swap(i, 0x100 + i, 0.1));
    rt::String before = tool::LogUtils::get();
    auto* s = new shader::ColorSwapping(list);
    std::string log = str(tool::LogUtils::get().substring(before.length()));
    const std::string message = "Trying to set too many colors data. Keeping only the 16 first.";
    ASSERT_NE(log.find(message), std::string::npos) << log;
    EXPECT_EQ(log.find(message, log.find(message) + 1), std::string::npos) << "logged twice";
    EXPECT_NE(log.find("ERROR"), std::string::npos);
    EXPECT_EQ(s->colorsCount__, 16);
    EXPECT_EQ(s->sources__->length(), 16);
    EXPECT_EQ(s->priority, 28);
    EXPECT_EQ(static_cast<rt::UInt>((*list)[0]->source), 0xFF000000u);
    EXPECT_EQ(static_cast<rt::UInt>((*list)[15]->target), 0xFF00010Fu);
    EXPECT_EQ((*list)[16]->source, 16);   // cut: left as given
    EXPECT_DOUBLE_EQ((*s->targets__)[3]->w, 0.1);
    s->setColorsData(new rt::Array<shader::ColorSwapData*>({swap(0xFF0000, 0xFF, std::nullopt)}));
    EXPECT_DOUBLE_EQ((*s->targets__)[0]->w, 0);
    s->setColorsData(nullptr);
    EXPECT_EQ(s->colorsCount__, 0);
    s->updateConstants(nullptr);
    EXPECT_EQ(s->constBits, 16);
    s->MAX_COLORS_COUNT__ = 256;
    try {
        s->updateConstants(nullptr);
        ADD_FAILURE() << "256 accepted";
    } catch (const rt::Error& e) {
        EXPECT_EQ(str(e.message()), "MAX_COLORS_COUNT is out of range 256>255");
    }
}

TEST_F(shader_EffectGpu, EffectsDrawTheirPixels) {
    struct Case {
        const char* what;
        gsl::Shader* (*make)();
        Rgba texels[4];
        float vertexColor[4];
        Rgba expect[4];
        const char16_t* output = nullptr;   // an extra output shown instead of the colour
        float time = 0;
    };
    const Case cases[] = {
        // Only transparent texels next to an opaque one (left or above) are outlined.
        {"outline", []() -> gsl::Shader* { return new shader::Outline(texture2x2({RED, NONE, NONE, NONE})); },
         {RED, NONE, NONE, NONE}, {1, 1, 1, 1}, {RED, BLACK, BLACK, NONE}},
        {"outline of a transparent tile", []() -> gsl::Shader* { return new shader::Outline(texture2x2({NONE, NONE, NONE, NONE}), 0xFF00FF00); },
         {NONE, NONE, NONE, NONE}, {1, 1, 1, 1}, {NONE, NONE, NONE, NONE}},
        {"intangible", []() -> gsl::Shader* { return new shader::Intengible(plain({128, 0, 0, 255})); }, {WHITE, WHITE, WHITE, WHITE},
         {1, 1, 1, 1}, {{255, 255, 255, 128}, {255, 255, 255, 128}, {255, 255, 255, 128}, {255, 255, 255, 128}}},
        {"intangible, never below 10 %", []() -> gsl::Shader* { return new shader::Intengible(plain(BLACK)); }, {WHITE, WHITE, WHITE, WHITE},
         {1, 1, 1, 1}, {{255, 255, 255, 26}, {255, 255, 255, 26}, {255, 255, 255, 26}, {255, 255, 255, 26}}},
        // Without a jump the three reads meet again; the alphas add up.
        {"glitch at rest", []() -> gsl::Shader* {
             return new shader::Glitch(texture2x2({{10, 20, 30, 50}, {40, 50, 60, 255}, NONE, WHITE}), plain(BLACK));
         },
         {WHITE, WHITE, WHITE, WHITE}, {1, 1, 1, 1}, {{10, 20, 30, 150}, {40, 50, 60, 255}, NONE, WHITE}},
        {"rgb replace", []() -> gsl::Shader* {
             auto* s = new shader::RGBReplace(0x0000FF, 0x00FF00, 0);
             s->power__ = 0.5;
             return s;
         },
         {{255, 128, 0, 255}, RED, GREEN, WHITE}, {1, 1, 1, 1}, {{0, 64, 128, 255}, {0, 0, 128, 255}, {0, 128, 0, 255}, {0, 128, 128, 255}}},
        // Red turns blue keeping its shading; red too dark for the tolerance, green and a swap
        // without tolerance stay.
        {"colour swapping", []() -> gsl::Shader* {
             return new shader::ColorSwapping(new rt::Array<shader::ColorSwapData*>(
                 {swap(0xFF0000, 0x0000FF, 0.1), swap(0x00FF00, 0xFF0000, std::nullopt)}));
         },
         {RED, {200, 0, 0, 255}, GREEN, WHITE}, {0.5, 0.5, 0.5, 1}, {{0, 0, 128, 255}, {100, 0, 0, 255}, {0, 128, 0, 255}, {128, 128, 128, 255}}},
        {"colour blend", []() -> gsl::Shader* { return new shader::ColorBlend(0x0000FF, 0.25); }, {WHITE, BLACK, WHITE, BLACK}, {1, 1, 1, 1},
         {{191, 191, 255, 255}, {0, 0, 64, 255}, {191, 191, 255, 255}, {0, 0, 64, 255}}},
        {"stone", []() -> gsl::Shader* { return new shader::Stone(1, 0); }, {RED, GREEN, WHITE, BLACK}, {1, 1, 1, 1},
         {{76, 76, 76, 255}, {150, 150, 150, 255}, WHITE, BLACK}},
        {"stone, contrast and brightness", []() -> gsl::Shader* { return new shader::Stone(2, 1); }, {RED, GREEN, WHITE, BLACK}, {1, 1, 1, 1},
         {{50, 50, 50, 255}, {198, 198, 198, 255}, WHITE, {0, 0, 0, 255}}},
        // Facing the viewer: white; facing away: the pale blue; magenta stays; 70 % opaque.
        {"ghost", []() -> gsl::Shader* {
             return new shader::Ghost(texture2x2({MAGENTA, WHITE, WHITE, {255, 0, 255, 128}}),
                                      texture2x2({{128, 128, 255, 255}, {128, 128, 255, 255}, {128, 128, 0, 255}, {128, 128, 255, 255}}));
         },
         {WHITE, WHITE, WHITE, WHITE}, {1, 1, 1, 1}, {{255, 0, 255, 179}, {255, 255, 255, 179}, {156, 237, 255, 179}, {255, 0, 255, 90}}},
        {"dissolve, half way", []() -> gsl::Shader* {
             auto* d = new shader::Dissolve(texture(2, 2, {{0, 0, 0, 255}, {64, 0, 0, 255}, {128, 0, 0, 255}, WHITE}, true));
             d->sTime__ = 5;
             return d;
         },
         {WHITE, WHITE, WHITE, WHITE}, {1, 1, 1, 1}, {BLUE, BLUE, WHITE, WHITE}},
        {"dissolve, done", []() -> gsl::Shader* {
             auto* d = new shader::Dissolve(texture(2, 2, {{0, 0, 0, 255}, {64, 0, 0, 255}, {128, 0, 0, 255}, WHITE}, true));
             d->sTime__ = 10;
             return d;
         },
         {WHITE, WHITE, WHITE, WHITE}, {1, 1, 1, 1}, {BLUE, BLUE, BLUE, BLUE}},
        {"gradient hi-lo", []() -> gsl::Shader* { return new shader::GradientHiLo(0x0000FF, 0xFF0000); }, {BLACK, WHITE, {128, 128, 128, 255}, RED},
         {1, 1, 1, 1}, {{0, 0, 255, 255}, RED, {128, 0, 127, 255}, {76, 0, 179, 255}}},
        {"gradient hi-lo, no scale", []() -> gsl::Shader* { return new shader::GradientHiLo(0x0000FF, 0xFF0000, 0); },
         {BLACK, WHITE, {128, 128, 128, 255}, RED}, {1, 1, 1, 1}, {BLACK, WHITE, {128, 128, 128, 255}, RED}},
        {"gradient map, first row", []() -> gsl::Shader* { return new shader::GradientMap(texture2x2({RED, GREEN, {0, 0, 255, 255}, WHITE}), 1, 0.25); },
         {BLACK, WHITE, BLACK, WHITE}, {1, 1, 1, 1}, {RED, GREEN, RED, GREEN}},
        {"gradient map, second row, half", []() -> gsl::Shader* { return new shader::GradientMap(texture2x2({RED, GREEN, {0, 0, 255, 255}, WHITE}), 0.5, 0.75); },
         {BLACK, WHITE, BLACK, WHITE}, {1, 1, 1, 1}, {{0, 0, 128, 255}, WHITE, {0, 0, 128, 255}, WHITE}},
        // Red and green of the sprite pick the palette texel; alpha stays.
        {"colour map", []() -> gsl::Shader* { return new shader::ColorMap(texture2x2({RED, GREEN, {0, 0, 255, 255}, WHITE})); },
         {{200, 200, 0, 128}, {0, 0, 0, 255}, {200, 0, 9, 255}, {0, 200, 0, 64}}, {1, 1, 1, 1},
         {{255, 255, 255, 128}, RED, GREEN, {0, 0, 255, 64}}},
        // (1, 0, 1) normalised then z rebuilt: packed (0.854, 0.5, 0.854).
        {"normal map", []() -> gsl::Shader* { return new shader::NormalMap(plain({255, 128, 0, 255})); }, {WHITE, WHITE, WHITE, WHITE},
         {1, 1, 1, 1}, {{218, 128, 218, 0}, {218, 128, 218, 0}, {218, 128, 218, 0}, {218, 128, 218, 0}}, u"nrmldp"},
        {"normal map, scaled", []() -> gsl::Shader* {
             auto* n = new shader::NormalMap(plain({128, 128, 0, 255}));
             n->scale__->set(1, 1, 0);
             return n;
         },
         {WHITE, WHITE, WHITE, WHITE}, {1, 1, 1, 1}, {{128, 128, 128, 0}, {128, 128, 128, 0}, {128, 128, 128, 0}, {128, 128, 128, 0}}, u"nrmldp"},
        {"consume, glowing border", []() -> gsl::Shader* { return new shader::Consume(plain(RED), true); }, {WHITE, GREEN, WHITE, NONE},
         {1, 1, 1, 1}, {MAGENTA, MAGENTA, MAGENTA, NONE}},
        {"consume, no glow", []() -> gsl::Shader* { return new shader::Consume(plain(RED), false); }, {WHITE, GREEN, WHITE, NONE},
         {1, 1, 1, 1}, {WHITE, GREEN, WHITE, NONE}},
        {"consume, half eaten", []() -> gsl::Shader* { return new shader::Consume(plain({128, 0, 0, 255}), true); }, {WHITE, GREEN, WHITE, NONE},
         {1, 1, 1, 1}, {{255, 255, 255, 128}, {0, 255, 0, 128}, {255, 255, 255, 128}, NONE}},
        {"colour lerp text", []() -> gsl::Shader* {
             auto* t = new shader::ColorLerpText();
             t->lerpPos__ = 0.5;
             return t;
         },
         {WHITE, {20, 20, 20, 255}, {0, 30, 0, 255}, NONE}, {1, 1, 1, 1}, {{255, 128, 128, 255}, {20, 20, 20, 255}, {255, 128, 128, 255}, NONE}},
        {"nightcall text", []() -> gsl::Shader* { return new shader::NightcallText(); }, {WHITE, {20, 20, 20, 255}, WHITE, WHITE}, {1, 1, 1, 1},
         {{255, 202, 129, 255}, {20, 20, 20, 255}, {255, 202, 129, 255}, {255, 202, 129, 255}}},
        {"nightcall text, deep", []() -> gsl::Shader* {
             auto* t = new shader::NightcallText();
             t->depth__ = 2;
             return t;
         },
         {WHITE, {20, 20, 20, 255}, WHITE, WHITE}, {1, 1, 1, 1}, {{255, 74, 1, 255}, {20, 20, 20, 255}, {255, 74, 1, 255}, {255, 74, 1, 255}}},
        // Half a turn later (pi / 6 s) the cosine has changed sign.
        {"nightcall text, later", []() -> gsl::Shader* { return new shader::NightcallText(); }, {WHITE, WHITE, WHITE, WHITE}, {1, 1, 1, 1},
         {{128, 255, 255, 255}, {128, 255, 255, 255}, {128, 255, 255, 255}, {128, 255, 255, 255}}, nullptr, 0.5235988f},
        // Bars 2 wide (the quad's x from -1 to 1) in steps of 0.1: hue -0.1 left, 0.3 right.
        {"hue bar", []() -> gsl::Shader* { return new sl::ColorHueSlider(new sl::ColorRecord(0, 1, 1), 2, 0.1); },
         {WHITE, WHITE, WHITE, WHITE}, {1, 1, 1, 1}, {{255, 0, 153, 255}, {51, 255, 0, 255}, {255, 0, 153, 255}, {51, 255, 0, 255}}},
        // A saturation of -0.1 on the left goes past white and is clamped by the target.
        {"saturation bar", []() -> gsl::Shader* { return new sl::ColorSatSlider(new sl::ColorRecord(0, 1, 1), 2, 0.1); },
         {WHITE, WHITE, WHITE, WHITE}, {1, 1, 1, 1}, {WHITE, {255, 179, 179, 255}, WHITE, {255, 179, 179, 255}}},
        {"value bar", []() -> gsl::Shader* { return new sl::ColorValSlider(new sl::ColorRecord(0, 1, 1), 2, 0.1); },
         {WHITE, WHITE, WHITE, WHITE}, {1, 1, 1, 1}, {{0, 0, 0, 255}, {77, 0, 0, 255}, {0, 0, 0, 255}, {77, 0, 0, 255}}},
    };
    for (const Case& c : cases) {
        try {
            shader::Base2d* b = base();
            b->texture__ = texture2x2({c.texels[0], c.texels[1], c.texels[2], c.texels[3]});
            auto* l = new rt::Array<gsl::Shader*>({b, c.make()});
            if (c.output) l->push(routeOutput(c.output));
            linktest::Program p(linktest::link(l));
            linktest::expectCompiles(p.r, c.what);
            expectQuarters(draw(p, c.vertexColor, c.time), c.expect, c.what);
        } catch (const rt::Error& e) {
            gsl::Error* g = gsl::Error::of(e);
            ADD_FAILURE() << c.what << ": " << str(g ? g->toString() : e.message());
        }
    }
}
