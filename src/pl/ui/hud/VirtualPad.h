#pragma once
// The on-screen joystick's display: a base disc, a stick, the stick's circular hit area (bound
// as the touch joystick) and a larger push area around it. A push on the push area places the
// pad under the finger when the floating-pad option is on, else it drives the stick from where
// it stands; either way the push is handed to the joystick area, whose drag then moves the stick.
// Sizes are screen pixels.
#include <optional>

#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d {
class Bitmap;
class Interactive;
class Object;
}  // namespace g2d
namespace gcore {
class Event;
}

namespace pl::ui::hud {

class VirtualPad : public rt::Object {
public:
    struct Offset {
        rt::Float x = 0;
        rt::Float y = 0;
    };

    // -- life cycle --
    // root: the touch HUD's display root, which gets the two areas and the two bitmaps.
    static VirtualPad* create(std::optional<rt::Float> alpha, g2d::Object* root);
    // Takes everything off the display.
    void remove();

    // -- size and look --
    void refresh();
    // r in design units.
    rt::Float set_radius(rt::Float r);
    rt::Float set_alpha(rt::Float a);

    // -- placement --
    rt::Float get_x();
    rt::Float get_y();
    // The pad's centre.
    void setPosition(rt::Float x, rt::Float y);
    void setStickLocalPos(rt::Float dx, rt::Float dy);
    // The stick at a joystick reading (unit disc, y down here); hidden near the centre.
    void syncStick(rt::Float x, rt::Float y);
    void setInputSize(rt::Float w, rt::Float h);
    void setInputPos(rt::Float x, rt::Float y);
    bool get_visible();
    void set_visible(bool v);
    // Keeps the whole base on the stage.
    void clampToScreen();

    // -- touch --
    void onPushArea(gcore::Event* e);

    g2d::Object* hud = nullptr;  // the display root
    rt::Float alpha = 1;
    g2d::Bitmap* baseDisplay = nullptr;
    Offset toBaseCenter;
    g2d::Bitmap* stickDisplay = nullptr;
    rt::Float radius = 5;  // screen pixels
    g2d::Interactive* padAreaInput = nullptr;
    g2d::Interactive* joystickInput = nullptr;
    bool dirty = true;

private:
    void setCenter(rt::Float x, rt::Float y);
};

}  // namespace pl::ui::hud
