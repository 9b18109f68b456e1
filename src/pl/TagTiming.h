#pragma once
// One run of a profiled tag: its start and end on the clock, in seconds.
#include "rt/Object.h"
#include "rt/Types.h"

namespace pl {

class TagTiming : public rt::Object {
public:
    explicit TagTiming(rt::Float start) : start(start) {}

    rt::Float start = 0;
    rt::Float end = -1;  // -1 while running
};

}  // namespace pl
