#include "mobile/FS.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "gcore/ResTestSupport.h"
#include "rt/File.h"

using namespace vvtest;

TEST(mobile_FS, DocumentsFollowTheLauncherElseXdgDataHome) {
    TempDir dir;
    std::string saved = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", dir.path().utf8(), 1);
    mobile::FS::setDocumentPath(rt::String());
    EXPECT_EQ(str(mobile::FS::getDocumentPath()), str(dir.path()) + "/vevodo");
    EXPECT_TRUE(rt::File::isDirectory(dir.at("vevodo")));  // made on first use

    mobile::FS::setDocumentPath(dir.at("docs"));
    EXPECT_EQ(str(mobile::FS::getDocumentPath()), str(dir.at("docs")));
    mobile::FS::setDocumentPath(rt::String());
    if (saved.empty())
        unsetenv("XDG_DATA_HOME");
    else
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

TEST(mobile_FS, ResourcesFollowTheLauncherElseTheBuiltPack) {
    mobile::FS::setResourcePath(u"/opt/game/res");
    EXPECT_EQ(str(mobile::FS::getResourcePath()), "/opt/game/res");
    mobile::FS::setResourcePath(rt::String());
    EXPECT_TRUE(str(mobile::FS::getResourcePath()).ends_with("/content"));
}
