#pragma once
// The one clock every time read of the game goes through, so that the launcher can drive it:
// in a scripted headless run it advances by the frame time instead of real time, and the same
// script gives the same run on any machine.
#include "rt/Types.h"

namespace rt {

class Clock {
public:
    // -- reading --
    // Seconds on a monotonic clock, for durations and time-outs; the origin means nothing.
    // In manual mode: the manual time.
    static Float stamp();
    // Wall-clock time in whole milliseconds since 1970-01-01 UTC, for dates shown or saved;
    // the pinned value while one is set.
    static Float nowMs();

    // -- driving --
    // From now on stamp() answers startSeconds, moved only by advance().
    static void setManual(Float startSeconds);
    // Moves the manual time forward (or back, for a negative value); does nothing in real mode.
    static void advance(Float seconds);
    // Back to the monotonic clock. stamp() may then jump either way: callers that switch modes
    // restart what they were timing.
    static void setReal();
    static bool isManual();
    // Pins the wall clock at ms (it does not advance, not even with advance()).
    static void setWallOverride(Float ms);
    static void clearWallOverride();
};

}  // namespace rt
