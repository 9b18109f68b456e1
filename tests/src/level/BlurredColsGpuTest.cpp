// The blurred solidity of the level map's cells, drawn on Mesa.
#include <gtest/gtest.h>

#include "g3d/impl/GlTestSupport.h"
#include "g3d/impl/RenderContext.h"
#include "gsl/Cache.h"
#include "Data.h"
#include "cdb/IndexId.h"
#include "level/LevelMap.h"
#include "src/level/LevelMapFixture.h"

namespace {

class level_LevelMap_blurGpu : public gltest::GpuTest {
protected:
    void SetUp() override {
        saved = gsl::Cache::INST;
        gsl::Cache::set(new gsl::Cache());
        GpuTest::SetUp();
        fixture::loadLevelDatabase();
    }
    void TearDown() override {
        GpuTest::TearDown();
        gsl::Cache::set(saved);
    }
    gsl::Cache* saved = nullptr;
};

TEST_F(level_LevelMap_blurGpu, CellsDeepInWallsAreNearlyOneAndOpenSpaceNearlyZero) {
    // Walls fill the left third and the top rows; the rest is open. The width is odd, so the
    // half-size target is rounded down.
    level::LevelMap* m = level::LevelMap::create(Data::level->resolve(u"Test"), 31, 20, 0, nullptr);
    for (rt::Int x = 10; x < 31; x++)
        for (rt::Int y = 4; y < 20; y++) m->setCell(x, y, level::ColType::Empty);
    m->buildBlurredCols(new g3d::impl::RenderContext());
    ASSERT_NE(m->blurredCols, nullptr);
    ASSERT_EQ(m->blurredCols->length(), 31 * 20);
    auto at = [&](rt::Int x, rt::Int y) { return (*m->blurredCols)[x + y * 31]; };
    for (double v : *m->blurredCols) {
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 255.0 / 256.0);
    }
    EXPECT_GT(at(2, 10), 0.9);   // deep in the left wall
    EXPECT_LT(at(25, 15), 0.1);  // deep in open space
    EXPECT_GT(at(9, 12), at(12, 12));  // higher nearer the wall
    EXPECT_GT(at(12, 12), at(16, 12));
    EXPECT_GT(at(20, 3), at(20, 6));   // the top rows are walls too: rows keep their places
}

}  // namespace
