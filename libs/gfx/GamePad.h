#pragma once
// A logical game pad of the input controller. Each one holds at most one engine pad
// (gcore::Pad): the first game pad made starts the pad registry, and every pad that opens or
// sends input goes to the first game pad without one; pads no game pad can take wait in
// AVAILABLE_DEVICES for the next game pad made. Once a frame `update` turns every held pad's
// values into 28 key toggles with dead zones (keys below), which the input controller reads.
//
// Keys: 0 A, 1 B, 2 X, 3 Y, 4 back, 5 start, 6 LT, 7 RT, 8 LB, 9 RB, 10 left stick click,
// 11 right stick click, 12..15 d-pad up, down, left, right; then per stick axis three keys:
// the axis past the dead zone either way, the axis past the axis dead zone negatively, then
// positively (16..18 left x, 19..21 left y, 22..24 right x, 25..27 right y; y is up-positive).
#include <optional>

#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace rt {
template <class T>
class Array;
}
namespace gcore {
class Pad;
}

namespace libs::gfx {

class GamePad : public rt::Object {
public:
    static constexpr rt::Int KEY_COUNT = 28;

    // -- life cycle --
    // Listed in ALL and given the first waiting pad, if any; the first game pad starts the pad
    // registry instead. An absent dead zone or callback keeps the default.
    explicit GamePad(std::optional<rt::Float> deadZone = std::nullopt,
                     rt::Fn<void(GamePad*)> onEnable = nullptr);

    // -- devices --
    // The registry's callback for a pad that opened or sent input.
    static void onDevice(gcore::Pad* pad);
    // Takes a pad, unless one is held already; the pad's removal will disable this game pad.
    void enableDevice(gcore::Pad* pad);
    // Lets the held pad go.
    void disable();
    void rumble(rt::Float strength, rt::Float seconds);

    // -- per frame --
    // Recomputes the toggles of every game pad that holds a pad; called by the input
    // controller once a frame, before the touch controls.
    static void update();
    // The key went down at the last update.
    bool isPressed(rt::Int key) const;

    gcore::Pad* device = nullptr;
    rt::Array<rt::Int>* toggles = nullptr;  // by key: 0 up, 1 went down at the last update, 2 held
    rt::Float zudeZone = 0.18;              // |value| a key needs to count as down
    rt::Float axisAsButtonZudeZone = 0.7;   // for the directional stick keys; negative: zudeZone
    rt::Float lastActivity = 0;             // seconds: the last update that found a key down
    rt::Fn<void(GamePad*)> onEnable = [](GamePad*) {};
    rt::Fn<void(GamePad*)> onDisable = [](GamePad*) {};

    static rt::Array<GamePad*>* ALL;                  // every game pad, in creation order
    static rt::Array<gcore::Pad*>* AVAILABLE_DEVICES;  // open pads no game pad holds; null at first
    static rt::Array<rt::Int>* MAPPING;               // the pad index of each key; set by the first game pad

private:
    bool keyDown(rt::Int key, rt::Float v) const;
};

}  // namespace libs::gfx
