// Control icons with pads of each family plugged in (SDL virtual controllers of a chosen name):
// the family's own pictures where the interface library has them, else the drawn round button
// with "?" or a direction word.
#include <gtest/gtest.h>

#include <SDL.h>

#include "Assets.h"
#include "Boot.h"
#include "Lang.h"
#include "g2d/Bitmap.h"
#include "g2d/Tile.h"
#include "gcore/Res.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "mobile/FS.h"
#include "mobile/Res.h"
#include "src/DataFixture.h"
#include "src/tool/ControllerRig.h"
#include "src/ui/UiFixture.h"
#include "ui/ControlIcon.h"
#include "ui/Text.h"

namespace {

struct NamedPad {
    SDL_Joystick* joy = nullptr;
    explicit NamedPad(const char* name) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = gcore::Pad::AXIS_COUNT;
        desc.nbuttons = gcore::Pad::BUTTON_COUNT;
        desc.name = name;
        joy = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&desc));
    }
    ~NamedPad() {
        SDL_JoystickID id = SDL_JoystickInstanceID(joy);
        for (int i = 0; i < SDL_NumJoysticks(); i++) {
            if (SDL_JoystickGetDeviceInstanceID(i) != id) continue;
            SDL_JoystickClose(joy);
            SDL_JoystickDetachVirtual(i);
            return;
        }
    }
};

class ui_ControlIconFamily : public testing::Test {
protected:
    void TearDown() override {
        Boot::ME = nullptr;
        Assets::ui = nullptr;
        ui::Text::COLORS = nullptr;
        ui::ControlIcon::ALL = nullptr;
        gcore::Res::set_loader(nullptr);
        Assets::initStatics();
        Lang::initStatics();
    }
    // What action 7 shows when bound to the pad inputs, with a pad of that name in use: the
    // picture's width, or "?"/a direction word for the drawn button.
    std::string drawnWith(const char* padName, std::optional<rt::Int> a, std::optional<rt::Int> b = std::nullopt,
                          std::optional<rt::Int> c = std::nullopt) {
        fixture::ControllerRig rig;
        NamedPad pad(padName);
        rig.frame();
        Assets::initStatics();
        Lang::initStatics();
        ui::Text::COLORS = nullptr;
        mobile::Res::initPak(mobile::FS::getResourcePath() + u"/res");
        fixture::loadDatabase(uitest::GUI_SHEET);
        Lang::t = new libs::data::GetText();
        Assets::initFont(u"latin", u"classic");
        Assets::ui = libs::gfx::slib::assets::Atlas::load(u"atlas/ui.atlas");
        Boot::ME = new Boot();
        Boot::ME->controller = rig.c;
        rig.c->mainMode = tool::MainMode::MM_Gamepad;
        rig.c->bind(7, a, b, c);
        ui::ControlIcon* i = ui::ControlIcon::action(7);
        std::string out;
        for (g2d::Object* o : *i->children) {
            if (auto* t = dynamic_cast<ui::Text*>(o)) out = t->rawText.toStdString();
            else if (auto* bm = dynamic_cast<g2d::Bitmap*>(o)) out = "picture " + std::to_string(bm->tile->width);
        }
        Boot::ME = nullptr;
        return out;
    }
};

}  // namespace

TEST_F(ui_ControlIconFamily, EachFamilyShowsItsPicturesOrTheDrawnButton) {
    struct Case {
        const char* pad;
        std::optional<rt::Int> a, b, c;
        const char* want;
    } cases[] = {
        {"Xbox Series X Controller", 0, {}, {}, "picture 12"},          // btnA
        {"Xbox Series X Controller", 30, 31, 40, "picture 12"},        // no button: btnNone
        {"Xbox Series X Controller", 5, {}, {}, "?"},                  // btnStart: not in the library
        {"DualSense Wireless Controller", 0, {}, {}, "picture 12"},    // ps4Cross
        {"Nintendo Switch Pro Controller", 0, {}, {}, "?"},            // switch names have no picture
        {"Nintendo Switch Pro Controller", 13, {}, {}, "DOWN"},
        {"Nintendo Switch Pro Controller", 15, {}, {}, "RIGHT"},
        {"Generic USB Gamepad", 0, {}, {}, "picture 16"},              // the generic A picture
        {"Generic USB Gamepad", 30, 31, 40, "?"},                      // btnNone is not a generic name
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawnWith(c.pad, c.a, c.b, c.c), c.want) << c.pad << " " << c.a.value_or(-1);
}
