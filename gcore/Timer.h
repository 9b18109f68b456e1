#pragma once
// The frame timer: measures each frame at the start of the application's frame and gives the
// game its frame time. A frame that took maxDeltaTime or longer (a stall, a return from the
// background) does not count as measured: it repeats the previous frame time. Seconds as doubles.
#include "rt/Types.h"

namespace gcore {

class Timer {
public:
    // Once per frame: counts the frame and measures it from the last update.
    static void update();
    // 1 / currentDT.
    static rt::Float fps();
    // The next update measures from now, so loading time does not count as a frame.
    static void skip();
    // Measures from now and starts again at 1 / wantedFPS.
    static void reset();

    static rt::Float wantedFPS;      // frame rate assumed for a frame that took too long
    static rt::Float maxDeltaTime;   // longest frame accepted as measured
    static rt::Float smoothFactor;   // weight of the previous smoothed frame time
    static rt::Float lastTimeStamp;  // clock at the last update
    static rt::Float elapsedTime;    // raw time of the last frame (1 / wantedFPS when too long)
    static rt::Int frameCount;       // frames counted by update
    static rt::Float dt;             // the frame time the game uses this frame
    static rt::Float currentDT;      // the smoothed frame time
};

}  // namespace gcore
