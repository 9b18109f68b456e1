#pragma once
// A signal that passes one value (see BaseSignal.h). A listener fired on add before any
// dispatch gets the value's default (null, 0).
#include "libs/signals/BaseSignal.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"

namespace libs::signals {

template <class T = rt::Dyn>
class Signal1 : public BaseSignal<rt::Fn<void(T)>> {
    using Cb = rt::Fn<void(T)>;

public:
    // -- life cycle --
    Signal1() { this->defaultCallbackProps = 1; }

    // -- dispatching --
    // Stores the value and calls the listeners with it. Not stopped by `mute`.
    void dispatch(T v) {
        this->sortPriority();
        value = v;
        this->dispatchCallbacks();
    }

    void dispatchCallback(const Cb& cb) override { cb(T{}); }
    void dispatchCallback1(const Cb& cb) override { cb(value); }
    void dispatchCallback2(const Cb&) override { throw rt::Error(u"Use Signal 2"); }
    void dispatchCallback3(const Cb&) override { throw rt::Error(u"Use Signal 3"); }

    T value{};  // the value of the last dispatch
};

}  // namespace libs::signals
