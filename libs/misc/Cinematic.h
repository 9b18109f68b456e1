#pragma once
// Runs a script of timed steps: queues of callbacks, each step waiting a delay after the step
// before it in its queue ran and, optionally, a named signal. Several queues run side by side.
// The game's cinematics fill a script with `__beginNewQueue`/`__add`/`__addParallel` and
// advance it every frame with `update`; `signal` releases the steps that wait for a moment of
// the scene (an animation ending, a player's input). `skip` plays every remaining step at once.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace libs::misc {

class Cinematic : public rt::Object {
public:
    // One step of a queue.
    struct Step : rt::Object {
        rt::Fn<void()> f;  // required
        rt::Float t = 0;   // frames still to wait, counted from when the step before it ran
        rt::String s;      // the signal it waits for; null for none
    };
    using Queue = rt::Array<Step*>;

    // -- life cycle --
    explicit Cinematic(rt::Int fps);
    // Drops the script; the runner must not be updated afterwards.
    void destroy();

    // -- building the script --
    // Starts a new queue that the following `__add`s fill.
    void __beginNewQueue();
    // Appends a step to the current queue (a new one when there is none), delayMs after the
    // step before it.
    void __add(rt::Fn<void()> f, rt::Int delayMs, rt::String signal = rt::String());
    // A queue of one step that runs beside the current one.
    void __addParallel(rt::Fn<void()> f, rt::Int delayMs);

    // -- signals --
    // Runs at once the first step of every queue that waits for `name` (two null names match)
    // or for the empty signal "", whatever its remaining delay.
    void signal(rt::String name = rt::String());
    // The same, and remembers the signal so that a step reaching it later does not wait.
    void persistantSignal(rt::String name);
    void runEvent(Step* step);

    // -- per frame --
    // Advances the script by dt frames.
    void update(rt::Float dt);
    // Plays the rest of the script now, without waiting for signals.
    void skip();

    bool turbo = false;                    // set while skip runs: signals are not waited for
    rt::Fn<void()> onAllComplete;          // when the last queue has emptied; null for none
    rt::Array<Queue*>* queues = new rt::Array<Queue*>();  // null after destroy
    Queue* curQueue = nullptr;             // the queue `__add` appends to
    rt::Map<rt::String, bool>* persistSignals = new rt::Map<rt::String, bool>();
    rt::Int fps = 60;

private:
    Step* makeStep(rt::Fn<void()> f, rt::Int delayMs, rt::String signal) const;
};

}  // namespace libs::misc
