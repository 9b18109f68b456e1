#include "gcore/MainLoop.h"

#include "gcore/MainEvent.h"
#include "rt/Clock.h"
#include "rt/Error.h"

namespace gcore {

namespace {

// a runs before b: higher priority first, then the earlier due time.
bool before(const MainEvent* a, const MainEvent* b) {
    if (a->priority != b->priority) return a->priority > b->priority;
    return a->nextRun < b->nextRun;
}

}  // namespace

MainEvent* MainLoop::pending = nullptr;

MainEvent* MainLoop::add(rt::Fn<void()> f, rt::Int priority) {
    if (!f) throw rt::Error(u"Event function is null");
    auto* e = new MainEvent(f, priority);
    e->next = pending;
    if (pending) pending->prev = e;
    pending = e;
    return e;
}

MainEvent* MainLoop::delay(rt::Fn<void()> f, rt::Int ms) {
    if (!f) throw rt::Error(u"Event function is null");
    struct Shot : rt::Object {
        MainEvent* event = nullptr;
    };
    auto* shot = new Shot();
    shot->event = add([shot, f] {
        shot->event->stop();
        f();
    });
    shot->event->delay(ms / 1000.0);
    return shot->event;
}

void MainLoop::unlink(MainEvent* e) {
    if (e->prev)
        e->prev->next = e->next;
    else if (pending == e)
        pending = e->next;
    if (e->next) e->next->prev = e->prev;
    // The stopped event keeps its own links, so a run of the queue that is standing on it (or
    // holds it as the next to visit) goes on to the rest.
}

void MainLoop::sortEvents() {
    // Insertion sort of the linked list: stable, allocates nothing, and the queue is short.
    MainEvent* sorted = nullptr;
    MainEvent* tail = nullptr;
    MainEvent* e = pending;
    while (e) {
        MainEvent* next = e->next;
        if (!sorted || before(e, sorted)) {
            e->prev = nullptr;
            e->next = sorted;
            if (sorted) sorted->prev = e;
            sorted = e;
            if (!tail) tail = e;
        } else if (!before(e, tail)) {
            e->prev = tail;
            e->next = nullptr;
            tail->next = e;
            tail = e;
        } else {
            MainEvent* at = sorted;
            while (at->next && !before(e, at->next)) at = at->next;
            e->prev = at;
            e->next = at->next;
            if (at->next) at->next->prev = e;
            at->next = e;
        }
        e = next;
    }
    pending = sorted;
}

rt::Float MainLoop::runPendingEvents() {
    sortEvents();
    rt::Float now = rt::Clock::stamp();
    rt::Float wait = 1e9;
    // Events added while the queue runs go in front of the head and wait for the next run.
    MainEvent* e = pending;
    while (e) {
        MainEvent* next = e->next;
        rt::Float until = e->nextRun - now;
        if (until <= 0) {
            wait = 0;
            e->call();
        } else if (until < wait) {
            wait = until;
        }
        e = next;
    }
    return hasEvents() ? wait : -1;
}

void MainLoop::runEventLoop() {
    while (runPendingEvents() >= 0) {
    }
}

bool MainLoop::hasEvents() {
    for (MainEvent* e = pending; e; e = e->next)
        if (e->isBlocking) return true;
    return false;
}

}  // namespace gcore
