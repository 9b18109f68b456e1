#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include "gcore/ResTestSupport.h"
#include "rt/File.h"

using namespace vvtest;
using platform::UserDefaults;

TEST(platform_UserDefaults, AMissingKeyIsToldApartFromAStoredZero) {
    TempDir dir;
    UserDefaults::useFile(dir.at("preferences.json"));
    EXPECT_EQ(UserDefaults::readInt(u"completedRun", 7), 7);
    EXPECT_EQ(UserDefaults::readBool(u"appRated", true), true);
    EXPECT_EQ(UserDefaults::readFloat(u"lastQueried", -1.5), -1.5);
    UserDefaults::saveInt(u"completedRun", 0);
    UserDefaults::saveBool(u"appRated", false);
    UserDefaults::saveFloat(u"lastQueried", 1700000000.25);
    EXPECT_EQ(UserDefaults::readInt(u"completedRun", 7), 0);
    EXPECT_EQ(UserDefaults::readBool(u"appRated", true), false);

    // The values survive a restart: a new reader of the same file.
    UserDefaults::useFile(dir.at("preferences.json"));
    EXPECT_EQ(UserDefaults::readInt(u"completedRun", 7), 0);
    EXPECT_EQ(UserDefaults::readFloat(u"lastQueried", 0), 1700000000.25);
    EXPECT_EQ(UserDefaults::readInt(u"lastQueried", 0), 1700000000);  // read as another type
    EXPECT_EQ(UserDefaults::readInt(u"totalPlaytimeMinutes", 3), 3);
    UserDefaults::useFile(rt::String());
}

TEST(platform_UserDefaults, ADamagedFileStartsEmptyAndNullKeysAreRefused) {
    TempDir dir;
    rt::File::saveText(dir.at("preferences.json"), u"{ not json");
    UserDefaults::useFile(dir.at("preferences.json"));
    EXPECT_EQ(UserDefaults::readInt(u"completedRun", 4), 4);
    UserDefaults::saveInt(u"completedRun", 5);
    UserDefaults::useFile(dir.at("preferences.json"));
    EXPECT_EQ(UserDefaults::readInt(u"completedRun", 4), 5);
    EXPECT_NE(errorOf([] { UserDefaults::readInt(rt::String(), 0); }), "(no error)");
    UserDefaults::useFile(rt::String());
}
