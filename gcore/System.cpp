#include "gcore/System.h"

#include "rt/Array.h"
#include "rt/Object.h"

namespace gcore {

namespace {

struct MainLoopEvent : rt::Object {
    rt::Fn<void()> step;
    rt::Int priority = 0;
};

// Kept sorted by priority, higher first; stable, so equal priorities keep the order of adding.
rt::Array<MainLoopEvent*>* events = nullptr;

}  // namespace

void System::addMainLoopEvent(rt::Fn<void()> step, rt::Int priority) {
    if (!events) events = new rt::Array<MainLoopEvent*>();
    auto* e = new MainLoopEvent();
    e->step = step;
    e->priority = priority;
    rt::Int at = 0;
    while (at < events->length() && (*events)[at]->priority >= priority) at++;
    events->insert(at, e);
}

void System::runMainLoopEvents() {
    if (!events) return;
    rt::Array<MainLoopEvent*>* now = events->copy();
    for (MainLoopEvent* e : *now) e->step();
}

}  // namespace gcore
