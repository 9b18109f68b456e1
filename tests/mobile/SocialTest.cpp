#include "mobile/Social.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gcore/MainLoop.h"
#include "gcore/ResTestSupport.h"
#include "mobile/FS.h"
#include "rt/Array.h"
#include "rt/File.h"

using namespace vvtest;

namespace {

// The documents folder of the test, with a signed-in player.
struct mobile_Social : testing::Test {
    TempDir dir;

    void SetUp() override {
        mobile::Social::reset();
        mobile::FS::setDocumentPath(dir.path());
        signIn();
    }
    void TearDown() override {
        mobile::Social::reset();
        mobile::FS::setDocumentPath(rt::String());
    }
    static void signIn() {
        mobile::Social::init();
        mobile::Social::authenticate();
        for (int i = 0; i < 3; i++) gcore::MainLoop::runPendingEvents();
        ASSERT_TRUE(mobile::Social::isSignedIn);
    }
    // The leaderboard's answers go to `out` as text.
    static void send(rt::Array<rt::String>* out, const rt::String& board, rt::Int score) {
        mobile::Social::sendScoreToLeaderBoard(board, score, [out](bool ok, rt::String message, rt::Int ps, rt::Int pr,
                                                                   rt::Int ns, rt::Int nr) {
            out->push((ok ? rt::String(u"ok ") : rt::String(u"failed ")) + message + u" " + rt::String::ofInt(ps) + u"/" +
                      rt::String::ofInt(pr) + u" " + rt::String::ofInt(ns) + u"/" + rt::String::ofInt(nr));
        });
    }
    static std::vector<std::string> text(const rt::Array<rt::String>* answers) {
        std::vector<std::string> out;
        for (const rt::String& s : *answers) out.push_back(s.toStdString());
        return out;
    }
};

}  // namespace

TEST_F(mobile_Social, LocalPlayerKeepsTheBestScoreOfEachBoard) {
    auto* answers = new rt::Array<rt::String>();
    send(answers, u"daily", 50);
    EXPECT_EQ(answers->length(), 0) << "the answer comes from the main loop, not from inside the call";
    gcore::MainLoop::runPendingEvents();
    send(answers, u"daily", 80);
    send(answers, u"daily", 10);
    send(answers, u"other", 5);
    gcore::MainLoop::runPendingEvents();
    EXPECT_EQ(text(answers), (std::vector<std::string>{"ok  -1/-1 50/1", "ok  50/1 80/1", "ok  80/1 80/1", "ok  -1/-1 5/1"}));
}

TEST_F(mobile_Social, SignedOutOrUnreadableRecords) {
    auto* answers = new rt::Array<rt::String>();
    mobile::Social::reset();  // a new process, not signed in
    send(answers, u"daily", 50);
    gcore::MainLoop::runPendingEvents();
    EXPECT_FALSE(rt::File::exists(mobile::Social::leaderboardFile())) << "nothing recorded for a signed-out player";
    signIn();
    rt::File::saveText(mobile::Social::leaderboardFile(), u"{not json");
    send(answers, u"daily", 7);
    gcore::MainLoop::runPendingEvents();
    EXPECT_EQ(text(answers), (std::vector<std::string>{"failed joueur non identifié 0/0 0/0", "ok  -1/-1 7/1"}));
}

// A submission whose records cannot be written reports the failure, not a success.
TEST_F(mobile_Social, ASubmissionThatIsNotRecordedFails) {
    auto* answers = new rt::Array<rt::String>();
    rt::File::createDirectory(mobile::Social::leaderboardFile());  // a folder where the file goes
    send(answers, u"daily", 50);
    gcore::MainLoop::runPendingEvents();
    ASSERT_EQ(answers->length(), 1);
    EXPECT_TRUE((*answers)[0].startsWith(u"failed ")) << (*answers)[0].toStdString();
    EXPECT_TRUE((*answers)[0].endsWith(u" 0/0 0/0")) << (*answers)[0].toStdString();
}
