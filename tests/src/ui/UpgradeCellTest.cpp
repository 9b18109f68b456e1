// The cell picture: its sprites in drawing order, the breathing that keeps each sprite's area,
// the nuclei circling the centre, the top-left placement, blending, and the end of the animation
// when the picture leaves the scene.
#include "ui/UpgradeCell.h"

#include <gtest/gtest.h>

#include <cmath>

#include "g2d/BlendMode.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "src/ui/ScreenFixture.h"

namespace {

class ui_UpgradeCell : public uitest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Assets::fx = libs::gfx::slib::assets::Atlas::load(u"atlas/fxCommon.atlas");
    }
    void TearDown() override {
        Assets::fx = nullptr;
        ScreenTest::TearDown();
    }
};

}  // namespace

TEST_F(ui_UpgradeCell, SpritesBreatheWithAConstantAreaAndTheNucleiCircle) {
    ui::UpgradeCell* cell = ui::UpgradeCell::create(Main::ME, true, 1.5, 0x123456);
    scene->addChild(cell);
    ASSERT_EQ(cell->children->length(), 7);
    for (rt::Int i = 0; i < 4; i++) {
        EXPECT_EQ(cell->children->get(i), cell->outers->get(i));
    }
    EXPECT_EQ(cell->children->get(4), cell->cores->get(0));
    EXPECT_EQ(cell->children->get(5), cell->cores->get(1));
    EXPECT_EQ(cell->children->get(6), cell->coreLight);
    EXPECT_DOUBLE_EQ(cell->cores->get(0)->alpha, 0.4);
    EXPECT_DOUBLE_EQ(cell->cores->get(1)->alpha, 0.7);
    EXPECT_NEAR(cell->outers->get(0)->color->x, 0x12 / 255.0, 1e-9) << "the blob's colour";
    EXPECT_GE(cell->id, 0);
    EXPECT_LE(cell->id, 998);

    frames(30);
    rt::Float t = cell->proc->ftime;
    ASSERT_GT(t, 0);
    for (rt::Int i = 0; i < 4; i++) {
        auto* o = cell->outers->get(i);
        EXPECT_NEAR(o->get_scaleX(), 1.5 + 0.1 * std::cos(0.5 * i + cell->id + 0.1 * t), 1e-9) << i;
        EXPECT_NEAR(o->get_scaleX() * o->get_scaleY(), 2.25, 1e-9) << i;
        EXPECT_EQ(o->get_x(), 0);
    }
    for (rt::Int i = 0; i < 2; i++) {
        auto* c = cell->cores->get(i);
        EXPECT_NEAR(c->get_x(), std::cos(0.03 * t + 2 * i), 1e-9) << i;
        EXPECT_NEAR(c->get_y(), std::sin(0.03 * t + 2 * i), 1e-9) << i;
        EXPECT_NEAR(c->get_scaleX() * c->get_scaleY(), 2.25, 1e-9) << i;
    }

    // Another phase breathes out of step.
    ui::UpgradeCell* other = ui::UpgradeCell::create(Main::ME, true, 1.5);
    other->id = (cell->id + 500) % 999;
    other->update();
    cell->update();
    EXPECT_NE(other->outers->get(0)->get_scaleX(), cell->outers->get(0)->get_scaleX());
}

TEST_F(ui_UpgradeCell, NotCentredItSitsAroundHalfItsRadius) {
    ui::UpgradeCell* cell = ui::UpgradeCell::create(Main::ME, false);
    scene->addChild(cell);
    rt::Int b = cell->radius >> 1;
    ASSERT_GT(b, 0);
    frames(5);
    EXPECT_EQ(cell->coreLight->get_x(), b);
    EXPECT_EQ(cell->coreLight->get_y(), b);
    for (auto* o : *cell->outers) {
        EXPECT_EQ(o->get_y(), b);
    }
    for (auto* c : *cell->cores) {
        EXPECT_NEAR(std::hypot(c->get_x() - b, c->get_y() - b), 1, 1e-9);
    }
}

TEST_F(ui_UpgradeCell, BlendModeSpareTheLightAndLeavingTheSceneEndsTheAnimation) {
    ui::UpgradeCell* cell = ui::UpgradeCell::create(Main::ME);
    scene->addChild(cell);
    cell->setBlendMode(g2d::BlendMode::Add);
    for (auto* o : *cell->outers) {
        EXPECT_EQ(o->blendMode, g2d::BlendMode::Add);
    }
    cell->setBlendMode(g2d::BlendMode::Alpha);
    for (auto* c : *cell->cores) {
        EXPECT_EQ(c->blendMode, g2d::BlendMode::Alpha);
    }
    EXPECT_EQ(cell->coreLight->blendMode, g2d::BlendMode::Add);

    libs::Process* proc = cell->proc;
    auto* blob = cell->outers->get(0);
    cell->remove();
    frames(1);
    EXPECT_TRUE(proc->isDisposed());
    EXPECT_EQ(cell->proc, nullptr);
    rt::Float sx = blob->get_scaleX();
    scene->addChild(cell);
    frames(10);
    EXPECT_EQ(blob->get_scaleX(), sx) << "back in the scene it stays still";
}
