#pragma once
// The interface widgets over a real GL ES context: the sample pack as resources, its interface
// atlas as the interface library, the Latin fonts of the default family, a small "gui" sheet
// (text colours and the two-tone box colours), an empty catalogue, an input controller and a
// 64 x 64 scene whose pixels a test reads back. No root process: the pixel scale is 1 unless a
// test makes one.
#include <gtest/gtest.h>

#include "Assets.h"
#include "Boot.h"
#include "Lang.h"
#include "Main.h"
#include "Options.h"
#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g2d/Bitmap.h"
#include "g2d/SceneShot.h"
#include "g3d/impl/GlTestSupport.h"
#include "gcore/Res.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "mobile/FS.h"
#include "mobile/Res.h"
#include "pl/TouchController.h"
#include "src/DataFixture.h"
#include "tool/Controller.h"
#include "ui/ControlIcon.h"
#include "ui/Text.h"

namespace uitest {

// Colours of the test sheet: BR and GR stand out, "tc_" rows for every code the table reads.
inline const char* GUI_SHEET = R"([
  {"name": "gui", "columns": "id:Id v0:Float? color:Color?", "lines": [
    {"id": "tc_af", "color": 1}, {"id": "tc_ba", "color": 2}, {"id": "tc_bl", "color": 255},
    {"id": "tc_cc", "color": 4}, {"id": "tc_ce", "color": 5}, {"id": "tc_cl", "color": 6},
    {"id": "tc_co", "color": 7}, {"id": "tc_el", "color": 8}, {"id": "tc_fi", "color": 9},
    {"id": "tc_go", "color": 65280}, {"id": "tc_ht", "color": 11}, {"id": "tc_ic", "color": 12},
    {"id": "tc_le", "color": 13}, {"id": "tc_lo", "color": 14}, {"id": "tc_mi", "color": 15},
    {"id": "tc_mo", "color": 16}, {"id": "tc_pa", "color": 17}, {"id": "tc_pe", "color": 18},
    {"id": "tc_ra", "color": 19}, {"id": "tc_ro", "color": 20}, {"id": "tc_sh", "color": 21},
    {"id": "tc_st", "color": 22}, {"id": "tc_te", "color": 23}, {"id": "tc_to", "color": 24},
    {"id": "tc_we", "color": 25}, {"id": "tc_br", "color": 15887468}, {"id": "tc_ta", "color": 7120626},
    {"id": "tc_su", "color": 8180844},
    {"id": "co_colorBGDark", "color": 1054252}, {"id": "co_colorBGLight", "color": 2767984},
    {"id": "co_defaultOpacityBlue", "v0": 0.75}, {"id": "co_defaultOpacityBlack", "v0": 0.5}]}
])";

class UiTest : public gltest::SceneShot {
protected:
    void SetUp() override {
        SceneShot::SetUp();
        Assets::initStatics();
        Lang::initStatics();
        ui::Text::COLORS = nullptr;
        ui::ControlIcon::ALL = nullptr;
        Main::ME = nullptr;
        pl::TouchController::lastKnownControllerCount = 0;
        mobile::Res::initPak(mobile::FS::getResourcePath() + u"/res");
        fixture::loadDatabase(GUI_SHEET);
        Lang::t = new libs::data::GetText();
        Assets::initFont(u"latin", u"classic");
        Assets::ui = libs::gfx::slib::assets::Atlas::load(u"atlas/ui.atlas");
        Boot::ME = new Boot();
        Boot::ME->controller = new tool::Controller();
        shot();  // the scene goes live at its first frame: icons added later register at once
    }
    void TearDown() override {
        Assets::ui = nullptr;
        ui::Text::COLORS = nullptr;
        ui::ControlIcon::ALL = nullptr;
        Boot::ME = nullptr;
        Main::ME = nullptr;
        pl::TouchController::lastKnownControllerCount = 0;
        gcore::Res::set_loader(nullptr);
        Assets::initStatics();
        Lang::initStatics();
        GpuTest::TearDown();
    }
    // A root process holding options, at a pixel scale.
    void rootAt(rt::Float pixelScale) {
        Main::ME = new Main();
        Main::ME->options = new Options();
        Main::ME->pixelScale = pixelScale;
    }
    tool::Controller* ctrl() { return Boot::ME->controller; }

};

}  // namespace uitest
