#include "mobile/Social.h"

#include <gtest/gtest.h>

#include <string>

#include "gcore/MainLoop.h"
#include "gcore/ResTestSupport.h"
#include "mobile/FS.h"
#include "platform/GameCenterManager.h"
#include "rt/File.h"

using namespace vvtest;
using mobile::Social;

namespace {

// A documents folder of the test's own and the game service as a new process has it.
class mobile_SocialService : public testing::Test {
protected:
    void SetUp() override {
        Social::reset();
        mobile::FS::setDocumentPath(dir.path());
    }
    void TearDown() override {
        Social::reset();
        mobile::FS::setDocumentPath(rt::String());
    }
    // Runs what the service answers later.
    static void settle() {
        for (int i = 0; i < 4; i++) gcore::MainLoop::runPendingEvents();
    }
    static void signIn() {
        Social::init();
        Social::authenticate();
        settle();
    }
    static std::string records() {
        rt::String p = platform::GameCenterManager::recordsPath();
        return rt::File::exists(p) ? str(rt::File::getText(p)) : "";
    }
    TempDir dir;
};

}  // namespace

TEST_F(mobile_SocialService, StartsOnceAndSignsInLater) {
    std::string calls;
    Social::onAuthenticatedChange = [&](bool v) { calls += v ? "in;" : "out;"; };
    EXPECT_TRUE(Social::init([&](bool ok, bool startSignIn) { calls += ok && startSignIn ? "init;" : "bad;"; }));
    EXPECT_TRUE(Social::init([&](bool, bool) { calls += "again;"; }));
    Social::authenticate();
    EXPECT_TRUE(Social::isSigningIn);
    EXPECT_FALSE(Social::isSignedIn);  // the answer comes later
    settle();
    EXPECT_TRUE(Social::isSignedIn);
    EXPECT_FALSE(Social::isSigningIn);
    EXPECT_EQ(calls, "init;in;");

    // A status equal to the current one only ends the sign-in request.
    Social::authenticate();
    settle();
    EXPECT_FALSE(Social::isSigningIn);
    EXPECT_EQ(calls, "init;in;");

    Social::reset();
    Social::_initializing = true;
    EXPECT_FALSE(Social::init());
}

TEST_F(mobile_SocialService, AListenerIsAddedOncePerFunction) {
    rt::Fn<void(bool, const rt::String&)> listener = [](bool, const rt::String&) {};
    Social::addConnectionStatusListener(listener);
    Social::addConnectionStatusListener(listener);
    EXPECT_EQ(Social::socialListeners->length(), 1);
}

TEST_F(mobile_SocialService, ReportsAreClampedAndKeptAsRecords) {
    signIn();
    Social::reportAchievement(u"", 100);
    Social::reportAchievement(u"A_AA", -5);
    Social::reportAchievement(u"B_AA", 250);
    EXPECT_FALSE(Social::isUnlockedAchievement(u"B_AA"));  // until the report succeeded
    settle();
    EXPECT_EQ(records(), "{\n\t\"A_AA\": 0.0,\n\t\"B_AA\": 100.0\n}");
    EXPECT_FALSE(Social::isUnlockedAchievement(u"A_AA"));
    EXPECT_TRUE(Social::isUnlockedAchievement(u"B_AA"));

    // Held at 100: nothing is sent again.
    rt::File::deleteFile(platform::GameCenterManager::recordsPath());
    Social::reportAchievement(u"B_AA", 100);
    settle();
    EXPECT_EQ(records(), "");
}

TEST_F(mobile_SocialService, ProgressThenCompletionAndTheRecordsOutliveTheProcess) {
    signIn();
    Social::reportAchievement(u"C_AA", 40);
    settle();
    EXPECT_FALSE(Social::isUnlockedAchievement(u"C_AA"));
    Social::reportAchievement(u"C_AA", 100);
    settle();
    EXPECT_TRUE(Social::isUnlockedAchievement(u"C_AA"));

    // A new process knows nothing until the player signed in and the records were loaded.
    Social::reset();
    EXPECT_FALSE(Social::isUnlockedAchievement(u"C_AA"));
    signIn();
    EXPECT_TRUE(Social::isUnlockedAchievement(u"C_AA"));
}

TEST_F(mobile_SocialService, ReportsOfASignedOutPlayerFailAndAreSentAgainLater) {
    Social::init();
    Social::reportAchievement(u"D_AA", 100);
    settle();
    EXPECT_FALSE(Social::isUnlockedAchievement(u"D_AA"));
    EXPECT_EQ(records(), "");
    Social::authenticate();
    settle();
    Social::reportAchievement(u"D_AA", 100);
    settle();
    EXPECT_TRUE(Social::isUnlockedAchievement(u"D_AA"));
}
