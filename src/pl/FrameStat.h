#pragma once
// What the profiler recorded for one frame: its duration and one summary per tag.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace pl {

// One tag's runs in one frame, summed up.
struct TagSummary : rt::Object {
    rt::String hash;    // the tag's key
    rt::String tag;
    rt::String parent;  // key of the enclosing tag; null at the outermost level
    rt::Float start = 0;  // start of the tag's first run in the frame
    rt::Float min = 0;    // durations in seconds
    rt::Float max = 0;
    rt::Float total = 0;
    rt::Int occurences = 0;  // number of runs
};

class FrameStat : public rt::Object {
public:
    explicit FrameStat(rt::Float duration) : duration(duration) {}

    void pushStat(TagSummary* summary) { tags->push(summary); }

    rt::Float duration = 0;  // seconds from the frame's start to its end
    rt::Array<TagSummary*>* tags = new rt::Array<TagSummary*>();
};

}  // namespace pl
