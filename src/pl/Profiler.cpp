#include "pl/Profiler.h"

#include <cmath>

#include "rt/Clock.h"
#include "rt/Digest.h"
#include "rt/Error.h"

namespace pl {

namespace {
// The profiler's lists live in static data, which the collector scans: nothing to allocate
// before the first frame.
rt::Array<rt::String> callstackStorage;
rt::Map<rt::String, TagData*> frameDataStorage;
rt::Array<FrameStat*> statsStorage;

rt::Float now() { return rt::Clock::stamp(); }

rt::String top(rt::Array<rt::String>* stack) { return stack->last(); }
}  // namespace

rt::Array<rt::String>* const Profiler::callstack = &callstackStorage;
rt::Map<rt::String, TagData*>* const Profiler::frameData = &frameDataStorage;
rt::Array<FrameStat*>* const Profiler::stats = &statsStorage;
bool Profiler::isActive = false;
bool Profiler::activateFlag = false;
bool Profiler::resetFlag = false;
rt::Int Profiler::maxFrames = DEFAULT_MAX_FRAMES;
rt::Float Profiler::frameStart = -1;

void Profiler::init(bool) {}

void Profiler::startFrame() {
    if (activateFlag) {
        isActive = true;
        activateFlag = false;
    } else if (!isActive) {
        return;
    }
    frameStart = now();
}

void Profiler::endFrame() {
    if (!isActive) return;
    if (resetFlag) {
        resetFrame();
        stats->clear();
        resetFlag = false;
        return;
    }
    if (!callstack->isEmpty())
        throw rt::Error(rt::String(u"Unclosed benchmarking tags remain on frame end ! ") + top(callstack));
    FrameStat* frame = new FrameStat(now() - frameStart);
    for (const auto& e : *frameData) {
        TagData* data = e.value;
        TagSummary* s = new TagSummary();
        s->hash = e.key;
        s->tag = data->tag;
        s->parent = data->parent;
        s->min = INFINITY;
        s->max = -1;
        for (rt::Int i = data->timings->length() - 1; i >= 0; i--) {
            TagTiming* t = (*data->timings)[i];
            if (!(t->end >= 0))
                throw rt::Error(rt::String(u"Unfinished benchmarking tag : ") + data->toString() + u" (" + e.key +
                                u")");
            rt::Float d = t->end - t->start;
            s->occurences++;
            s->total += d;
            if (d > s->max) s->max = d;
            if (d < s->min) s->min = d;
            s->start = t->start;  // ends on the oldest run
        }
        frame->pushStat(s);
    }
    stats->push(frame);
    while (stats->length() > maxFrames) stats->shift();
    resetFrame();
}

void Profiler::start(rt::String tag) {
    if (!isActive) return;
    rt::String parent = top(callstack);
    rt::String key = hash(tag, parent);
    TagData* data = frameData->get(key);
    if (!data) {
        data = new TagData(tag, parent);
        frameData->set(key, data);
    }
    data->start(now());
    callstack->push(key);
}

void Profiler::end(rt::String tag) {
    if (!isActive) return;
    rt::String popped = callstack->pop();
    rt::String key = hash(tag, top(callstack));
    if (popped != key) throw rt::Error(rt::String(u"Benchmarked tag never started ") + tag + u" (" + key + u")");
    TagData* data = frameData->get(key);
    if (!data) throw rt::Error(rt::String(u"Missing benchmarked tag data for ") + tag + u" (" + key + u")");
    data->end(now());
}

rt::String Profiler::hash(rt::String tag, rt::String parent) {
    return rt::Digest::sha1Hex(parent.isNull() ? tag : tag + parent);
}

void Profiler::resetFrame() {
    callstack->clear();
    frameData->clear();
    frameStart = -1;
}

void Profiler::_reset() {
    resetFrame();
    stats->clear();
    resetFlag = false;
}

}  // namespace pl
