#include "tool/LogUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "rt/Array.h"
#include "rt/File.h"
#include "src/SaveDirFixture.h"

namespace {

using Log = tool::LogUtils;

class tool_LogUtils : public fixture::SaveDir {
protected:
    std::string logText() const { return read(Log::logDir + Log::logFile); }
    static int countOf(const std::string& text, const std::string& needle) {
        int n = 0;
        for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) n++;
        return n;
    }
};

class tool_LogUtils_NoInit : public tool_LogUtils {
protected:
    void SetUp() override {
        startLog = false;
        tool_LogUtils::SetUp();
    }
};

}  // namespace

TEST_F(tool_LogUtils, LineShowsTimeSeverityPositionAndMessage) {
    int line = __LINE__ + 1;
    rt::String out = Log::formatOutput(u"disk nearly full", tool::Severity::WARNING, tool::PosInfos());
    std::string expected = "[14:03:27 WARNING] [tests/src/tool/LogUtilsTest.cpp:" + std::to_string(line) +
                           " tool_LogUtils_LineShowsTimeSeverityPositionAndMessage_Test.TestBody] disk nearly full\n";
    EXPECT_EQ(out.toStdString(), expected);
}

TEST_F(tool_LogUtils, PositionNamesTheClassAndMethodOfTheCaller) {
    struct Probe {
        static tool::PosInfos here() { return tool::PosInfos(); }
    };
    tool::PosInfos p = Probe::here();
    EXPECT_EQ(p.methodName().toStdString(), "here");
    EXPECT_TRUE(p.className().endsWith(u"Probe")) << p.className().utf8();
    auto inLambda = [] { return tool::PosInfos(); };
    EXPECT_EQ(inLambda().methodName().toStdString(), "TestBody") << "a lambda reports the function holding it";
}

TEST_F(tool_LogUtils, MissingPositionAndLineFeedsInMessages) {
    struct Case {
        rt::String message;
        tool::PosInfos pos;
        std::string expected;
    };
    const Case cases[] = {
        {u"lost", tool::PosInfos::none(), "[14:03:27 ERROR] [Could not read position]lost\n"},
        {u"a\nb\n", tool::PosInfos::none(), "[14:03:27 ERROR] [Could not read position]a\nb\n\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Log::formatOutput(c.message, tool::Severity::ERROR, c.pos).toStdString(), c.expected);
}

TEST_F(tool_LogUtils_NoInit, BeforeInitNothingIsKeptAnywhere) {
    testing::internal::CaptureStdout();
    Log::logFatal(u"too early");
    Log::saveLogs();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(rt::File::exists(Log::logDir)) << "no folder, no file";
    Log::init();
    EXPECT_EQ(Log::buffer->count(), 0);
}

TEST_F(tool_LogUtils, EverySeverityIsKeptAndWarningsArePrinted) {
    EXPECT_EQ(Log::minSeverity, tool::Severity::TRACE);
    struct Case {
        tool::Severity severity;
        bool printed;
    };
    const Case cases[] = {{tool::Severity::TRACE, false},   {tool::Severity::DEBUG, false},
                          {tool::Severity::INFORMATION, false}, {tool::Severity::WARNING, true},
                          {tool::Severity::ERROR, true},    {tool::Severity::FATAL, true}};
    for (const Case& c : cases) {
        rt::Int before = Log::buffer->count();
        testing::internal::CaptureStdout();
        Log::log(u"m", c.severity);
        std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(Log::buffer->count(), before + 1) << tool::severityName(c.severity).utf8();
        EXPECT_EQ(printed.find(" " + tool::severityName(c.severity).toStdString() + "] ") != std::string::npos,
                  c.printed)
            << tool::severityName(c.severity).utf8() << ": " << printed;
    }
    Log::log(rt::String(), tool::Severity::FATAL);
    EXPECT_EQ(Log::buffer->count(), 6) << "a null message is dropped";
}

TEST_F(tool_LogUtils, LinesReachTheFileInBatchesOf99ExactlyOnceInOrder) {
    for (int i = 1; i <= 98; i++) Log::logDebug(rt::String::ofInt(i));
    EXPECT_EQ(logText(), "") << "98 lines stay in memory";
    Log::logDebug(u"99");
    EXPECT_EQ(countOf(logText(), "\n"), 99) << "the 99th line writes the batch";
    EXPECT_EQ(Log::buffer->count(), 0);
    for (int i = 100; i <= 3 * 99 + 5; i++) Log::logDebug(rt::String::ofInt(i));
    Log::saveLogs();
    std::string text = logText();
    ASSERT_EQ(countOf(text, "\n"), 3 * 99 + 5);
    std::size_t at = 0;
    for (int i = 1; i <= 3 * 99 + 5; i++) {
        std::string tail = "] " + std::to_string(i) + "\n";
        std::size_t found = text.find(tail, at);
        ASSERT_NE(found, std::string::npos) << "line " << i << " missing or out of order";
        at = found + tail.size();
    }
}

TEST_F(tool_LogUtils, GetWritesTheBufferAndAnswersTheFile) {
    EXPECT_EQ(Log::get().toStdString(), "") << "nothing logged";
    EXPECT_FALSE(rt::File::exists(Log::logDir + Log::logFile)) << "get makes no file";
    Log::logInformation(u"été");
    rt::String text = Log::get();
    EXPECT_TRUE(text.endsWith(u"été\n")) << text.utf8();
    EXPECT_EQ(text, Log::get()) << "asking twice writes nothing twice";
}

TEST_F(tool_LogUtils, FileIsNamedAfterTheDayOfStart) {
    EXPECT_EQ(Log::logFile.toStdString(), "varnholt-24-05-17.log");
    EXPECT_TRUE(rt::File::isDirectory(Log::logDir));
}

TEST_F(tool_LogUtils, WriteFailureLosesOnlyThatLine) {
    rt::File::deleteDirectory(Log::logDir);
    testing::internal::CaptureStdout();
    Log::logDebug(u"first");
    Log::saveLogs();
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Could not write log file"), std::string::npos) << printed;
    rt::File::createDirectory(Log::logDir);
    Log::logDebug(u"second");
    Log::saveLogs();
    EXPECT_EQ(countOf(logText(), "\n"), 1);
    EXPECT_NE(logText().find("second"), std::string::npos);
}

TEST_F(tool_LogUtils_NoInit, StartUpKeepsTheNineNewestLogFilesAndOthersAlone) {
    rt::File::createDirectory(Log::logDir);
    // Created newest first, so neither creation order nor any listing order is day order.
    rt::Array<rt::String>* days = rt::Array<rt::String>::of(
        {u"24-05-16", u"24-05-15", u"24-05-14", u"24-04-30", u"24-04-29", u"24-01-02", u"23-12-31", u"23-12-30",
         u"23-11-01", u"23-10-09", u"22-06-01", u"21-03-03"});
    for (const rt::String& d : *days) write(Log::logDir + u"varnholt-" + d + u".log", "x");
    write(Log::logDir + u"other.log", "mine");
    write(Log::logDir + u"varnholt-notes.txt", "mine");
    Log::init();
    rt::Array<rt::String>* left = rt::File::readDirectory(Log::logDir);
    EXPECT_EQ(left->length(), 9 + 2);
    for (rt::Int i = 0; i < days->length(); i++) {
        bool kept = rt::File::exists(Log::logDir + u"varnholt-" + (*days)[i] + u".log");
        EXPECT_EQ(kept, i < 9) << (*days)[i].utf8() << (i < 9 ? " is among the newest" : " is among the oldest");
    }
    EXPECT_TRUE(rt::File::exists(Log::logDir + u"other.log"));
    EXPECT_TRUE(rt::File::exists(Log::logDir + u"varnholt-notes.txt"));
}

TEST_F(tool_LogUtils_NoInit, StartUpNeverDeletesTheCurrentDaysFile) {
    rt::File::createDirectory(Log::logDir);
    // Today's file and eleven from later days (a clock that was set back): today's stays.
    write(Log::logDir + u"varnholt-24-05-17.log", "today\n");
    for (int m = 1; m <= 11; m++)
        write(Log::logDir + u"varnholt-25-" + (m < 10 ? rt::String(u"0") : rt::String()) + rt::String::ofInt(m) + u"-01.log", "x");
    Log::init();
    EXPECT_EQ(rt::File::readDirectory(Log::logDir)->length(), 9);
    EXPECT_EQ(read(Log::logDir + u"varnholt-24-05-17.log"), "today\n");
}
