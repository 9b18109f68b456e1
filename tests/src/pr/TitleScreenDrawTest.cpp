// The title screen's menu as drawn on the GL ES context: the gold cursor left of the current
// entry, the entry's text, and both fading out in the exit sequence. The background and the logo
// are hidden so that only the menu draws; the display root is moved so that the current entry lands in the
// 64 x 64 target.
#include <gtest/gtest.h>

#include <string>

#include "AssetsLibManager.h"
#include "Boot.h"
#include "g2d/col/Point.h"
#include "libs/gfx/slib/HSprite.h"
#include "mobile/Cloud.h"
#include "mobile/Social.h"
#include "pl/CloudSave.h"
#include "pr/TitleScreen.h"
#include "src/pr/TitleBgFixture.h"
#include "ui/Text.h"

namespace {

class TitleScreenDraw : public titlebg::TitleBgTest {
protected:
    void SetUp() override {
        TitleBgTest::SetUp();
        std::string s = uitest::screenSheet();
        const std::string last = R"({"id": "op_paddingBot", "v0": 12})";
        s.replace(s.find(last), last.size(),
                  last + R"(, {"id": "ts_panValue", "v0": 16}, {"id": "ts_offsetMenuX", "v0": 6},)"
                         R"( {"id": "ts_offsetMenuY", "v0": 8}, {"id": "ts_paddingLogoMenu", "v0": 12},)"
                         R"( {"id": "ts_spacingVert", "v0": 4}, {"id": "co_blinkCursorSpeed", "v0": 1.2})");
        fixture::loadDatabase(s.c_str());
        Assets::lib = new AssetsLibManager();
    }
    void TearDown() override {
        if (pr::TitleScreen::ME && !pr::TitleScreen::ME->isDisposed()) pr::TitleScreen::ME->disposeImmediately();
        pr::TitleScreen::ME = nullptr;
        pr::TitleScreen::loading = nullptr;
        pl::CloudSave::onSyncChanged = nullptr;
        mobile::Social::reset();
        mobile::Cloud::reset();
        Assets::lib = nullptr;
        TitleBgTest::TearDown();
    }
    // Gold as the cursor draws it, at 0.6 to 1 of its strength over black.
    static bool gold(gltest::Rgba c) { return c.r > 130 && c.g > 100 && c.b < 60 && c.r > c.b + 80; }
    // Light grey to white as the entries' texts draw.
    static bool light(gltest::Rgba c) { return c.r > 150 && c.g > 150 && c.b > 150; }
    template <class F>
    static bool anyIn(gcore::Pixels* p, rt::Int x0, rt::Int y0, rt::Int x1, rt::Int y1, F f) {
        for (rt::Int y = y0; y < y1; y++)
            for (rt::Int x = x0; x < x1; x++)
                if (f(gltest::at(p, x, y))) return true;
        return false;
    }
};

}  // namespace

TEST_F(TitleScreenDraw, TheCursorAndTheCurrentEntryDrawAndFadeInTheExitSequence) {
    pr::TitleScreen* t = pr::TitleScreen::create();
    t->wrapper->set_visible(false);
    t->logo->alpha = 0;  // gold too: kept in the layout, not drawn
    frames(1);
    // The current entry's top-left corner to (24, 24) of the target.
    ui::Text* cur = t->menuItems->get(0)->t;
    g2d::col::Point* g = Main::ME->localToGlobal(cur);
    Main::ME->root->set_x(24 - g->x);
    Main::ME->root->set_y(24 - g->y);
    gcore::Pixels* before = shot();
    // The cursor spans 9 pixels wide from 5 left of the text; the text runs right of x 24. The
    // capture is read in both row orders: only the columns matter here.
    auto cursorShows = [&](gcore::Pixels* p) {
        return anyIn(p, 18, 0, 24, 64, [](gltest::Rgba c) { return gold(c); });
    };
    auto textShows = [&](gcore::Pixels* p) {
        return anyIn(p, 25, 0, 64, 64, [](gltest::Rgba c) { return light(c); });
    };
    EXPECT_TRUE(cursorShows(before));
    EXPECT_TRUE(textShows(before));
    EXPECT_FALSE(anyIn(before, 0, 0, 16, 64, [](gltest::Rgba c) { return gold(c) || light(c); }))
        << "nothing left of the cursor";

    t->close([] {});
    frames(40);  // past the 600 ms fades
    gcore::Pixels* after = shot();
    EXPECT_FALSE(cursorShows(after));
    EXPECT_FALSE(textShows(after));
}
