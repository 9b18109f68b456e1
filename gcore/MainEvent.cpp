#include "gcore/MainEvent.h"

#include <limits>

#include "gcore/MainLoop.h"
#include "rt/Clock.h"

namespace gcore {

MainEvent::MainEvent(rt::Fn<void()> f, rt::Int priority) : f(f), priority(priority) {}

MainEvent* MainEvent::delay(std::optional<rt::Float> t) {
    nextRun = t ? rt::Clock::stamp() + *t : -std::numeric_limits<rt::Float>::infinity();
    return this;
}

void MainEvent::call() {
    if (f) f();
}

void MainEvent::stop() {
    if (!f) return;
    f = nullptr;
    MainLoop::unlink(this);
}

}  // namespace gcore
