// The button picture ids follow the family of the pad in use, told by its device name, with
// pads plugged in as SDL virtual controllers of a chosen name.
#include <gtest/gtest.h>

#include <string>

#include "Assets.h"
#include "Boot.h"
#include "src/tool/ControllerRig.h"

namespace {

// A virtual game controller whose device name is given.
struct NamedPad {
    SDL_Joystick* joy = nullptr;
    explicit NamedPad(const char* name) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = gcore::Pad::AXIS_COUNT;
        desc.nbuttons = gcore::Pad::BUTTON_COUNT;
        desc.name = name;
        int index = SDL_JoystickAttachVirtualEx(&desc);
        joy = SDL_JoystickOpen(index);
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

class AssetsControlIdPad : public testing::Test {
protected:
    void TearDown() override { Boot::ME = nullptr; }
    // The id of pad button 0 (A) with a pad of that name in use.
    std::string idWith(const char* name) {
        fixture::ControllerRig rig;
        NamedPad pad(name);
        rig.frame();
        EXPECT_NE(rig.c->gc, nullptr) << name;
        if (rig.c->gc) {
            EXPECT_EQ(rig.c->gc->device->get_name().toStdString(), name);
        }
        Boot::ME = new Boot();
        Boot::ME->controller = rig.c;
        std::string id = Assets::getControlId(tool::MainKey::MK_Gamepad(0)).toStdString();
        // Keys that are not pad buttons stay without picture whatever the pad.
        EXPECT_TRUE(Assets::getControlId(tool::MainKey::MK_Keyboard(65)).isNull());
        Boot::ME = nullptr;
        return id;
    }
};

}  // namespace

TEST_F(AssetsControlIdPad, TheFamilyOfThePadInUseChoosesThePicture) {
    struct Case {
        const char* name;
        const char* id;
    };
    for (Case c : {Case{"DualSense Wireless Controller", "ps4Cross"}, Case{"PS4 Controller", "ps4Cross"},
                   Case{"Sony Interactive Entertainment Wireless Controller", "ps4Cross"},
                   Case{"Xbox Series X Controller", "btnA"}, Case{"Nintendo Switch Pro Controller", "switchB"},
                   Case{"Nintendo Switch Xbox Edition", "switchB"},  // Switch wins over Xbox
                   Case{"Generic USB Gamepad", "mobileA"}, Case{"xbox lowercase", "mobileA"}}) {
        EXPECT_EQ(idWith(c.name), c.id) << c.name;
    }
}
