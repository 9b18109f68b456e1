#include "rt/Clock.h"

#include <atomic>
#include <chrono>

namespace rt {

namespace {

// Atomics: the launcher drives the clock from the main thread while worker threads (HTTP
// time-outs, sound) may read it.
std::atomic<bool> manual{false};
std::atomic<Float> manualSeconds{0.0};
std::atomic<bool> wallPinned{false};
std::atomic<Float> wallMs{0.0};

}  // namespace

Float Clock::stamp() {
    if (manual.load(std::memory_order_acquire)) return manualSeconds.load(std::memory_order_acquire);
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<Float>(since).count();
}

Float Clock::nowMs() {
    if (wallPinned.load(std::memory_order_acquire)) return wallMs.load(std::memory_order_acquire);
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<Float>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void Clock::setManual(Float startSeconds) {
    manualSeconds.store(startSeconds, std::memory_order_release);
    manual.store(true, std::memory_order_release);
}

void Clock::advance(Float seconds) {
    if (!manual.load(std::memory_order_acquire)) return;
    manualSeconds.fetch_add(seconds, std::memory_order_acq_rel);
}

void Clock::setReal() { manual.store(false, std::memory_order_release); }

bool Clock::isManual() { return manual.load(std::memory_order_acquire); }

void Clock::setWallOverride(Float ms) {
    wallMs.store(ms, std::memory_order_release);
    wallPinned.store(true, std::memory_order_release);
}

void Clock::clearWallOverride() { wallPinned.store(false, std::memory_order_release); }

}  // namespace rt
