#include "libs/misc/Cinematic.h"

namespace libs::misc {

Cinematic::Cinematic(rt::Int fps) : fps(fps) {}

void Cinematic::destroy() {
    onAllComplete = nullptr;
    queues = nullptr;
    curQueue = nullptr;
}

void Cinematic::__beginNewQueue() {
    curQueue = new Queue();
    queues->push(curQueue);
}

void Cinematic::__add(rt::Fn<void()> f, rt::Int delayMs, rt::String signal) {
    // A script may be given more steps after its queues have run out: that restarts it.
    if (!curQueue) __beginNewQueue();
    curQueue->push(makeStep(f, delayMs, signal));
}

void Cinematic::__addParallel(rt::Fn<void()> f, rt::Int delayMs) {
    Queue* q = new Queue();
    q->push(makeStep(f, delayMs, rt::String()));
    queues->push(q);
}

void Cinematic::signal(rt::String name) {
    for (rt::Int i = 0; queues && i < queues->length(); i++) {
        Queue* q = (*queues)[i];
        if (q->isEmpty()) continue;
        Step* step = (*q)[0];
        if (step->s == name || step->s == rt::String(u"")) {
            q->removeAt(0);
            runEvent(step);
        }
    }
}

void Cinematic::persistantSignal(rt::String name) {
    persistSignals->set(name, true);
    signal(name);
}

void Cinematic::runEvent(Step* step) {
    if (!step->s.isNull()) persistSignals->remove(step->s);
    step->f();
}

void Cinematic::update(rt::Float dt) {
    rt::Int i = 0;
    while (queues && i < queues->length()) {
        Queue* q = (*queues)[i];
        // Only the first step counts down; the next one starts counting at the next update.
        if (!q->isEmpty()) (*q)[0]->t -= dt;
        while (queues && !q->isEmpty() && (*q)[0]->t <= 0) {
            Step* step = (*q)[0];
            if (!turbo && !step->s.isNull() && !persistSignals->get(step->s)) break;
            q->removeAt(0);
            runEvent(step);
        }
        if (!queues) return;  // a step destroyed the runner
        if (!q->isEmpty()) {
            i++;
            continue;
        }
        // The queue may have moved if a step changed the list.
        rt::Int at = queues->get(i) == q ? i : queues->indexOf(q);
        if (at >= 0) queues->removeAt(at);
        if (queues->isEmpty() && onAllComplete) onAllComplete();
    }
    if (curQueue && curQueue->isEmpty()) curQueue = nullptr;
}

void Cinematic::skip() {
    turbo = true;
    while (queues && !queues->isEmpty()) update(1);
    turbo = false;
}

Cinematic::Step* Cinematic::makeStep(rt::Fn<void()> f, rt::Int delayMs, rt::String signal) const {
    Step* step = new Step();
    step->f = f;
    // The integer product first: the delay is whole frames × 1000 before the division.
    step->t = static_cast<rt::Float>(static_cast<rt::Int>(delayMs * fps)) / 1000.0;
    step->s = signal;
    return step;
}

}  // namespace libs::misc
