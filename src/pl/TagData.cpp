#include "pl/TagData.h"

#include "rt/Error.h"

namespace pl {

void TagData::start(rt::Float time) {
    TagTiming* top = timings->last();
    if (top && top->end < 0) throw rt::Error(rt::String(u"Benchmarking tag ") + tag + u" still running.");
    timings->push(new TagTiming(time));
}

void TagData::end(rt::Float time) {
    TagTiming* top = timings->last();
    if (!top || top->end >= 0) throw rt::Error(rt::String(u"Benchmarking tag ") + tag + u" already closed.");
    top->end = time;
}

rt::String TagData::toString() const { return rt::String(u"pl.TagData"); }

}  // namespace pl
