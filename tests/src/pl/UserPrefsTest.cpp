#include "pl/UserPrefs.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include "mobile/FS.h"
#include "platform/UserDefaults.h"
#include "rt/File.h"
#include "rt/Error.h"

TEST(pl_UserPrefs, DefaultsOnlyForKeysNeverWritten) {
    char dir[] = "/tmp/vv-prefs-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    rt::String file = rt::String::fromUtf8(dir) + u"/preferences.json";
    platform::UserDefaults::useFile(file);
    EXPECT_EQ(pl::UserPrefs::getInt(u"rateQueriesCount", 2), 2);
    pl::UserPrefs::saveInt(u"rateQueriesCount", 0);
    EXPECT_EQ(pl::UserPrefs::getInt(u"rateQueriesCount", 2), 0);
    pl::UserPrefs::saveBool(u"appRated", true);
    EXPECT_TRUE(pl::UserPrefs::getBool(u"appRated", false));
    pl::UserPrefs::saveFloat(u"lastQueried", 12.5);
    EXPECT_EQ(pl::UserPrefs::getFloat(u"lastQueried", 0), 12.5);
    try {
        pl::UserPrefs::getInt(rt::String(), 0);
        ADD_FAILURE() << "a null key must fail";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.kind(), rt::ErrorKind::NullReference);
    }
    platform::UserDefaults::useFile(rt::String());
    unlink(file.utf8());
    rmdir(dir);
}

TEST(pl_UserPrefs, AFreshInstallationHoldsNothingAndValuesStayInTheDocuments) {
    char dir[] = "/tmp/vv-prefs-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    rt::String docs = rt::String::fromUtf8(dir);
    mobile::FS::setDocumentPath(docs);
    platform::UserDefaults::useFile(rt::String());  // the store of the documents folder
    EXPECT_EQ(pl::UserPrefs::getInt(u"completedRun", 0), 0);
    pl::UserPrefs::saveInt(u"completedRun", 3);
    pl::UserPrefs::saveInt(u"totalPlaytimeMinutes", 95);
    // A new process reads them back from the documents folder.
    platform::UserDefaults::useFile(rt::String());
    EXPECT_EQ(pl::UserPrefs::getInt(u"completedRun", 0), 3);
    EXPECT_EQ(pl::UserPrefs::getInt(u"totalPlaytimeMinutes", 0), 95);
    EXPECT_TRUE(rt::File::exists(docs + u"/preferences.json"));
    platform::UserDefaults::useFile(rt::String());
    mobile::FS::setDocumentPath(rt::String());
    unlink((docs + u"/preferences.json").utf8());
    rmdir(dir);
}
