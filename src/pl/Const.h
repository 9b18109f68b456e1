#pragma once
// Tuning of the touch controls, fixed for the whole run: the joystick's size, dead zones and
// direction limits, the alpha of buttons at rest and while active, the swipe distance, and the
// hero's stick thresholds for grabbing ladders and diving.
#include "rt/Types.h"

namespace pl {

class Const {
public:
    // Nothing to set up or refresh: the values are constants.
    static void init() {}
    static void update() {}

    static constexpr bool isInitialized = true;
    static constexpr rt::Float padScale = 0.7;
    // The stick must leave these to count as a direction (fractions of the stick's radius).
    static constexpr rt::Float deadzonePadTouchX = 0.4;
    static constexpr rt::Float deadzonePadTouchY = 0.0;
    // Down and up count only while the stick's |x| stays below these.
    static constexpr rt::Float limitXDown = 0.8;
    static constexpr rt::Float limitXUp = 1.0;
    static constexpr rt::Float buttonSkillsAlpha = 0.75;
    static constexpr rt::Float buttonSkillsAlphaActive = 0.5;
    static constexpr rt::Float buttonsAlpha = 0.75;
    static constexpr rt::Float buttonsAlphaActive = 0.5;
    static constexpr rt::Float buttonsBGAlpha = 0.75;
    static constexpr rt::Float buttonsBGAlphaActive = 0.5;
    static constexpr rt::Int swipeDetectionThreshold = 10;  // design pixels
    // The hero grabs a ladder only while the stick's |x| stays below this.
    static constexpr rt::Float maxXForLadderGrab = 0.9;
    // How far down the stick must point for the dive attack to be usable.
    static constexpr rt::Float minHeightToDive = 0.6;
    static constexpr rt::Int ladderMagnetGrabX = 0;  // cells of pull toward a nearby ladder
};

}  // namespace pl
