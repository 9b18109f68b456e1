#pragma once
// The frame timer: measures each frame on the runtime clock and gives the game the frame time
// `dt` it uses, smoothed, and never a jump after a stall.
#include "rt/Types.h"

namespace gcore {

class Timer {
public:
    // -- per frame --
    // Once per frame, at the start of the application's frame: measures the time since the
    // last call. A frame of `maxDeltaTime` or more (a stall, a breakpoint) keeps the previous
    // frame time, so the game never sees a jump.
    static void update();

    // -- state (all times in seconds) --
    static rt::Float wantedFPS;      // frame rate assumed for a frame that took too long
    static rt::Float maxDeltaTime;   // longest frame time accepted as measured
    static rt::Float smoothFactor;   // weight of the previous smoothed frame time, 0 = raw
    static rt::Float lastTimeStamp;  // clock value of the last update; the program's start-up sets it to now
    static rt::Float elapsedTime;    // raw time of the last frame (1 / wantedFPS when it was too long)
    static rt::Float dt;             // the frame time the game uses this frame
    static rt::Float currentDT;      // the smoothed frame time
    static rt::Int frameCount;       // frames counted by update; the renderer's eviction clock
};

}  // namespace gcore
