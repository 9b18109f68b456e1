#pragma once
// One step of the main-loop event queue: a function the queue runs on every pass, in priority
// order. Components that must run once per pass outside the process tree (the HTTP worker, the
// name-resolution loop) register one.
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace gcore {

class MainEvent : public rt::Object {
public:
    MainEvent(rt::Fn<void()> f, rt::Int priority);

    // Runs the function (nothing once stopped).
    void call();
    // Takes the event out of the queue for good.
    void stop();
    bool isStopped() const { return f.isNull(); }

    rt::Fn<void()> f;
    rt::Int priority = 0;  // higher runs first
};

}  // namespace gcore
