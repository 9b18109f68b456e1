#pragma once
// A signal that passes two values (see BaseSignal.h). A listener fired on add before any
// dispatch gets the values' defaults (null, 0).
#include "libs/signals/BaseSignal.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"

namespace libs::signals {

template <class T1 = rt::Dyn, class T2 = rt::Dyn>
class Signal2 : public BaseSignal<rt::Fn<void(T1, T2)>> {
    using Cb = rt::Fn<void(T1, T2)>;

public:
    // -- life cycle --
    Signal2() { this->defaultCallbackProps = 2; }

    // -- dispatching --
    // Stores the values and calls the listeners with them. Not stopped by `mute`.
    void dispatch(T1 v1, T2 v2) {
        this->sortPriority();
        value1 = v1;
        value2 = v2;
        this->dispatchCallbacks();
    }

    void dispatchCallback(const Cb& cb) override { cb(T1{}, T2{}); }
    void dispatchCallback1(const Cb& cb) override { cb(value1, T2{}); }
    void dispatchCallback2(const Cb& cb) override { cb(value1, value2); }
    void dispatchCallback3(const Cb&) override { throw rt::Error(u"Use Signal 3"); }

    T1 value1{};  // the values of the last dispatch
    T2 value2{};
};

}  // namespace libs::signals
