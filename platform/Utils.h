#pragma once
// The system's network reachability as the game layer sees it. A watcher thread samples the
// system's interfaces and records whether the network is usable; each report is handed to the
// main loop, where every change handler runs, in registration order, between frames. The flag is
// written by the watcher and read on the game thread, so it is atomic; the watcher never touches
// collected memory.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"

namespace gcore {
class MainEvent;
}

namespace platform {

class Utils : public rt::Object {
public:
    // A reachability sample, called on the watcher thread: true when the network is usable. It
    // must not touch collected memory.
    using Probe = bool (*)();

    // The one instance, made on first use.
    static Utils* shared();

    // Starts monitoring unless it runs, then appends the handler; handlers get the flag's value
    // when their main-loop call runs.
    void addNetworkChangeHandler(rt::Fn<void(bool)> changeStatusHandler);
    // The last reported status; false until the watcher's first report.
    bool isNetworkAvailable() const;
    // Stops the watcher (and waits for it); handlers stay registered.
    void stopMonitoringNetwork();
    // Asks the watcher to sample now rather than at its next period.
    static void recheck();

    // The system's own answer: some interface other than loopback is up and running with an
    // IPv4 address or a routable (not link-local) IPv6 address.
    static bool systemProbe();
    // The sample the watcher takes; systemProbe unless replaced (tests replace it before the
    // monitor starts).
    static Probe probe;

    // Stops any watcher and forgets the instance (tests: a new process).
    static void reset();

    bool started = false;
    // Platform-side change handlers, in registration order.
    rt::Array<rt::Fn<void(bool)>>* onNetworkStatusChanges = new rt::Array<rt::Fn<void(bool)>>();

private:
    void startMonitoring();
    void deliver();
    gcore::MainEvent* delivery = nullptr;
};

}  // namespace platform
