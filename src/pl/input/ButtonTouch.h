#pragma once
// The finger state of one on-screen button, fed by the pointer events of its hit area and read
// once per frame by the touch controller: which finger holds it, where that finger went down and
// where it is now, and an optional hold delay that separates a tap from a swipe. A finger that
// lifts before the delay leaves the button waiting for release, so that the press is still
// reported once. Positions are scene positions with y negated (y grows upwards); times are
// seconds of the game's clock.
#include <cstdint>
#include <optional>

#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace g2d {
class Interactive;
namespace col {
class Point;
}
}  // namespace g2d

namespace pl::input {

class ButtonTouch : public rt::Object {
public:
    // The finger of `release()`: matches no real finger.
    static constexpr std::int64_t NO_FINGER = -99;

    // -- life cycle --
    // Takes over the hit area's push, move and release handlers.
    ButtonTouch(g2d::Interactive* interactive, rt::Float delay, bool isSwipe);
    // A button with a delay of 0 or more lets its events go on to the areas below it.
    void setupCallbacks();
    // Free: no finger, nothing pressed, moved or waiting.
    void reset();

    // -- finger --
    // An absent coordinate keeps the current point's value. skipDelay makes a lift count at once.
    void press(std::int64_t finger, std::optional<bool> skipDelay = std::nullopt,
               std::optional<rt::Float> x = std::nullopt, std::optional<rt::Float> y = std::nullopt);
    // Only the finger holding the button moves it.
    void move(std::int64_t finger, rt::Float x, rt::Float y);
    // A lift of the holding finger (any finger while the button waits for release; none resets
    // only a waiting button). A lift before the delay keeps the button pressed, waiting.
    void release(std::int64_t finger = NO_FINGER);

    // -- state --
    // Held past the delay, or lifted early and waiting for release.
    bool isPressed() const;
    bool canRelease() const;
    // The finger moved since it went down; with a threshold, by at least that on either axis.
    bool isMoved(std::optional<rt::Float> threshold = std::nullopt) const;
    rt::String toString() const;
    void log() const {}

    std::int64_t fingerId = -1;            // -1 when free
    g2d::col::Point* startPoint = nullptr;
    g2d::col::Point* currentPoint = nullptr;
    bool pressed = false;
    bool moved = false;
    bool needRelease = false;
    bool isSwipe = false;                  // takes part in swipe detection
    rt::Float delay = 0;                   // seconds; negative: none
    rt::Float lastPushTime = 0;            // seconds
    rt::Float minimumReleaseTime = 0;      // the earliest time a lift counts as a release
    g2d::Interactive* interactive = nullptr;
};

}  // namespace pl::input
