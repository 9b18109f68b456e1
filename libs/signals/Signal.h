#pragma once
// A signal without values (see BaseSignal.h).
#include "libs/signals/BaseSignal.h"
#include "rt/Fn.h"

namespace libs::signals {

class Signal : public BaseSignal<rt::Fn<void()>> {
public:
    // -- life cycle --
    // With fireOnAdd, every listener is called as it is added, even when `add` says false.
    explicit Signal(bool fireOnAdd = false) { _fireOnAdd = fireOnAdd; }

    // -- dispatching --
    // Calls the listeners, unless the signal is muted (then no budget is used either).
    void dispatch() {
        if (mute) return;
        dispatchStored();
    }

    void dispatchCallback(const rt::Fn<void()>& cb) override { cb(); }
    void dispatchCallback1(const rt::Fn<void()>&) override { throw rt::Error(u"Use Signal 1"); }
    void dispatchCallback2(const rt::Fn<void()>&) override { throw rt::Error(u"Use Signal 2"); }
    void dispatchCallback3(const rt::Fn<void()>&) override { throw rt::Error(u"Use Signal 3"); }
};

}  // namespace libs::signals
