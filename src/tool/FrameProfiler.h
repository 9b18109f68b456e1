#pragma once
// Frame-time recorder: for the last `length` frames, how long each frame took from one present to
// the next and how much of it ran before the present, in 1/4000 s units (two little-endian 16-bit
// values per frame). The boot object calls beforePresent at the end of each frame body and runs
// afterPresent first in every main-loop pass.
#include "rt/Bytes.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace tool {

class FrameProfiler : public rt::Object {
public:
    static constexpr rt::Int FRAMES = 1800;
    static constexpr rt::Float UNITS_PER_SECOND = 4000;

    // -- recording --
    // Forgets the timing in progress; the records stay.
    void reset();
    // Right before the frame is presented: measures the run time since the last afterPresent.
    // Fails with "Oups" when called twice without an afterPresent between. Answers the run
    // time, or `last` when nothing was measured.
    rt::Float beforePresent();
    // First in each main-loop pass: stores the finished frame's record.
    void afterPresent();

    rt::Bytes* frames = rt::Bytes::alloc(FRAMES * 4);
    rt::Int length = FRAMES;
    rt::Int index = 0;       // frames recorded since the last reset
    rt::Float last = -1;     // seconds: clock at the last afterPresent; -1 none
    rt::Float lastRun = -1;  // seconds: the run time of the frame being finished; -1 consumed
};

}  // namespace tool
