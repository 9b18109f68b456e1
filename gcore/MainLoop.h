#pragma once
// The main-loop event queue: steps run once per pass of the main loop, on the main thread, before
// the frame itself, higher priorities first and equal ones in the order they were added.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Types.h"

namespace gcore {

class MainEvent;

class MainLoop {
public:
    // -- registering --
    // A step run at every run of the queue from now on, until stopped.
    static MainEvent* add(rt::Fn<void()> f, rt::Int priority = 0);

    // -- running --
    // Runs every event once, in order; an event added meanwhile waits for the next run. An
    // error leaves the run and reaches the caller. Answers 0 when an event ran, -1 when none is
    // registered.
    static rt::Float runPendingEvents();

private:
    friend class MainEvent;
    static void unlink(MainEvent* e);
    static rt::Array<MainEvent*>* events;  // in running order
};

}  // namespace gcore
