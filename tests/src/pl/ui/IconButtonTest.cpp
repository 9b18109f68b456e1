// Icon buttons of the title screen: the tint or the fade follows the owner's condition, the
// control icon shows only with a game controller, and the touch area reaches a little past the
// image.
#include "pl/ui/IconButton.h"

#include <gtest/gtest.h>

#include "g2d/Interactive.h"
#include "g2d/Tile.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "pl/ui/FadingIconButton.h"
#include "src/DataFixture.h"
#include "src/pl/TouchScene.h"
#include "src/ui/UiFixture.h"

namespace {

// The root process's own frame (start-up screens, the stage follows the window) stays out of it.
struct SceneMain : Main {
    void update() override {}
    void onResize() override {}
    static SceneMain* make(g2d::Object* scene) {
        auto* m = new SceneMain();
        m->libs::Process::construct(nullptr);
        m->options = new Options();
        m->createRoot(scene);
        return m;
    }
};

class pl_ui_IconButton : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Main::ME = SceneMain::make(scene);
    }
    void TearDown() override {
        if (!Main::ME->isDisposed()) Main::ME->disposeImmediately();
        UiTest::TearDown();
    }
    // A white 16 x 16 button whose image covers 24..40 on both axes of the 64 x 64 scene.
    template <class B>
    B* button() {
        B* b = B::create(g2d::Tile::fromColor(0xFFFFFF, 16, 16), Main::ME->root);
        b->initVisuals(0xFFFFFF, std::nullopt, std::nullopt, 1, 40, 24);
        return b;
    }
    // Frames of the main process's tweener (60 a second).
    static void frames(int n) {
        for (int i = 0; i < n; i++) Main::ME->tw->update(1);
    }
    bool connected = true;
};

TEST_F(pl_ui_IconButton, TintFollowsTheConditionOnEachUpdate) {
    auto* b = button<pl::ui::IconButton>();
    EXPECT_DOUBLE_EQ(b->get_x(), 32);  // image centre: (40 - 16) + half the image
    EXPECT_DOUBLE_EQ(b->get_y(), 32);
    b->initButton(std::nullopt, nullptr, [this] { return connected; });
    gltest::expectNear(gltest::at(shot(), 32, 32), {255, 255, 255, 255}, "initial tint is the one given");
    EXPECT_LT(gltest::at(shot(), 22, 32).r, 10) << "nothing left of the image";

    connected = false;
    b->update();
    gcore::Pixels* p = shot();
    gltest::expectNear(gltest::at(p, 25, 25), {255, 0, 0, 255}, "red while the service is out of reach");
    gltest::expectNear(gltest::at(p, 38, 38), {255, 0, 0, 255}, "the whole image");

    connected = true;
    b->update();
    gltest::expectNear(gltest::at(shot(), 32, 32), {0, 0, 5, 255}, "the GUI colour tc_ce when back");
}

TEST_F(pl_ui_IconButton, FadingButtonFadesOutToInvisibleAndBackIn) {
    auto* b = button<pl::ui::FadingIconButton>();
    b->initButton(std::nullopt, nullptr, [this] { return connected; });
    EXPECT_DOUBLE_EQ(b->alpha, 1);
    EXPECT_TRUE(b->visible);

    connected = false;
    b->update();
    frames(7);
    EXPECT_GT(b->alpha, 0.05);
    EXPECT_LT(b->alpha, 0.95);
    EXPECT_TRUE(b->visible) << "still fading";
    frames(9);  // 250 ms in all, and the frame where the tween ends
    EXPECT_NEAR(b->alpha, 0, 1e-9);
    EXPECT_FALSE(b->visible);
    gltest::expectNear(gltest::at(shot(), 32, 32), {0, 0, 0, 0}, "nothing drawn once faded out");

    connected = true;
    b->update();
    frames(1);
    EXPECT_TRUE(b->visible) << "shown as the fade starts";
    frames(15);
    EXPECT_NEAR(b->alpha, 1, 1e-9);
    gltest::expectNear(gltest::at(shot(), 32, 32), {255, 255, 255, 255}, "the tint is not changed");
}

TEST_F(pl_ui_IconButton, ANewFadeCancelsTheRunningOneAndTakesTheRemainingTime) {
    auto* b = button<pl::ui::FadingIconButton>();
    b->initButton(std::nullopt, nullptr, [this] { return connected; });
    connected = false;
    b->update();
    frames(6);
    rt::Float reached = b->alpha;
    ASSERT_GT(reached, 0.05);
    ASSERT_LT(reached, 0.95);
    libs::misc::Tween* out = b->fadeTween;
    connected = true;
    b->update();
    EXPECT_TRUE(out->done) << "the fade out is over";
    EXPECT_NE(b->fadeTween, out);
    frames(1);
    EXPECT_GE(b->alpha, reached) << "starts from where the last one stopped";
    // (1 - reached) × 250 ms, in 60ths of a second, rounded up.
    int left = static_cast<int>(std::ceil((1 - reached) * 15)) + 1;
    frames(left);
    EXPECT_NEAR(b->alpha, 1, 1e-9);
    EXPECT_TRUE(b->visible) << "the hiding at the end of the cancelled fade never runs";
}

TEST_F(pl_ui_IconButton, ControlIconShowsBesideAVisibleButtonOnlyWithAController) {
    auto* b = button<pl::ui::IconButton>();
    b->initButton(20);
    ASSERT_NE(b->ctrlIcon, nullptr);
    EXPECT_EQ(b->ctrlIcon->parent, b->parent);
    EXPECT_DOUBLE_EQ(b->ctrlIcon->get_x(), 32 - 16 * 0.65);
    EXPECT_DOUBLE_EQ(b->ctrlIcon->get_y(), 32);
    EXPECT_DOUBLE_EQ(b->ctrlIcon->get_scaleX(), 0.75);
    EXPECT_FALSE(b->ctrlIcon->visible);

    pl::TouchController::lastKnownControllerCount = 1;
    b->update();
    EXPECT_TRUE(b->ctrlIcon->visible);
    b->setVisible(false);
    EXPECT_FALSE(b->ctrlIcon->visible);
    b->setVisible(true);
    EXPECT_TRUE(b->ctrlIcon->visible);
    pl::TouchController::lastKnownControllerCount = 0;
    b->update();
    EXPECT_FALSE(b->ctrlIcon->visible);

    ui::ControlIcon* icon = b->ctrlIcon;
    b->remove();
    EXPECT_EQ(icon->parent, nullptr) << "removing the button takes its icon";
    EXPECT_EQ(b->ctrlIcon, nullptr);
}

// Real finger events on an 800 x 600 window: the area is 1.2 times a 100 x 50 image.
TEST(pl_ui_IconButtonTouch, TouchesUpToATenthOutsideTheImageRelease) {
    fixture::TouchScene f;
    fixture::loadDatabase(R"([{"name": "gui", "columns": "id:Id color:Color?", "lines": [{"id": "tc_ce", "color": 1}]}])");
    auto* b = pl::ui::IconButton::create(g2d::Tile::fromColor(0xFFFFFF, 100, 50), f.scene);
    b->initVisuals(0xFFFFFF, std::nullopt, std::nullopt, 1, 400, 300);  // image 300..400 x 300..350, area 290..410 x 295..355
    int releases = 0;
    b->initButton(std::nullopt, [&](gcore::Event*) { releases++; });
    struct Case { float x, y; int want; };
    for (Case c : {Case{350, 325, 1}, Case{292, 325, 1}, Case{408, 353, 1}, Case{350, 297, 1}, Case{287, 325, 0},
                   Case{350, 358, 0}, Case{413, 325, 0}}) {
        releases = 0;
        f.down(c.x, c.y);
        f.up(c.x, c.y);
        f.frame();
        EXPECT_EQ(releases, c.want) << c.x << "," << c.y;
    }
}

}  // namespace
