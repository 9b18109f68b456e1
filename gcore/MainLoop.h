#pragma once
// The main-loop event queue and its runner. Each run sorts the queue by priority (higher first)
// and, among equal priorities, by the earlier due time, then runs every event that is due. The
// engine's frame loop is itself such an event (a one-shot call due at once) and runs the queue
// again at the start of each of its passes; the game's per-pass services (sound, HTTP worker,
// profilers, the engine's watchdog) are the other events.
#include "rt/Fn.h"
#include "rt/Types.h"

namespace gcore {

class MainEvent;

class MainLoop {
public:
    // -- registering --
    // A step run at every run of the queue from now on, until stopped.
    static MainEvent* add(rt::Fn<void()> f, rt::Int priority = 0);
    // A one-shot call ms milliseconds from now (0: due at the next run of the queue). The event
    // is out of the queue before f runs.
    static MainEvent* delay(rt::Fn<void()> f, rt::Int ms);

    // -- running --
    // Runs every due event in order. Answers the seconds until the next event is due (0 when
    // one ran), or -1 when no event keeps the runner going.
    static rt::Float runPendingEvents();
    // Runs the queue until no event keeps it going. The wait for a later event returns at once.
    static void runEventLoop();
    // Whether some event keeps the runner going.
    static bool hasEvents();

    // The head of the queue (the next event to run after a sort).
    static MainEvent* pending;

private:
    friend class MainEvent;
    static void unlink(MainEvent* e);
    static void sortEvents();
};

}  // namespace gcore
