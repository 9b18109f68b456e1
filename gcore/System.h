#pragma once
// The engine's static platform layer. So far it holds the main-loop event queue: steps that
// components outside the process tree need once per pass of the main loop, on the main thread,
// before the frame itself (the HTTP worker, the name-resolution loop).
#include "rt/Fn.h"
#include "rt/Types.h"

namespace gcore {

class System {
public:
    // -- main-loop events --
    // Adds a step run on every pass; higher priorities run first, equal ones in the order they
    // were added. It stays for the rest of the run.
    static void addMainLoopEvent(rt::Fn<void()> step, rt::Int priority = 0);
    // One run of the queue: every step once, in order. A step added meanwhile runs from the next
    // run on; an error leaves this run and reaches the caller.
    static void runMainLoopEvents();
};

}  // namespace gcore
