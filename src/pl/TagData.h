#pragma once
// The runs of one profiled tag in the current frame, under one parent tag.
#include "pl/TagTiming.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace pl {

class TagData : public rt::Object {
public:
    TagData(rt::String tag, rt::String parent) : tag(tag), parent(parent) {}

    // Opens a new run; the previous one must have ended.
    void start(rt::Float time);
    // Ends the run that is open.
    void end(rt::Float time);
    rt::String toString() const;

    rt::String tag;     // the name given to Profiler::start
    rt::String parent;  // key of the enclosing tag; null at the outermost level
    rt::Array<TagTiming*>* timings = new rt::Array<TagTiming*>();  // most recent last
};

}  // namespace pl
