#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "gcore/MainLoop.h"
#include "mobile/Utils.h"
#include "platform/Utils.h"
#include "rt/Array.h"
#include "rt/Fn.h"

namespace {

// The fake reachability the watcher samples in place of the system's interfaces.
std::atomic<bool> fakeOnline{false};
bool fakeProbe() { return fakeOnline.load(); }

struct Call {
    rt::Int listener;
    bool value;
    bool seenAvailable;  // what isNetworkAvailable answered inside the call
};

// Receives reports as a bound method so that two objects share one function.
class Recorder : public rt::Object {
public:
    Recorder(rt::Int id, rt::Array<Call>* calls) : id(id), calls(calls) {}
    void onStatus(bool available) { calls->push({id, available, mobile::Utils::isNetworkAvailable()}); }
    rt::Int id;
    rt::Array<Call>* calls;
};

class mobile_NetworkStatus : public testing::Test {
protected:
    void SetUp() override {
        mobile::Utils::resetNetworkStatus();
        fakeOnline = false;
        platform::Utils::probe = &fakeProbe;
    }
    void TearDown() override { mobile::Utils::resetNetworkStatus(); }

    // Runs the main loop's events until the calls reach the count the watcher must produce; the
    // bound only stops a broken watcher from hanging the run.
    void pumpUntil(rt::Int count) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (calls->length() < count && std::chrono::steady_clock::now() < giveUp) {
            gcore::MainLoop::runPendingEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        gcore::MainLoop::runPendingEvents();
    }

    rt::Array<Call>* calls = new rt::Array<Call>();
};

TEST_F(mobile_NetworkStatus, ReadsFalseUntilAListenerStartsTheMonitor) {
    fakeOnline = true;
    gcore::MainLoop::runPendingEvents();
    EXPECT_FALSE(mobile::Utils::isNetworkAvailable());
    EXPECT_FALSE(platform::Utils::shared()->started);

    auto* r = new Recorder(1, calls);
    mobile::Utils::onNetworkStatusUpdate(rt::Fn<void(bool)>::bind(r, &Recorder::onStatus));
    EXPECT_TRUE(platform::Utils::shared()->started);
    pumpUntil(1);
    ASSERT_EQ(calls->length(), 1);
    EXPECT_TRUE((*calls)[0].value);
    EXPECT_TRUE((*calls)[0].seenAvailable);
    EXPECT_TRUE(mobile::Utils::isNetworkAvailable());
}

TEST_F(mobile_NetworkStatus, ListenersRunOnTheGameThreadInOrderWithEachChange) {
    std::thread::id gameThread = std::this_thread::get_id();
    bool allOnGameThread = true;
    mobile::Utils::onNetworkStatusUpdate([this, gameThread, &allOnGameThread](bool v) {
        allOnGameThread = allOnGameThread && std::this_thread::get_id() == gameThread;
        calls->push({1, v, mobile::Utils::isNetworkAvailable()});
    });
    mobile::Utils::onNetworkStatusUpdate([this, gameThread, &allOnGameThread](bool v) {
        allOnGameThread = allOnGameThread && std::this_thread::get_id() == gameThread;
        calls->push({2, v, mobile::Utils::isNetworkAvailable()});
    });
    pumpUntil(2);  // the first report: offline
    // Online, then offline, then online again: one report per change, none without a change.
    bool steps[] = {true, true, false, true};
    bool expected[] = {false, true, false, true};
    for (bool online : steps) {
        fakeOnline = online;
        platform::Utils::recheck();
        if (online != (*calls)[calls->length() - 1].value) pumpUntil(calls->length() + 2);
    }
    gcore::MainLoop::runPendingEvents();
    ASSERT_EQ(calls->length(), 8);
    for (rt::Int i = 0; i < 8; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*calls)[i].listener, i % 2 + 1);
        EXPECT_EQ((*calls)[i].value, expected[i / 2]);
        EXPECT_EQ((*calls)[i].seenAvailable, expected[i / 2]);
    }
    EXPECT_TRUE(allOnGameThread);
}

TEST_F(mobile_NetworkStatus, TheSameFunctionIsKeptOnceEvenOnAnotherObject) {
    auto* a = new Recorder(1, calls);
    auto* b = new Recorder(2, calls);
    mobile::Utils::onNetworkStatusUpdate(rt::Fn<void(bool)>::bind(a, &Recorder::onStatus));
    mobile::Utils::onNetworkStatusUpdate(rt::Fn<void(bool)>::bind(b, &Recorder::onStatus));
    mobile::Utils::onNetworkStatusUpdate(rt::Fn<void(bool)>::bind(a, &Recorder::onStatus));
    // One platform handler whatever the number of game listeners.
    EXPECT_EQ(platform::Utils::shared()->onNetworkStatusChanges->length(), 1);
    // The monitor's first report comes from its own thread; wait for it before the change, or
    // the two reports race and the count depends on the machine's load.
    pumpUntil(1);
    fakeOnline = true;
    platform::Utils::recheck();
    pumpUntil(2);
    ASSERT_EQ(calls->length(), 2);
    for (const Call& c : *calls) EXPECT_EQ(c.listener, 1);
    EXPECT_TRUE((*calls)[1].value);
}

TEST_F(mobile_NetworkStatus, StoppingKeepsHandlersAndAStartReportsAgain) {
    platform::Utils* u = platform::Utils::shared();
    u->addNetworkChangeHandler([this](bool v) { calls->push({1, v, false}); });
    pumpUntil(1);
    u->stopMonitoringNetwork();
    EXPECT_FALSE(u->started);
    fakeOnline = true;
    u->addNetworkChangeHandler([this](bool v) { calls->push({2, v, false}); });
    EXPECT_TRUE(u->started);
    pumpUntil(3);
    ASSERT_EQ(calls->length(), 3);
    EXPECT_FALSE((*calls)[0].value);
    EXPECT_EQ((*calls)[1].listener, 1);
    EXPECT_TRUE((*calls)[1].value);
    EXPECT_EQ((*calls)[2].listener, 2);
}

// The system's own sample answers at once, whatever the machine's connectivity, and its first
// report reaches the listener.
TEST_F(mobile_NetworkStatus, TheSystemSourceAnswersAndReports) {
    platform::Utils::probe = &platform::Utils::systemProbe;
    bool direct = platform::Utils::systemProbe();
    mobile::Utils::onNetworkStatusUpdate([this](bool v) { calls->push({1, v, mobile::Utils::isNetworkAvailable()}); });
    pumpUntil(1);
    ASSERT_GE(calls->length(), 1);
    EXPECT_EQ((*calls)[0].value, (*calls)[0].seenAvailable);
    if (calls->length() == 1) {
        EXPECT_EQ((*calls)[0].value, direct);
    }
}

}  // namespace
