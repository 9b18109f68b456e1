#pragma once
// One owner's way into the input controller: every process that reads input (the game, the
// level, the hero, each menu and pop-up) holds its own access and asks it about actions. An
// access answers as if there were no input while it is silenced: while its owner locks it, while
// the controller is locked, while another access holds exclusivity, and during the short
// suspension after any access is made (0.1 s) or disposed (0.07 s). Opening a menu with an
// exclusive access therefore silences the game behind it without a change to the game's code,
// and closing it hands input back without the closing press leaking into the game.
#include <optional>

#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace tool {

class Controller;

class ControllerAccess : public rt::Object {
public:
    // -- life cycle --
    // Made by Controller::createAccess, which lists it. The id gets the controller's counter
    // appended; every access goes silent for 0.1 s; an exclusive one silences all the others
    // until it is disposed. The stick dead zones come from the player's options.
    ControllerAccess(Controller* parent, const rt::String& id, std::optional<bool> exclusive = std::nullopt);
    // Gives exclusivity back to the most recent exclusive access left, if any; unless
    // `immediate`, every access stays silent 0.07 s so the press that closed the owner does not
    // reach the one below. The access stays in the controller's list.
    void dispose(std::optional<bool> immediate = std::nullopt);

    // -- silencing --
    void lock() { manualLock = true; }
    void unlock() { manualLock = false; }
    bool locked() const;

    // -- actions (all silent while locked) --
    bool isDown(rt::Int action) const;
    // Went down this frame on a pad input, a key (keyboard enabled) or the touch button (touch
    // enabled).
    bool isPressed(rt::Int action) const;
    bool isAnyActionDown() const;
    // How far the current hold is toward a long press: 1 when the hold reaches the long-press
    // time; at or below 0 during the first SHORT_PRESS seconds, while silent, when the action is
    // not held and once the hold gave its press result.
    rt::Float longPressProgress(rt::Int action) const;

    // -- profile and stick roles (not silenced) --
    // Switches the profile every access of the controller reads.
    void setUseCustomBindings(bool custom);
    // The pad inputs of the sticks that the options give the movement role (0) / the camera role
    // (1): the left stick's positive side (18 right, 21 up with `alternate`) first, then the
    // right stick's (24, 27).
    rt::Array<rt::Int>* getMovementSticks(std::optional<bool> alternate = std::nullopt) const;
    rt::Array<rt::Int>* getCameraSticks(std::optional<bool> alternate = std::nullopt) const;

    // -- added for hero --
    // The movement input along one axis, 0 while silent: -1 (LEFT) or +1 (RIGHT) held on a key
    // or pad button, LEFT winning; else the touch buttons (LEFT first); else the sum of the
    // movement sticks' horizontal axes of the current pad, each 0 inside the dead zone.
    rt::Float getHorizontalValue() const;
    // The same with DOWN giving -1 and UP +1 (keys and pad buttons of DOWN first, then of UP;
    // the touch buttons of UP first) and the sticks' vertical axes; negative is down.
    rt::Float getVerticalValue() const;
    // -- end of additions for hero --

    // -- fields --
    Controller* parent = nullptr;
    rt::String id;
    bool manualLock = false;
    std::optional<rt::Float> leftZudeZone;   // the owner's left stick dead zone; none without options
    std::optional<rt::Float> rightZudeZone;  // the same value
    // The single presses the controller reports (action, flag).
    rt::Fn<void(rt::Int, bool)> onActPressed = [](rt::Int, bool) {};

private:
    rt::Array<rt::Int>* sticksWithRole(rt::Int role, bool alternate) const;
    // -- added for hero --
    bool heldOnKeyOrPad(rt::Int action) const;
    bool heldOnTouch(rt::Int action) const;
    rt::Float stickSum(bool vertical) const;
    rt::Float axisValue(rt::Int direction, rt::Int positive, rt::Int negativeTouchFirst, bool vertical) const;
    // -- end of additions for hero --
};

}  // namespace tool
