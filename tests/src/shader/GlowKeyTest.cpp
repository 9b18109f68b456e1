// The glow-key shader: its entries filled in, stored, read back and compared, the limits that
// are logged, and its pixels after the game's base shader on Mesa.
#include <gtest/gtest.h>

#include "src/SaveDirFixture.h"
#include "g3d/mat/TextureFlags.h"
#include "shader/GlowKey.h"
#include "src/shader/GameShaderSupport.h"
#include "tool/LogUtils.h"

using namespace gametest;
using shader::GlowData;
using shader::GlowKey;

namespace {

GlowData* glow(rt::Int inner, std::optional<rt::Int> outer = std::nullopt, std::optional<rt::Float> power = std::nullopt,
               std::optional<rt::Int> key = std::nullopt) {
    auto* d = new GlowData();
    d->inner = inner;
    d->outer = outer;
    d->power = power;
    d->key = key;
    return d;
}

rt::Array<GlowData*>* datas(std::initializer_list<GlowData*> l) { return new rt::Array<GlowData*>(l); }

class shader_GlowKey : public fixture::SaveDir {
protected:
    // What the log gained while `f` ran.
    template <class F>
    std::string logged(F f) {
        rt::String before = tool::LogUtils::get();
        f();
        return str(tool::LogUtils::get().substring(before.length()));
    }
};

}  // namespace

TEST_F(shader_GlowKey, OneEntryIsFilledInAndReadBackWithoutAlpha) {
    GlowData* d = glow(0x00FF00);
    auto* g = new GlowKey(datas({d}));
    EXPECT_EQ(g->priority, 29);
    EXPECT_EQ(g->colorsCount__, 1);
    EXPECT_FALSE(g->animated__);
    // The caller's record now holds the opaque colours.
    EXPECT_EQ(static_cast<rt::UInt>(*d->key), 0xFFFF00FFu);
    EXPECT_EQ(static_cast<rt::UInt>(d->inner), 0xFF00FF00u);
    EXPECT_EQ(static_cast<rt::UInt>(*d->outer), 0xFF00FF00u);
    EXPECT_DOUBLE_EQ(*d->power, 1);
    EXPECT_DOUBLE_EQ(*d->animationSpeed, 0.15);
    EXPECT_DOUBLE_EQ(*d->animationIntensity, 1);

    GlowData* back = g->getGlowData(0);
    EXPECT_EQ(*back->key, 0x00FF00FF);
    EXPECT_EQ(back->inner, 0x0000FF00);
    EXPECT_EQ(*back->outer, 0x0000FF00);
    EXPECT_DOUBLE_EQ(*back->power, 1);
    EXPECT_EQ(back->animationTextureMask, nullptr);
    EXPECT_FALSE(back->animationSpeed.has_value());
    EXPECT_FALSE(back->animationIntensity.has_value());
    EXPECT_EQ(back->animationScale, nullptr);
    EXPECT_EQ(g->getGlowDatas()->length(), 1);

    g->updateConstants(nullptr);
    EXPECT_EQ(g->constBits, 0);
    EXPECT_DOUBLE_EQ(g->getParamFloatValue(8), 1);
    EXPECT_DOUBLE_EQ(g->getParamFloatValue(1), 0);
}

TEST_F(shader_GlowKey, TooManyEntriesAndOutOfRangeReadsAreLogged) {
    GlowKey* g = nullptr;
    std::string log = logged([&] { g = new GlowKey(datas({glow(1), glow(2), glow(3), glow(4), glow(5)})); });
    EXPECT_NE(log.find("ERROR"), std::string::npos) << log;
    EXPECT_NE(log.find("Trying to set too many colors data. Keeping only the 4 first."), std::string::npos) << log;
    EXPECT_EQ(log.find("Trying", log.find("Trying") + 1), std::string::npos) << "logged twice: " << log;
    EXPECT_EQ(g->colorsCount__, 4);
    EXPECT_EQ(static_cast<rt::UInt>(GlowKey::vectorToColor((*g->innerColors__)[3])), 0xFF000004u);

    g->setGlowDatas(datas({glow(1), glow(2)}));
    GlowData* out = nullptr;
    log = logged([&] { out = g->getGlowData(5); });
    EXPECT_NE(log.find("Out of bounds index 5 for glow shader with colors count 2"), std::string::npos) << log;
    EXPECT_EQ(out->inner, 0);
    EXPECT_FALSE(out->key.has_value());
    EXPECT_FALSE(out->outer.has_value());
    EXPECT_FALSE(out->power.has_value());

    // No list: nothing in use, the stored entries stay.
    g->setGlowDatas(nullptr);
    EXPECT_EQ(g->colorsCount__, 0);
    EXPECT_EQ(g->colorKeys__->length(), 4);
}

TEST_F(shader_GlowKey, AMaskAnimatesAndWraps) {
    auto* mask = new g3d::mat::Texture(64, 32, {g3d::mat::TextureFlags::NoAlloc});
    GlowData* plainEntry = glow(0xFF0000);
    GlowData* d = glow(0x00FF00);
    d->animationTextureMask = mask;
    auto* g = new GlowKey(datas({plainEntry, d}));
    EXPECT_EQ(mask->wrap, g3d::mat::Wrap::Repeat);
    ASSERT_NE(d->animationScale, nullptr);
    EXPECT_DOUBLE_EQ(d->animationScale->x, 0.046875);
    EXPECT_DOUBLE_EQ(d->animationScale->y, 0.09375);
    EXPECT_TRUE(g->animated__);
    EXPECT_EQ(g->animationMap__, mask);
    g->updateConstants(nullptr);
    EXPECT_EQ(g->constBits, 1);
    g3d::Vector* a = (*g->animationParams__)[1];
    EXPECT_DOUBLE_EQ(a->x, 0.046875);
    EXPECT_DOUBLE_EQ(a->z, 0.15);
    EXPECT_DOUBLE_EQ(a->w, 1);
    EXPECT_DOUBLE_EQ((*g->animationParams__)[0]->w, 0);

    GlowData* back = g->getGlowData(1);
    EXPECT_EQ(back->animationTextureMask, mask);
    EXPECT_DOUBLE_EQ(*back->animationSpeed, 0.15);
    EXPECT_DOUBLE_EQ(back->animationScale->y, 0.09375);
    // An entry without a mask does not reset the animation.
    g->setGlowData(1, glow(0x0000FF));
    EXPECT_TRUE(g->animated__);
    EXPECT_EQ(g->colorsCount__, 2);
    EXPECT_EQ(g->getGlowData(1)->animationTextureMask, nullptr);
}

TEST_F(shader_GlowKey, HasColorDataComparesColoursAndPower) {
    auto* g = new GlowKey(datas({glow(0x123456, 0x654321, 2)}));
    EXPECT_TRUE(g->hasColorData(glow(0x123456, 0x654321, 2)));
    EXPECT_FALSE(g->hasColorData(glow(0x123456, 0x654321, 3)));
    EXPECT_FALSE(g->hasColorData(glow(0x123456, 0x654321, 2, 0x00FF00)));
    EXPECT_FALSE(g->hasColorData(glow(0x123456)));
    // The record is filled in as applying would.
    GlowData* d = glow(0x123456);
    g->hasColorData(d);
    EXPECT_EQ(static_cast<rt::UInt>(*d->outer), 0xFF123456u);
}

TEST(shader_GlowKeyColor, VectorToColorClampsAndRounds) {
    EXPECT_EQ(static_cast<rt::UInt>(GlowKey::vectorToColor(new g3d::Vector(1.5, -1, 0.5, 1))), 0xFFFF007Fu);
    EXPECT_EQ(static_cast<rt::UInt>(GlowKey::vectorToColor(new g3d::Vector(0, 0, 0, 0))), 0u);
}

class shader_GlowKeyGpu : public Gpu {};

TEST_F(shader_GlowKeyGpu, RepaintsKeyPixelsAndFeedsTheGlow) {
    const Rgba MAGENTA = {255, 0, 255, 255};
    struct Case {
        const char* what;
        GlowKey* (*make)();
        const char16_t* output;   // extra output shown, or null for the colour
        Rgba texels[4];
        Rgba expect[4];
    };
    const Case cases[] = {
        // Opaque magenta turns green; magenta with alpha 0 and other colours stay.
        {"colour", [] { return new GlowKey(datas({glow(0x00FF00)})); }, nullptr,
         {MAGENTA, {255, 0, 255, 0}, {255, 0, 200, 255}, {10, 20, 30, 255}},
         {{0, 255, 0, 255}, {255, 0, 255, 0}, {255, 0, 200, 255}, {10, 20, 30, 255}}},
        {"self-illumination", [] { return new GlowKey(datas({glow(0x00FF00)})); }, u"colsil",
         {MAGENTA, {255, 0, 255, 0}, {255, 0, 200, 255}, {10, 20, 30, 255}},
         {{0, 255, 0, 255}, {255, 0, 255, 255}, {255, 0, 200, 255}, {10, 20, 30, 255}}},
        {"glow", [] { return new GlowKey(datas({glow(0x00FF00, 0x0000FF)})); }, u"glow",
         {MAGENTA, {255, 0, 255, 0}, {255, 0, 200, 255}, {10, 20, 30, 255}},
         {{0, 0, 255, 255}, {0, 0, 0, 0}, {0, 0, 0, 255}, {0, 0, 0, 255}}},
        // Half power halves the glow; the factor scales the match itself.
        {"half power", [] { return new GlowKey(datas({glow(0x00FF00, 0x0000FF, 0.5)})); }, u"glow",
         {MAGENTA, MAGENTA, MAGENTA, MAGENTA},
         {{0, 0, 128, 255}, {0, 0, 128, 255}, {0, 0, 128, 255}, {0, 0, 128, 255}}},
        {"half factor", [] {
             auto* g = new GlowKey(datas({glow(0x00FF00)}));
             g->glowColorFactor__ = 0.5;
             return g;
         },
         nullptr, {MAGENTA, MAGENTA, MAGENTA, MAGENTA},
         {{128, 128, 128, 255}, {128, 128, 128, 255}, {128, 128, 128, 255}, {128, 128, 128, 255}}},
        // Each entry sees what the earlier ones left: red -> green -> blue.
        {"chained", [] { return new GlowKey(datas({glow(0x00FF00, std::nullopt, std::nullopt, 0xFF0000), glow(0x0000FF, std::nullopt, std::nullopt, 0x00FF00)})); },
         nullptr, {{255, 0, 0, 255}, {0, 255, 0, 255}, MAGENTA, {0, 0, 255, 255}},
         {{0, 0, 255, 255}, {0, 0, 255, 255}, MAGENTA, {0, 0, 255, 255}}},
        // Power 3 with an animation of intensity 0 saturates at 1.
        {"saturated", [] {
             GlowData* d = glow(0x00FF00, 0x0000FF, 3);
             d->animationTextureMask = plain({0, 0, 0, 255});
             d->animationIntensity = 0.0;
             return new GlowKey(datas({d}));
         },
         u"glow", {MAGENTA, MAGENTA, MAGENTA, MAGENTA},
         {{0, 0, 255, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}}},
        // Full animation over a half-grey noise: 0.502 cubed.
        {"animated", [] {
             GlowData* d = glow(0x00FF00, 0x0000FF);
             d->animationTextureMask = plain({128, 0, 0, 255});
             return new GlowKey(datas({d}));
         },
         u"glow", {MAGENTA, MAGENTA, MAGENTA, MAGENTA},
         {{0, 0, 32, 255}, {0, 0, 32, 255}, {0, 0, 32, 255}, {0, 0, 32, 255}}},
        {"no entry", [] { return new GlowKey(); }, nullptr, {MAGENTA, MAGENTA, MAGENTA, MAGENTA},
         {MAGENTA, MAGENTA, MAGENTA, MAGENTA}},
    };
    for (const Case& c : cases) {
        try {
            shader::Base2d* b = base();
            b->texture__ = texture2x2({c.texels[0], c.texels[1], c.texels[2], c.texels[3]});
            auto* l = new rt::Array<gsl::Shader*>({b, c.make()});
            if (c.output) l->push(routeOutput(c.output));
            linktest::Program p(linktest::link(l));
            expectQuarters(draw(p, {1, 1, 1, 1}, 0.25f), c.expect, c.what);
        } catch (const rt::Error& e) {
            gsl::Error* g = gsl::Error::of(e);
            ADD_FAILURE() << c.what << ": " << str(g ? g->toString() : e.message());
        }
    }
}
