#include "tool/TraceUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "rt/Error.h"
#include "src/SaveDirFixture.h"
#include "tool/LogUtils.h"

namespace {

class tool_TraceUtils : public fixture::SaveDir {};

template <class E>
std::exception_ptr caught(E e) {
    try {
        throw e;
    } catch (...) {
        return std::current_exception();
    }
}

}  // namespace

// External linkage, so the program exports its name.
__attribute__((noinline)) void traceUtilsTestFailInside() { throw rt::Error(u"inside"); }

TEST_F(tool_TraceUtils, ExceptionTextByKind) {
    struct Case {
        const char* label;
        std::exception_ptr e;
        const char* message;
    };
    const Case cases[] = {
        {"runtime error", caught(rt::Error(u"Missing level.Foo")), "Missing level.Foo"},
        {"standard error", caught(std::runtime_error("bad thing")), "bad thing"},
        {"a thrown int", caught(42), "Unable to read exception"},
        {"nothing", std::exception_ptr(), "Unable to read exception"},
    };
    for (const Case& c : cases) {
        tool::ExceptionInfos infos = tool::TraceUtils::extractExceptionInfos(c.e);
        EXPECT_EQ(infos.message.toStdString(), c.message) << c.label;
        EXPECT_TRUE(infos.stack.startsWith(u"Called from ")) << c.label;
    }
    try {
        traceUtilsTestFailInside();
    } catch (...) {
        tool::ExceptionInfos infos = tool::TraceUtils::extractExceptionInfos(std::current_exception());
        EXPECT_TRUE(infos.stack.split(u"\n")->first().contains(u"traceUtilsTestFailInside"))
            << "a runtime error's stack starts where it was made: " << infos.stack.utf8();
    }
}

TEST_F(tool_TraceUtils, LogWithExceptionLogsTwoFatalLines) {
    tool::TraceUtils::logWithException(caught(rt::Error(u"boom")), u"Could not do it.");
    rt::String text = tool::LogUtils::get();
    EXPECT_TRUE(text.contains(u" FATAL] [tests/src/tool/TraceUtilsTest.cpp:")) << text.utf8();
    EXPECT_TRUE(text.contains(u"] Could not do it.\n")) << text.utf8();
    EXPECT_TRUE(text.contains(u"] boom \n Called from ")) << text.utf8();
}

TEST_F(tool_TraceUtils, TraceWithExceptionPrintsOnlyToTheConsole) {
    testing::internal::CaptureStdout();
    tool::TraceUtils::traceWithException(caught(rt::Error(u"boom")), u"Could not init log file");
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("TraceUtilsTest.cpp:"), std::string::npos) << printed;
    EXPECT_NE(printed.find(": Could not init log file\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find(": boom \n Called from "), std::string::npos) << printed;
    EXPECT_EQ(tool::LogUtils::buffer->count(), 0);
}
