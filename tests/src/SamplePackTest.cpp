// The game reads the sample content through the packed archive the build made.
#include <gtest/gtest.h>

#include "Const.h"
#include "Data.h"
#include "gcore/Res.h"
#include "gcore/res/Loader.h"
#include "mobile/FS.h"
#include "mobile/Res.h"

TEST(SamplePack, TheGameDatabaseLoadsFromResPak) {
    mobile::Res::initPak(mobile::FS::getResourcePath() + u"/res");
    ASSERT_TRUE(gcore::Res::get_loader()->exists(Const::CDB_PATH));
    Data::loadFrom(Const::CDB_PATH);
    EXPECT_NE(Data::level->resolve(u"PrisonStart"), nullptr);
    gcore::Res::set_loader(nullptr);
}
