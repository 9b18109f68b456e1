#pragma once
// The pictures of the touch interface: on-screen buttons, the virtual pad, the controller
// button pictures of control hints and a few single images, all under "mobile/". Each picture is
// the loader's cached image of its path, so every record shares the same image objects; each
// call makes a new record around them.
#include "rt/Object.h"
#include "rt/String.h"

namespace gcore::res {
class Any;
class Image;
}  // namespace gcore::res

namespace pl {

class MobileRes {
public:
    // The on-screen buttons.
    class ButtonImages : public rt::Object {
    public:
        gcore::res::Image* background = nullptr;
        gcore::res::Image* action = nullptr;
        gcore::res::Image* menu = nullptr;
        gcore::res::Image* jump = nullptr;
        gcore::res::Image* dodge = nullptr;
        gcore::res::Image* plus = nullptr;
    };

    // The virtual pad.
    class PadImages : public rt::Object {
    public:
        gcore::res::Image* base = nullptr;
        gcore::res::Image* handle = nullptr;
    };

    // One picture per pad button, each from "mobile/controller" + its field name + ".png".
    class ControllerImages : public rt::Object {
    public:
        // The picture of the field of that name ("X", "LStickUp"); null for any other name. The
        // control icons pick a picture by the button name of their mobile picture id.
        gcore::res::Image* get(const rt::String& field) const;

        gcore::res::Image* A = nullptr;
        gcore::res::Image* B = nullptr;
        gcore::res::Image* X = nullptr;
        gcore::res::Image* Y = nullptr;
        gcore::res::Image* DPadUp = nullptr;
        gcore::res::Image* DPadDown = nullptr;
        gcore::res::Image* DPadLeft = nullptr;
        gcore::res::Image* DPadRight = nullptr;
        gcore::res::Image* LB = nullptr;
        gcore::res::Image* LT = nullptr;
        gcore::res::Image* RB = nullptr;
        gcore::res::Image* RT = nullptr;
        gcore::res::Image* LStick = nullptr;
        gcore::res::Image* LStickLeft = nullptr;
        gcore::res::Image* LStickRight = nullptr;
        gcore::res::Image* LStickDown = nullptr;
        gcore::res::Image* LStickUp = nullptr;
        gcore::res::Image* RStick = nullptr;
        gcore::res::Image* RStickLeft = nullptr;
        gcore::res::Image* RStickRight = nullptr;
        gcore::res::Image* RStickDown = nullptr;
        gcore::res::Image* RStickUp = nullptr;
        gcore::res::Image* Start = nullptr;
        gcore::res::Image* Select = nullptr;
    };

    // Single pictures of menus and screens.
    class MiscImages : public rt::Object {
    public:
        gcore::res::Image* leftArrow_unpressed = nullptr;
        gcore::res::Image* bossRuneArrowLeft = nullptr;
        gcore::res::Image* veskarFg = nullptr;
        gcore::res::Image* achievementsIconApple = nullptr;
        gcore::res::Image* leaderboardIconApple = nullptr;
        gcore::res::Image* naberixWing = nullptr;
    };

    // -- records --
    // A missing file is the resource layer's not-found error.
    static ButtonImages* Button();
    static PadImages* Pad();
    static ControllerImages* Controller();
    static MiscImages* Misc();

    // -- single files --
    // "mobile/" + name, untyped (not cached).
    static gcore::res::Any* load(const rt::String& name);
    // "mobile/" + name + ".ktx" when the pack has it, else "mobile/" + name + ".png"; untyped,
    // the caller converts it.
    static gcore::res::Any* loadTexture(const rt::String& name);
};

}  // namespace pl
