#include "platform/CallStack.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "gcore/ResTestSupport.h"

using platform::CallStack;

namespace {

__attribute__((noinline)) rt::Int captureDeep(int depth, void** buffer, rt::Int size) {
    if (depth > 0) {
        rt::Int r = captureDeep(depth - 1, buffer, size);
        asm volatile("" ::: "memory");  // keeps the recursion a real call chain
        return r;
    }
    return CallStack::capture(buffer, size);
}

}  // namespace

TEST(platform_CallStack, TheLastEightCopiedFramesAreLeftOut) {
    struct Case {
        rt::Int frames, size, reported;
    };
    for (Case c : {Case{5, 64, 0}, Case{20, 10, 2}, Case{8, 8, 0}, Case{30, 64, 22}})
        EXPECT_EQ(CallStack::reported(c.frames, c.size), c.reported) << c.frames << "/" << c.size;
}

TEST(platform_CallStack, EntriesOfTheLatestCaptureHaveTheirSymbolLines) {
    void* buffer[64] = {};
    rt::Int n = captureDeep(20, buffer, 64);
    EXPECT_GT(n, 10);
    EXPECT_FALSE(CallStack::entryText(buffer[0]).length() == 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(CallStack::entryText(reinterpret_cast<void*>(0x10)).length(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Stack not found");
}
