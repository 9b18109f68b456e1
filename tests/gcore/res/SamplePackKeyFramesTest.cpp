// The sample keyframe animation, read from the built archive through the real loader and
// played to its end.
#include <gtest/gtest.h>

#include "g2d/Bitmap.h"
#include "g2d/KeyFrames.h"
#include "g2d/RenderContext.h"
#include "g2d/Tile.h"
#include "g3d/RecordingDriver.h"
#include "g3d/mat/Texture.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "gcore/res/Loader.h"
#include "mobile/Res.h"
#include "rt/Json.h"

TEST(gcore_res_SamplePackKeyFrames, TheIntroLoadsAndPlaysToItsEnd) {
    g3d::test::EngineFixture engine;
    mobile::Res::initPak(rt::String::fromUtf8(VV_CONTENT_DIR) + u"/res");
    rt::Dyn doc = rt::Json::parse(gcore::Res::load(u"cine/intro.kf.json")->toText());
    g2d::KeyFrames* kf = g2d::KeyFrames::create(doc, u"cine/");
    EXPECT_EQ(kf->width, 64);
    EXPECT_EQ(kf->height, 48);
    EXPECT_EQ(kf->frameCount, 30);
    ASSERT_EQ(kf->layers->length(), 3);

    auto* backdrop = dynamic_cast<g2d::Bitmap*>((*kf->layers)[0]->spr);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->tile->innerTex->name.toStdString(), "cine/intro_bg.png");
    EXPECT_EQ(backdrop->tile->width, 64);
    EXPECT_EQ(backdrop->alpha, 0);  // fades in from nothing

    g2d::KeyFrames::Layer* spark = (*kf->layers)[1];
    ASSERT_EQ(spark->tiles->length(), 3);
    for (rt::Int i = 0; i < 3; i++) {
        EXPECT_EQ((*spark->tiles)[i]->innerTex->name.toStdString(),
                  "cine/intro_spark0" + std::to_string(i + 1) + ".png");
        EXPECT_EQ((*spark->tiles)[i]->width, 16);
    }
    EXPECT_EQ(spark->spr->blendMode, g2d::BlendMode::Add);
    EXPECT_EQ(static_cast<g2d::Bitmap*>(spark->spr)->tile->dx, -8);  // anchored at its centre
    EXPECT_EQ(dynamic_cast<g2d::Bitmap*>((*kf->layers)[2]->spr), nullptr);

    auto* ctx = new g2d::RenderContext();
    ctx->elapsedTime = 1.0 / 15;
    int ends = 0;
    kf->onAnimEnd = [&ends] { ends++; };
    bool sawSpark = false;
    for (int frame = 0; frame < 40; frame++) {
        ctx->frame++;
        kf->sync(ctx);
        sawSpark |= spark->spr->visible;
    }
    EXPECT_TRUE(sawSpark);
    EXPECT_EQ(ends, 1);
    EXPECT_DOUBLE_EQ(backdrop->alpha, 1);
    EXPECT_FALSE(spark->spr->visible);  // shown from frame 5 to 25 only
    gcore::Res::set_loader(nullptr);
}
