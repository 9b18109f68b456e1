#pragma once
// A tag profiler for debugging frame time. Code brackets work with start(tag) and end(tag); tags
// nest, and a tag is known by its name together with the chain of tags it runs in. For every
// frame it records, per tag, the number of runs and their shortest, longest and total duration,
// plus the frame's duration, and keeps the last `maxFrames` frames in `stats`.
//
// It starts inactive and nothing in the program switches it on: every entry point then returns
// at once. A debugging tool sets `activateFlag` (recording starts at the next startFrame) and
// reads `stats`; `resetFlag` drops everything at the next endFrame.
#include "pl/FrameStat.h"
#include "pl/TagData.h"
#include "rt/Array.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace pl {

class Profiler {
public:
    static constexpr rt::Int DEFAULT_MAX_FRAMES = 1800;

    // -- frame --
    static void init(bool flag = false);
    // At the start of each frame body; turns recording on when asked to.
    static void startFrame();
    // Once per main-loop pass, after the frame: records the frame's tags.
    static void endFrame();

    // -- tags --
    static void start(rt::String tag);
    static void end(rt::String tag);
    // The key of a tag under a parent key: the SHA-1 of the tag followed by the parent, in hex.
    static rt::String hash(rt::String tag, rt::String parent);

    // -- clearing --
    static void resetFrame();
    static void _reset();

    static rt::Array<rt::String>* const callstack;            // keys of the open tags, innermost last
    static rt::Map<rt::String, TagData*>* const frameData;     // this frame's tags by key
    static rt::Array<FrameStat*>* const stats;                 // recorded frames, oldest first
    static bool isActive;
    static bool activateFlag;
    static bool resetFlag;
    static rt::Int maxFrames;
    static rt::Float frameStart;  // seconds; -1 when no frame is open
};

}  // namespace pl
