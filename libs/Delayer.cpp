#include "libs/Delayer.h"

namespace libs {

Delayer::Delayer(rt::Float fps) : fps(fps) {}

void Delayer::destroy() { delays = nullptr; }

void Delayer::addMs(rt::String id, rt::Fn<void()> cb, rt::Float ms) { add(id, cb, now + ms / 1000.0 * fps); }

void Delayer::addS(rt::String id, rt::Fn<void()> cb, rt::Float seconds) { add(id, cb, now + seconds * fps); }

void Delayer::addF(rt::String id, rt::Fn<void()> cb, rt::Float frames) { add(id, cb, now + frames); }

bool Delayer::hasId(rt::String id) const {
    for (Task* task : *delays)
        if (task->id == id) return true;
    return false;
}

void Delayer::cancelById(rt::String id) {
    for (rt::Int i = delays->length() - 1; i >= 0; i--)
        if ((*delays)[i]->id == id) delays->removeAt(i);
}

void Delayer::cancelEverything() { delays = new rt::Array<Task*>(); }

rt::Float Delayer::getNextDelayF(rt::String id) const {
    for (Task* task : *delays)
        if (id.isNull() || task->id == id) return task->t - now;
    return -1;
}

void Delayer::modifyDelayF(rt::Float frames) {
    // Moving every due frame by the same amount keeps the list sorted, ties included.
    for (Task* task : *delays) task->t += frames;
}

void Delayer::update(rt::Float dt) {
    while (delays && !delays->isEmpty() && now >= (*delays)[0]->t) {
        Task* task = delays->shift();
        rt::Fn<void()> cb = task->cb;
        task->cb = nullptr;
        cb();
    }
    // A callback that destroyed this delayer ends the update.
    if (!delays) return;
    now += dt;
}

void Delayer::add(rt::String id, rt::Fn<void()> cb, rt::Float dueFrame) {
    Task* task = new Task();
    task->t = dueFrame;
    task->id = id;
    task->cb = cb;
    // The list is always sorted: inserting after every task due no later is what a stable sort
    // of the list with the new task appended gives.
    rt::Int pos = delays->length();
    while (pos > 0 && (*delays)[pos - 1]->t > dueFrame) pos--;
    delays->insert(pos, task);
}

}  // namespace libs
