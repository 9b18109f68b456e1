#pragma once
// Host names to IPv4 addresses without blocking the game. A lookup runs on the event loop's
// worker threads (which never touch collected memory: the name is copied out to them and the
// answer is copied back as a plain number); its callback runs on the main thread, from the next
// runNoWait(), which the frame loop calls once per frame.
#include "rt/Fn.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace rt {

class Resolver {
public:
    // Starts looking up host; false when the lookup cannot start. done(status, address) gets
    // status 0 and the first IPv4 address found (host byte order), or a negative status and 0.
    static bool lookup(String host, Fn<void(Int, UInt)> done);
    // One turn of the event loop that never waits: delivers the lookups finished since the last
    // turn, in the order they finished. A callback that throws leaves the later ones for the
    // next turn.
    static void runNoWait();
    // Lookups started and not yet delivered.
    static Int pendingCount();
};

}  // namespace rt
