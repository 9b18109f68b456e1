#include <gtest/gtest.h>

#include <unistd.h>

#include "g2d/Bitmap.h"
#include "g2d/Drawable.h"
#include "g2d/Tile.h"
#include "g3d/Vector.h"
#include "g3d/mat/DepthBuffer.h"
#include "g3d/pass/Blur.h"
#include "light/Background.h"
#include "light/DarknessRemover.h"
#include "light/DepthMap.h"
#include "light/PointLight.h"
#include "light/Scatterer.h"
#include "light/Water.h"
#include "g2d/col/Point.h"
#include "shader/SSReflection.h"
#include "g3d/mat/Texture.h"
#include "light/TopFx.h"
#include "light/Visibility.h"
#include "gsl/Shader.h"
#include "gsl/SharedShader.h"
#include "rt/File.h"
#include "shader/Base2d.h"
#include "src/light/LitFixture.h"

using namespace light::test;
using light::LightedLayers;

namespace {

// Makes a drawable glow white.
class Glowing : public gsl::Shader {
public:
    Glowing() {
        shader = new gsl::SharedShader(u"var glowColor : Vec3;\nfunction fragment() : Void {\n\tglowColor = vec3(1, 1, 1);\n}\n",
                                       u"test.Glowing");
        priority = 20;
        updateConstantsFinal(nullptr);
    }
    void updateConstants(gsl::Globals* globals) override {
        constBits = 0;
        updateConstantsFinal(globals);
    }
};

}  // namespace

class light_LightedLayersGpu : public LitScene {
protected:
    // The files a capture of the next frame writes (the frame after it writes none), in name
    // order; the files are removed.
    rt::Array<rt::String>* captureOneFrame() {
        char dir[] = "/tmp/vv_capture_XXXXXX";
        EXPECT_NE(mkdtemp(dir), nullptr);
        char old[4096];
        EXPECT_NE(getcwd(old, sizeof old), nullptr);
        EXPECT_EQ(chdir(dir), 0);
        lit->captureFrameRTs = true;
        shot();
        shot();  // a request holds for one frame only
        EXPECT_EQ(chdir(old), 0);
        EXPECT_EQ(lit->captureCount, 0) << "the next frame captured nothing";
        EXPECT_FALSE(lit->captureFrameRTs);
        rt::String folder = rt::String::fromUtf8(dir) + u"/capture";
        rt::Array<rt::String>* files = rt::File::readDirectory(folder);
        for (rt::Int i = 0; i < files->length(); i++) rt::File::deleteFile(folder + u"/" + (*files)[i]);
        rt::File::deleteDirectory(folder);
        rt::File::deleteDirectory(rt::String::fromUtf8(dir));
        return files;
    }
    void expectFiles(rt::Array<rt::String>* files, std::initializer_list<const char*> expected) {
        ASSERT_EQ(files->length(), static_cast<rt::Int>(expected.size()));
        rt::Int i = 0;
        for (const char* e : expected) EXPECT_EQ(std::string_view((*files)[i++].utf8()), e);
    }
};

TEST_F(light_LightedLayersGpu, APointLightLightsWhatItReachesAndNothingElse) {
    square(0x808080, 0, 0, 64, 1);
    gcore::Pixels* before = shot();
    int ambient = luma(px(before, 20, 20));
    // Lit by the ambient alone, the whole square is one colour.
    for (auto [x, y] : {std::pair{5, 5}, {60, 60}, {20, 44}, {44, 20}}) EXPECT_NEAR(luma(px(before, x, y)), ambient, 1);

    auto* l = light::PointLight::create();
    lit->addChildAt(l, 2);
    l->setPosition(14, 14);
    l->set_range(20);
    l->setColor(0xFFFFFF);
    gcore::Pixels* after = shot();
    EXPECT_GT(luma(px(after, 14, 14)), ambient + 20) << "at the light";
    EXPECT_GT(luma(px(after, 14, 14)), luma(px(after, 22, 14))) << "the light fades with distance";
    EXPECT_GT(luma(px(after, 22, 14)), ambient);
    EXPECT_NEAR(luma(px(after, 22, 14)), luma(px(after, 14, 22)), 1) << "evenly on every side";
    // Beyond the range (17.5 pixels in the plane of the square), on every side: the light is
    // where it was put, not mirrored.
    for (auto [x, y] : {std::pair{44, 44}, {14, 44}, {44, 14}, {14, 34}})
        EXPECT_NEAR(luma(px(after, x, y)), ambient, 1) << x << "," << y;
}

TEST_F(light_LightedLayersGpu, AWallCastsAShadowBehindIt) {
    square(0x808080, 0, 0, 64, 1);
    int ambient = luma(px(shot(), 40, 40));
    auto* l = light::PointLight::create();
    lit->addChildAt(l, 2);
    l->setPosition(24, 32);
    l->set_range(30);
    l->setColor(0xFFFFFF);
    lit->lightVisibility->addStaticWall(30, 0, 30, 64);
    gcore::Pixels* p = shot();
    // Twelve pixels from the light on both sides: the side behind the wall stays dark.
    EXPECT_NEAR(luma(px(p, 36, 32)), ambient, 1) << "behind the wall";
    EXPECT_GT(luma(px(p, 12, 32)), ambient + 5) << "same distance, in the open";
    EXPECT_GT(luma(px(p, 24, 44)), ambient + 5) << "same distance, along the wall";
}

TEST_F(light_LightedLayersGpu, TargetsCoverTheViewWithAMarginAndOnlyGrow) {
    square(0x808080, 0, 0, 64, 1);
    shot();
    EXPECT_EQ(lit->maxWid, 66);
    EXPECT_EQ(lit->maxHei, 66);
    ASSERT_NE(lit->depthBuffer, nullptr);
    EXPECT_EQ(lit->depthBuffer->width, 66);
    EXPECT_EQ(lit->depthBuffer->height, 66);
    EXPECT_FALSE(lit->depthBuffer->isDisposed());

    shot(new g3d::mat::Texture(96, 80, {g3d::mat::TextureFlags::Target}));
    EXPECT_EQ(lit->maxWid, 98);
    EXPECT_EQ(lit->maxHei, 82);
    g3d::mat::DepthBuffer* grown = lit->depthBuffer;
    EXPECT_EQ(grown->width, 98);
    shot(new g3d::mat::Texture(32, 32, {g3d::mat::TextureFlags::Target}));
    EXPECT_EQ(lit->maxWid, 98) << "a smaller view keeps the targets";
    EXPECT_EQ(lit->maxHei, 82);
    EXPECT_EQ(lit->depthBuffer, grown) << "nor does it replace the depth buffer";

    // Drawn at twice the size, the container renders its units at the view's size: the
    // targets' scale never goes above minScale (1).
    lit->set_scaleX(2);
    lit->set_scaleY(2);
    shot();
    EXPECT_EQ(lit->maxWid, 98);
    // Drawn at half the size, it covers twice the units.
    lit->set_scaleX(0.5);
    lit->set_scaleY(0.5);
    shot();
    EXPECT_EQ(lit->maxWid, 130);
}

TEST_F(light_LightedLayersGpu, ACaptureWritesEveryStageOfOneFrameInOrder) {
    square(0x808080, 0, 0, 64, 1);
    // The light accumulation is a float target: its number is taken, but it is not written.
    expectFiles(captureOneFrame(),
                {"00_unlit.png", "01_opaqueGlow.png", "02_normals.png", "03_depth.png", "05_splatters.png",
                 "06_lightCombined.png", "07_output_darkness.png", "08_alpha_output.png", "09_glow_blurred.png",
                 "10_topfx_output.png", "11_displace.png", "12_glow.png", "13_lscatocc.png", "14_final.png"});
}

TEST_F(light_LightedLayersGpu, EveryOptionalStageRunsInItsPlace) {
    lit = LightedLayers::create(level, true);
    scene->removeChildren();
    scene->addChild(lit);
    lit->hasReflectBg = true;
    lit->reflectFarY = 10;
    lit->reflectNearY = 40;
    lit->reflectedDefaultY = 30;
    lit->lightningPos = new g2d::col::Point(10, 10);
    lit->lightningAmount = 0.5;
    lit->flipX = true;
    lit->set_blur(1);
    level->darkness = true;
    auto* bg = light::Background::create();
    lit->addChildAt(bg, 0);
    square(0x202040, 0, 0, 64, 0, true, g2d::BlendMode::None, bg);
    square(0x808080, 0, 32, 64, 1);
    auto* water = light::Water::create();
    lit->addChildAt(water, 16);
    water->shader->normal__ = g3d::mat::Texture::fromColor(0x8080FF);
    auto* surface = new g2d::Bitmap(g2d::Tile::fromColor(0x3060A0, 64, 16));
    surface->setPosition(0, 40);
    surface->addShader(water->shader);
    water->addChild(surface);
    for (rt::Float sx : {16.0, 48.0}) {
        auto* sc = light::Scatterer::create();
        lit->addChildAt(sc, 5);
        sc->setPosition(sx, 8);
        square(0xFFFFE0, 0, 0, 4, 0, true, g2d::BlendMode::Alpha, sc);
    }
    expectFiles(captureOneFrame(),
                {"00_water_reflect_sourceBG.png", "01_unlit.png", "02_opaqueGlow.png", "03_normals.png", "04_depth.png",
                 "05_rim_output.png", "07_splatters.png", "08_lightCombined.png", "09_darkness.png",
                 "10_output_darkness.png", "11_alpha_output.png", "12_glow_blurred.png",
                 "13_water_reflect_sourceDepth.png", "14_water_reflect_result.png", "15_topfx_output.png",
                 "16_displace.png", "17_glow.png", "18_lscatocc.png", "19_scatter_source.png",
                 "20_scatter_processed.png", "21_scatter_combined.png", "22_scatter_source.png",
                 "23_scatter_processed.png", "24_scatter_combined.png", "25_final.png"});
}

TEST_F(light_LightedLayersGpu, TheDrawFilterGivesEachPassItsShareOfTheSubtree) {
    auto* bg = light::Background::create();
    lit->addChildAt(bg, 0);
    shot();  // a draw gives the container its context and base shader
    auto* b = static_cast<shader::Base2d*>(scene->ctx->baseShader);
    using F = light::BlendFilter;
    using M = g2d::BlendMode;
    struct Case {
        F filter;
        M mode;
        bool inBackground;
        bool draws;
    };
    const Case cases[] = {
        {F::OnlyBg, M::None, true, true},      {F::OnlyBg, M::None, false, false},
        {F::OnlyBg, M::Alpha, true, false},    {F::OnlyOpaque, M::None, false, true},
        {F::OnlyOpaque, M::None, true, false}, {F::OnlyOpaque, M::Alpha, false, false},
        {F::OnlyTransp, M::Alpha, true, true}, {F::OnlyTransp, M::Add, false, true},
        {F::OnlyTransp, M::None, false, false}, {F::All, M::None, true, true},
    };
    auto* d = new g2d::Drawable();
    for (const Case& c : cases) {
        lit->blendFilter = c.filter;
        lit->drawingBackground = c.inBackground;
        d->blendMode = c.mode;
        EXPECT_EQ(lit->onBeginDraw(d), c.draws) << static_cast<int>(c.filter) << " " << static_cast<int>(c.mode);
    }
    // What draws learns its depths; only alpha-blended drawables occlude the displacement.
    auto* known = new g2d::Drawable();
    lit->addChildAt(known, 18);
    lit->sync(scene->ctx);
    lit->blendFilter = F::All;
    for (auto [mode, occ] : {std::pair{M::Alpha, 1.0}, {M::Add, 0.0}, {M::None, 0.0}}) {
        known->blendMode = mode;
        ASSERT_TRUE(lit->onBeginDraw(known));
        EXPECT_EQ(b->displaceOcc__, occ);
    }
    EXPECT_DOUBLE_EQ(b->depthValue__, 1.0 / 19);
    EXPECT_DOUBLE_EQ(b->zValue__, lit->depthMap->getObjectDepth(known));
    EXPECT_GT(b->zValue__, 0);
}

TEST_F(light_LightedLayersGpu, ChildChangesRebuildTheDepthMapOnceAtTheNextSync) {
    auto* a = g2d::Object::create();
    auto* b = g2d::Object::create();
    lit->addChildAt(a, 3);
    lit->addChildAt(b, 3);
    for (auto change : {+[](LightedLayers* l, g2d::Object* o) { l->under(o); },
                        +[](LightedLayers* l, g2d::Object* o) { l->over(o); },
                        +[](LightedLayers* l, g2d::Object* o) { l->contentChanged(o); },
                        +[](LightedLayers* l, g2d::Object* o) { g2d::Object::create(o)->set_visible(false); }}) {
        lit->sync(scene->ctx);
        ASSERT_FALSE(lit->needRebuildDepthMap);
        change(lit, b);
        EXPECT_TRUE(lit->needRebuildDepthMap);
        lit->sync(scene->ctx);
        EXPECT_FALSE(lit->needRebuildDepthMap);
    }
    // A child added now gets its depth at the next sync, not before.
    auto* late = g2d::Object::create();
    lit->addChildAt(late, 18);
    EXPECT_EQ(lit->depthMap->getLayerDepth(late), 0);
    lit->sync(scene->ctx);
    EXPECT_DOUBLE_EQ(lit->depthMap->getLayerDepth(late), 1.0 / 19);
    EXPECT_EQ(late->parentContainer, lit);
}

TEST_F(light_LightedLayersGpu, SetBlurMakesAWholeViewBlurCappedAtForty) {
    struct Case {
        rt::Int level;
        bool blur;
        double radius;
    };
    for (Case c : {Case{0, false, 0}, Case{-2, false, 0}, Case{1, true, 8}, Case{3, true, 24}, Case{5, true, 40},
                   Case{9, true, 40}}) {
        lit->set_blur(c.level);
        EXPECT_EQ(lit->blur, c.level);
        ASSERT_EQ(lit->postBlurPass != nullptr, c.blur) << c.level;
        if (!c.blur) continue;
        EXPECT_DOUBLE_EQ(lit->postBlurPass->radius, c.radius);
        EXPECT_DOUBLE_EQ(lit->postBlurPass->gain, 1.0);
        EXPECT_DOUBLE_EQ(lit->postBlurPass->linear, 0.3);
    }
}

TEST_F(light_LightedLayersGpu, BlendedObjectsDrawUnlitAndTheLitPictureReplacesWhatIsBelow) {
    // Under the container, in the scene: covered by the opaque lit picture.
    auto* below = new g2d::Bitmap(g2d::Tile::fromColor(0x00FF00, 64, 64));
    scene->addChildAt(below, 0);
    scene->over(lit);
    square(0x808080, 0, 0, 64, 1);
    square(0xFF0000, 8, 8, 8, 4, true, g2d::BlendMode::Alpha);
    // An unblended drawable of a top effect never draws; a blended one draws on top.
    auto* top = light::TopFx::create();
    lit->addChildAt(top, 16);
    square(0x0000FF, 40, 40, 8, 0, true, g2d::BlendMode::None, top);
    square(0xFFFFFF, 40, 8, 8, 0, true, g2d::BlendMode::Alpha, top);
    gcore::Pixels* p = shot();
    gltest::expectNear(px(p, 12, 12), {255, 0, 0, 255}, "blended square, unlit");
    gltest::expectNear(px(p, 44, 12), {255, 255, 255, 255}, "top effect");
    int ambient = luma(px(p, 30, 30));
    EXPECT_LT(ambient, 128) << "the grey is lit by the ambient only";
    EXPECT_NEAR(luma(px(p, 44, 44)), ambient, 1) << "an unblended top effect is never drawn";
    EXPECT_EQ(px(p, 30, 30).g, px(p, 30, 30).r) << "nothing of the green below shows";
}

TEST_F(light_LightedLayersGpu, DarknessIsLiftedOnlyWhereDarknessRemoversDraw) {
    square(0xC0C0C0, 0, 0, 64, 1, true);
    auto* remover = light::DarknessRemover::create();
    lit->addChildAt(remover, 16);
    square(0xFFFFFF, 0, 0, 32, 0, true, g2d::BlendMode::Alpha, remover);
    square(0x0000FF, 32, 32, 32, 0, true, g2d::BlendMode::None, remover);  // never drawn
    gcore::Pixels* p = shot();
    // Without darkness the remover draws nowhere: the self-lit grey shows everywhere.
    for (auto [x, y] : {std::pair{10, 10}, {50, 50}, {50, 10}}) gltest::expectNear(px(p, x, y), {192, 192, 192, 255}, "no darkness");

    level->darkness = true;
    p = shot();
    gltest::expectNear(px(p, 10, 10), {192, 192, 192, 255}, "under the remover");
    Rgba dark = px(p, 50, 10);
    EXPECT_LT(luma(dark), 150) << "elsewhere the picture darkens";
    EXPECT_GT(dark.r, dark.g) << "towards the darkness colour";
    Rgba blueCorner = px(p, 50, 50);
    EXPECT_LT(blueCorner.b, 200) << "the unblended drawable of the remover lifted nothing";
}

TEST_F(light_LightedLayersGpu, PostProcessingRunsOnlyForAnEffectThatIsOn) {
    square(0x808080, 0, 0, 64, 1, true);
    square(0xFF0000, 0, 0, 16, 2, true);
    gcore::Pixels* plain = shot();
    gltest::expectNear(px(plain, 8, 8), {255, 0, 0, 255}, "left");
    gltest::expectNear(px(plain, 56, 8), {128, 128, 128, 255}, "right");
    // Zero amounts and no flip leave the displaced picture as it is.
    lit->chromaticAberration = 0.000001;
    lit->vignetteAmount = 0;
    gcore::Pixels* same = shot();
    for (rt::Int y = 0; y < 64; y += 7)
        for (rt::Int x = 0; x < 64; x += 7) gltest::expectNear(px(same, x, y), px(plain, x, y), "no effect");

    lit->flipX = true;
    gcore::Pixels* flipped = shot();
    // The picture mirrors over the whole target, one unit of margin on each side.
    for (rt::Int y = 0; y < 64; y += 5)
        for (rt::Int x = 0; x < 64; x += 5)
            gltest::expectNear(px(flipped, x, y), px(plain, 63 - x, y), "mirrored");
}

TEST_F(light_LightedLayersGpu, TheGlowOfAFrameDoesNotOutliveIt) {
    auto* b = square(0x404040, 24, 24, 16, 1, true);
    gcore::Pixels* plain = shot();
    auto* glow = new Glowing();
    b->addShader(glow);
    gcore::Pixels* glowing = shot();
    EXPECT_GT(luma(px(glowing, 22, 32)), luma(px(plain, 22, 32)) + 10) << "a halo around the square";
    // Frames with the same content give the same picture: the glow does not build up.
    gcore::Pixels* again = shot();
    gltest::expectNear(px(again, 22, 32), px(glowing, 22, 32), "the halo of the next frame");
    b->removeShader(glow);
    gcore::Pixels* after = shot();
    for (auto [x, y] : {std::pair{22, 32}, {20, 20}, {32, 42}, {32, 32}})
        gltest::expectNear(px(after, x, y), px(plain, x, y), "glow gone");
}

TEST_F(light_LightedLayersGpu, AFadedContainerFadesItsPictureAndNothingDrawnAfterIt) {
    square(0xFFFFFF, 0, 0, 64, 1, true);
    lit->alpha = 0.5;
    // Drawn after the container, in the scene.
    auto* after = new g2d::Bitmap(g2d::Tile::fromColor(0xFF0000, 8, 8));
    scene->addChildAt(after, 1);
    gcore::Pixels* p = shot();
    gltest::expectNear(px(p, 4, 4), {255, 0, 0, 255}, "the sibling keeps its own alpha");
    // The picture replaces what is below (blend None), its colour scaled by nothing: alpha halves.
    EXPECT_NEAR(px(p, 32, 32).a, 128, 1);
}

TEST_F(light_LightedLayersGpu, EachScattererAddsRaysFromItsOwnPosition) {
    square(0x202020, 0, 0, 64, 1, true);
    auto scatterer = [this](rt::Float x) {
        auto* sc = light::Scatterer::create();
        lit->addChildAt(sc, 5);
        sc->setPosition(x, 16);
        sc->exposure = 0.5;
        square(0xFFFFFF, -2, -2, 4, 0, true, g2d::BlendMode::Alpha, sc);
        return sc;
    };
    gcore::Pixels* none = shot();
    scatterer(16);
    gcore::Pixels* one = shot();
    scatterer(48);
    gcore::Pixels* two = shot();
    // Below each source the rays brighten the dark grey; the second adds only around itself.
    EXPECT_GT(luma(px(one, 16, 30)), luma(px(none, 16, 30)) + 5);
    EXPECT_NEAR(luma(px(one, 48, 30)), luma(px(none, 48, 30)), 2);
    EXPECT_GT(luma(px(two, 48, 30)), luma(px(one, 48, 30)) + 5);
    EXPECT_NEAR(luma(px(two, 16, 30)), luma(px(one, 16, 30)), 3);
}
