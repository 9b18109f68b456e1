#include "platform/Utils.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "gcore/MainEvent.h"
#include "gcore/MainLoop.h"

namespace platform {

namespace {

// The watcher's state lives outside the collected heap: the thread reads and writes only these.
std::atomic<bool> networkAvailable{false};
// Reports made by the watcher and not yet handed to the handlers.
std::atomic<unsigned> pendingReports{0};
std::mutex watchLock;
std::condition_variable watchWake;
bool stopRequested = false;   // under watchLock
bool recheckRequested = false;  // under watchLock
std::thread watcher;

// How often the watcher samples the interfaces when nothing asks it sooner.
constexpr auto SAMPLE_PERIOD = std::chrono::seconds(2);

void watch(Utils::Probe sample) {
    bool first = true;
    bool last = false;
    std::unique_lock<std::mutex> lock(watchLock);
    while (!stopRequested) {
        lock.unlock();
        bool now = sample();
        lock.lock();
        if (stopRequested) break;
        // The first sample is reported whatever it is, then every change.
        if (first || now != last) {
            networkAvailable.store(now);
            pendingReports.fetch_add(1);
            first = false;
            last = now;
        }
        watchWake.wait_for(lock, SAMPLE_PERIOD, [] { return stopRequested || recheckRequested; });
        recheckRequested = false;
    }
}

// Stops the watcher and waits for it; a joinable thread left at exit would end the process.
void stopWatcher() {
    if (!watcher.joinable()) return;
    {
        std::lock_guard<std::mutex> g(watchLock);
        stopRequested = true;
    }
    watchWake.notify_all();
    watcher.join();
}

Utils* instance = nullptr;
bool exitHookSet = false;

}  // namespace

Utils::Probe Utils::probe = &Utils::systemProbe;

Utils* Utils::shared() {
    if (!instance) instance = new Utils();
    return instance;
}

void Utils::addNetworkChangeHandler(rt::Fn<void(bool)> changeStatusHandler) {
    if (!started) startMonitoring();
    onNetworkStatusChanges->push(changeStatusHandler);
}

bool Utils::isNetworkAvailable() const { return networkAvailable.load(); }

void Utils::startMonitoring() {
    if (watcher.joinable()) return;
    {
        std::lock_guard<std::mutex> g(watchLock);
        stopRequested = recheckRequested = false;
    }
    pendingReports.store(0);
    // The hand-off to the game thread: at each run of the main loop, one call of every handler
    // per report the watcher made since. It does not keep the loop running by itself.
    Utils* self = this;
    delivery = gcore::MainLoop::add([self] { self->deliver(); });
    delivery->isBlocking = false;
    if (!exitHookSet) {
        std::atexit(stopWatcher);
        exitHookSet = true;
    }
    watcher = std::thread(watch, probe);
    started = true;
}

void Utils::deliver() {
    unsigned n = pendingReports.exchange(0);
    for (unsigned i = 0; i < n; i++) {
        // Handlers added by a handler run from the next report on.
        rt::Int count = onNetworkStatusChanges->length();
        for (rt::Int h = 0; h < count; h++) (*onNetworkStatusChanges)[h](networkAvailable.load());
    }
}

void Utils::stopMonitoringNetwork() {
    stopWatcher();
    if (delivery) delivery->stop();
    delivery = nullptr;
    started = false;
}

void Utils::recheck() {
    {
        std::lock_guard<std::mutex> g(watchLock);
        recheckRequested = true;
    }
    watchWake.notify_all();
}

bool Utils::systemProbe() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool usable = false;
    for (ifaddrs* a = list; a && !usable; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        unsigned flags = a->ifa_flags;
        if ((flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
        if (a->ifa_addr->sa_family == AF_INET) {
            usable = true;
        } else if (a->ifa_addr->sa_family == AF_INET6) {
            auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
            usable = !IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr);
        }
    }
    freeifaddrs(list);
    return usable;
}

void Utils::reset() {
    if (instance) instance->stopMonitoringNetwork();
    instance = nullptr;
    networkAvailable.store(false);
    pendingReports.store(0);
    probe = &Utils::systemProbe;
}

}  // namespace platform
