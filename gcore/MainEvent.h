#pragma once
// One step of the main-loop event queue: a function run by the queue whenever it is due, in
// priority order. Components that must run once per pass outside the process tree (the frame
// loop itself, the sound manager, the HTTP worker, the profilers) register one.
#include <limits>
#include <optional>

#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace gcore {

class MainEvent : public rt::Object {
public:
    MainEvent(rt::Fn<void()> f, rt::Int priority);

    // Due again t seconds from now; no delay makes it due at every run of the queue.
    MainEvent* delay(std::optional<rt::Float> t);
    // Runs the function (nothing once stopped).
    void call();
    // Takes the event out of the queue for good.
    void stop();
    bool isStopped() const { return f.isNull(); }

    rt::Fn<void()> f;
    rt::Int priority = 0;           // higher runs first
    rt::Float nextRun = -std::numeric_limits<rt::Float>::infinity();  // clock seconds; due when reached
    // Whether the event keeps the main-loop runner going; the engine's watchdog tick does not.
    bool isBlocking = true;

    // The queue's links, kept sorted by the queue.
    MainEvent* prev = nullptr;
    MainEvent* next = nullptr;
};

}  // namespace gcore
