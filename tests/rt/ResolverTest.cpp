#include "rt/Resolver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Turns the loop until every lookup has been answered, or 10 s have passed.
void settle() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (rt::Resolver::pendingCount() > 0 && std::chrono::steady_clock::now() < until) {
        rt::Resolver::runNoWait();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

struct Answer {
    bool called = false;
    rt::Int status = 1;
    rt::UInt address = 1;
};

}  // namespace

TEST(rt_Resolver, AnswersTheIpv4AddressOrAFailure) {
    struct Case {
        rt::String host;
        bool ok;
        rt::UInt address;
    };
    // A name under .invalid never resolves, with or without a network.
    const Case cases[] = {
        {u"127.0.0.1", true, 0x7F000001u},
        {u"localhost", true, 0x7F000001u},
        {u"nothing-here.invalid", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host.toStdString());
        Answer a;
        Answer* at = &a;
        ASSERT_TRUE(rt::Resolver::lookup(c.host, [at](rt::Int status, rt::UInt address) {
            at->called = true;
            at->status = status;
            at->address = address;
        }));
        settle();
        ASSERT_TRUE(a.called);
        EXPECT_EQ(a.status == 0, c.ok) << a.status;
        EXPECT_EQ(a.address, c.address);
        if (!c.ok) {
            EXPECT_LT(a.status, 0);
        }
    }
}

TEST(rt_Resolver, DeliversOnlyFromALoopTurnInTheOrderAnswered) {
    rt::Int order[2] = {0, 0};
    rt::Int count = 0;
    rt::Int* o = order;
    rt::Int* n = &count;
    ASSERT_TRUE(rt::Resolver::lookup(u"127.0.0.1", [o, n](rt::Int, rt::UInt) { o[(*n)++] = 1; }));
    // The first answer is in before the second lookup starts: delivery follows answers.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(count, 0) << "a lookup must never answer before the loop turns";
    settle();
    ASSERT_TRUE(rt::Resolver::lookup(u"localhost", [o, n](rt::Int, rt::UInt) { o[(*n)++] = 2; }));
    EXPECT_EQ(count, 1);
    settle();
    EXPECT_EQ(count, 2);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 2);
}

TEST(rt_Resolver, RefusesToStartWithoutAName) {
    EXPECT_FALSE(rt::Resolver::lookup(rt::String(), [](rt::Int, rt::UInt) {}));
    EXPECT_FALSE(rt::Resolver::lookup(u"", [](rt::Int, rt::UInt) {}));
    EXPECT_EQ(rt::Resolver::pendingCount(), 0);
}
