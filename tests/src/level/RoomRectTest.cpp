#include "level/RoomRect.h"

#include <gtest/gtest.h>

TEST(level_RoomRect, NeighboursMayShareOneBorderLineButNoMore) {
    struct Case {
        const char* name;
        rt::Int qx, qy, qw, qh;
        bool qOverlap, overlap;
        rt::Int ox, oy;
        bool fits;
    };
    // The rectangle under test is 10 x 10 at (0,0), moved by (ox, oy).
    const Case cases[] = {
        {"sharing one column", 9, 0, 10, 10, false, false, 0, 0, true},
        {"two columns deep", 8, 0, 10, 10, false, false, 0, 0, false},
        {"sharing one row", 0, 9, 10, 10, false, false, 0, 0, true},
        {"two rows deep", 0, 8, 10, 10, false, false, 0, 0, false},
        {"moved onto it", 20, 20, 10, 10, false, false, 15, 15, false},
        {"moved wall to wall", 20, 20, 10, 10, false, false, 11, 20, true},
        {"both may overlap", 2, 2, 4, 4, true, true, 0, 0, true},
        {"only one may overlap", 2, 2, 4, 4, true, false, 0, 0, false},
        {"corner to corner", 9, 9, 10, 10, false, false, 0, 0, true},
        {"a band across the level", -5000, 4, 10000, 2, true, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        auto* r = new level::RoomRect(nullptr, 0, 0, 10, 10, c.overlap);
        auto* placed = rt::Array<level::RoomRect*>::of({new level::RoomRect(nullptr, c.qx, c.qy, c.qw, c.qh, c.qOverlap)});
        EXPECT_EQ(r->checkFit(placed, c.ox, c.oy), c.fits) << c.name;
    }
}

TEST(level_RoomRect, TheFirstConflictInTheListDecides) {
    auto* r = new level::RoomRect(nullptr, 0, 0, 4, 4);
    auto* placed = new rt::Array<level::RoomRect*>();
    EXPECT_TRUE(r->checkFit(placed, 0, 0)) << "nothing placed yet";
    placed->push(new level::RoomRect(nullptr, 30, 0, 4, 4));
    placed->push(new level::RoomRect(nullptr, 0, 3, 4, 4));
    EXPECT_TRUE(r->checkFit(placed, 0, 0));
    placed->push(new level::RoomRect(nullptr, 3, 3, 1, 1));
    EXPECT_TRUE(r->checkFit(placed, 0, 0)) << "a one-cell rectangle on the corner cell";
    placed->push(new level::RoomRect(nullptr, 1, 1, 3, 3));
    EXPECT_FALSE(r->checkFit(placed, 0, 0));
    EXPECT_TRUE(r->checkFit(placed, -3, -3)) << "moved to share only the corner column and row";
}
