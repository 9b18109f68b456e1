#pragma once
// Signals: lists of listener functions called in priority order when the signal is dispatched.
// The game keeps its event hooks in signals (hero, level, boss and team events) and dispatches
// them with zero (`Signal`), one (`Signal1`) or two (`Signal2`) values.
//
// - A listener carries its own call budget: once, a set number of times (`repeat`), or always;
//   at the dispatch after its last call it is taken out without being called.
// - Priorities (higher first, ties in order of addition) are sorted only when one changed.
// - The listeners to call are fixed before any of them runs: listeners may add and remove
//   listeners during a dispatch; one added then is first called by the next dispatch.
// - Each dispatch collects into a list of its own, so a listener may dispatch the same signal
//   again without disturbing the outer dispatch, and a listener's error leaves nothing behind
//   for the next dispatch.
// - Removing a listener needs the same function value: a copy of the `rt::Fn` given to `add`,
//   or `rt::Fn::bind(object, &Class::method)` made again from the same method and object.
#include <concepts>
#include <optional>

#include "rt/Array.h"
#include "rt/Error.h"
#include "rt/Object.h"

namespace libs::signals {

template <class F>
class BaseSignal : public rt::Object {
public:
    // One listener, per `add`.
    struct Listener : rt::Object {
        rt::Int params = 0;       // how many values it is called with: the signal's count
        F callback;
        rt::Int callCount = 0;    // dispatches that passed it, plus calls by fireOnAdd()
        rt::Int repeat = -1;      // -1: no limit; r >= 0: called on at most r + 1 occasions
        rt::Int priority = 0;     // higher first
        bool remove = false;      // marked for removal by a dispatch
        bool guarded = true;      // its first call is guarded (see callListener)
    };

    // -- listeners --
    // Adds a listener; it becomes the target of priority(), repeat() and fireOnAdd(). With
    // fireOnAdd (or when the signal fires on add, whatever the argument), it is called at once
    // with the signal's current values, a call that does not count against its budget.
    BaseSignal* add(F callback, bool once = false, rt::Int priority = 0,
                    std::optional<bool> fireOnAdd = std::nullopt) {
        Listener* l = new Listener();
        l->params = defaultCallbackProps;
        l->callback = callback;
        l->repeat = once ? 0 : -1;
        l->priority = priority;
        callbacks->push(l);
        currentCallback = l;
        if (priority != 0) requiresSort = true;
        if (_fireOnAdd || fireOnAdd.value_or(false)) callListener(l);
        return this;
    }
    BaseSignal* priority(rt::Int p) {
        if (!currentCallback) return this;
        currentCallback->priority = p;
        requiresSort = true;
        return this;
    }
    // The last listener added may be called on n + 1 occasions; no limit without n.
    BaseSignal* repeat(std::optional<rt::Int> n = std::nullopt) {
        if (currentCallback) currentCallback->repeat = n.value_or(-1);
        return this;
    }
    // Calls the last listener added now, with the signal's current values; counts as a call.
    BaseSignal* fireOnAdd() {
        if (!currentCallback) return this;
        currentCallback->callCount++;
        callListener(currentCallback);
        return this;
    }
    // Takes out every listener whose function equals `callback`.
    void remove(const F& callback) {
        for (rt::Int i = callbacks->length() - 1; i >= 0; i--)
            if ((*callbacks)[i]->callback == callback) callbacks->removeAt(i);
    }
    // remove(true) takes out every listener; remove(false) and remove() nothing.
    template <class B>
        requires std::same_as<B, bool>
    void remove(B all) {
        if (all) callbacks = new rt::Array<Listener*>();
    }
    void remove() {}

    // -- reading --
    rt::Int numListeners() const { return callbacks->length(); }
    bool hasListeners() const { return !callbacks->isEmpty(); }
    rt::Int getNumParams() const { return defaultCallbackProps; }

    // -- dispatching --
    void sortPriority() {
        if (!requiresSort) return;
        callbacks->sort([](Listener* a, Listener* b) {
            return (a->priority < b->priority) - (a->priority > b->priority);  // higher first
        });
        requiresSort = false;
    }
    // Collects, purges and calls the listeners with the values already stored.
    void dispatchCallbacks() {
        rt::Array<Listener*>* outer = toTrigger;
        rt::Array<Listener*>* mine = new rt::Array<Listener*>();
        mine->reserve(callbacks->length());
        for (Listener* l : *callbacks) {
            if (l->repeat < 0 || l->repeat >= l->callCount)
                mine->push(l);
            else
                l->remove = true;
            l->callCount++;
        }
        for (rt::Int i = callbacks->length() - 1; i >= 0; i--)
            if ((*callbacks)[i]->remove) callbacks->removeAt(i);
        toTrigger = mine;
        try {
            rt::Int n = mine->length();
            for (rt::Int i = 0; i < n; i++) callListener((*mine)[i]);
        } catch (...) {
            toTrigger = outer;
            throw;
        }
        toTrigger = outer;
    }

    // -- calling one listener with 0 to 3 values; the subclasses give those they carry --
    virtual void dispatchCallback(const F&) { throw rt::Error(u"implement in override"); }
    virtual void dispatchCallback1(const F&) { throw rt::Error(u"implement in override"); }
    virtual void dispatchCallback2(const F&) { throw rt::Error(u"implement in override"); }
    virtual void dispatchCallback3(const F&) { throw rt::Error(u"implement in override"); }

    bool _fireOnAdd = false;  // every listener added is called at once
    bool mute = false;        // while set, Signal::dispatch does nothing
    Listener* currentCallback = nullptr;
    rt::Array<Listener*>* callbacks = new rt::Array<Listener*>();  // in dispatch order
    rt::Array<Listener*>* toTrigger = new rt::Array<Listener*>();  // the dispatch under way's; empty outside
    bool requiresSort = false;
    rt::Int defaultCallbackProps = 0;  // how many values the signal passes

protected:
    // Steps of every dispatch: sort when a priority changed, then collect and call.
    void dispatchStored() {
        sortPriority();
        dispatchCallbacks();
    }

private:
    // A listener's first call is guarded: when it raises "Invalid call" it stays guarded and is
    // tried the same way at the next dispatch; otherwise it is called directly from then on.
    // Any other error of that first call goes through to the dispatcher.
    void callListener(Listener* l) {
        if (!l->guarded) {
            callWithValues(l);
            return;
        }
        try {
            callWithValues(l);
        } catch (const rt::Error& e) {
            if (e.message() == rt::String(u"Invalid call")) return;
            l->guarded = false;
            throw;
        } catch (...) {
            l->guarded = false;
            throw;
        }
        l->guarded = false;
    }
    void callWithValues(Listener* l) {
        switch (l->params) {
            case 0: dispatchCallback(l->callback); break;
            case 1: dispatchCallback1(l->callback); break;
            case 2: dispatchCallback2(l->callback); break;
            default: dispatchCallback3(l->callback); break;
        }
    }
};

}  // namespace libs::signals
