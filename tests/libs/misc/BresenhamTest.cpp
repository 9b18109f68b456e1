#include "libs/misc/Bresenham.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "g2d/col/IPoint.h"

using libs::misc::Bresenham;
using Cell = Bresenham::Cell;

namespace {

void expectCells(rt::Array<Cell>* got, std::initializer_list<Cell> expected) {
    ASSERT_EQ(got->length(), static_cast<rt::Int>(expected.size()));
    rt::Int i = 0;
    for (const Cell& e : expected) {
        EXPECT_EQ((*got)[i], e) << "cell " << i << ": got (" << (*got)[i].x << "," << (*got)[i].y << ")";
        i++;
    }
}

}  // namespace

TEST(libs_misc_Bresenham, FatLinesFillEveryCorner) {
    expectCells(Bresenham::getFatLine(0, 0, 3, 1), {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 1}});
    expectCells(Bresenham::getFatLine(0, 0, 2, 2), {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}});
    expectCells(Bresenham::getFatLine(0, 0, 1, 3), {{0, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {1, 3}});
    expectCells(Bresenham::getFatLine(2, 5, 5, 5), {{2, 5}, {3, 5}, {4, 5}, {5, 5}});
    expectCells(Bresenham::getFatLine(4, 4, 4, 4), {{4, 4}});
    // Downward minor steps.
    expectCells(Bresenham::getFatLine(0, 0, 2, -2), {{0, 0}, {0, -1}, {1, 0}, {1, -1}, {1, -2}, {2, -1}, {2, -2}});
}

TEST(libs_misc_Bresenham, FatLineOrder) {
    expectCells(Bresenham::getFatLine(3, 0, 0, 0, true), {{3, 0}, {2, 0}, {1, 0}, {0, 0}});
    expectCells(Bresenham::getFatLine(3, 0, 0, 0), {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    // Steep and reversed: ordered by y, then back to the caller's start.
    expectCells(Bresenham::getFatLine(1, 3, 0, 0, true), {{1, 3}, {1, 2}, {0, 2}, {1, 1}, {0, 1}, {0, 0}});
    // Already in order: the flag changes nothing.
    expectCells(Bresenham::getFatLine(0, 0, 3, 0, true), {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
}

TEST(libs_misc_Bresenham, FatLinesAreSideConnectedFromEndToEnd) {
    struct Case {
        rt::Int x0, y0, x1, y1;
    };
    for (Case c : {Case{0, 0, 7, 3}, Case{-4, 2, 5, -6}, Case{3, 3, -2, 9}, Case{0, 0, 10, 1}, Case{5, -5, -5, 5}}) {
        auto* line = Bresenham::getFatLine(c.x0, c.y0, c.x1, c.y1, true);
        EXPECT_EQ((*line)[0], (Cell{c.x0, c.y0}));
        EXPECT_EQ(line->last(), (Cell{c.x1, c.y1}));
        // Flood the cells through shared sides only, from the start: every cell must be reached.
        rt::Int n = line->length();
        auto* reached = new rt::Array<bool>(n);
        (*reached)[0] = true;
        for (bool grew = true; grew;) {
            grew = false;
            for (rt::Int i = 0; i < n; i++) {
                if ((*reached)[i]) continue;
                for (rt::Int j = 0; j < n; j++) {
                    rt::Int d = std::abs((*line)[i].x - (*line)[j].x) + std::abs((*line)[i].y - (*line)[j].y);
                    if ((*reached)[j] && d == 1) {
                        (*reached)[i] = grew = true;
                        break;
                    }
                }
            }
        }
        for (rt::Int i = 0; i < n; i++) {
            EXPECT_TRUE((*reached)[i]) << "cell " << i;
            for (rt::Int j = 0; j < i; j++) EXPECT_FALSE((*line)[i] == (*line)[j]) << "repeated cell " << i;
        }
    }
}

TEST(libs_misc_Bresenham, DiscOfRadiusOneIsAPlus) {
    auto* disc = Bresenham::getDisc(0, 0, 1);
    rt::Int expected[][2] = {{-1, 0}, {0, 0}, {1, 0}, {0, 1}, {0, -1}};
    ASSERT_EQ(disc->length(), 5);
    for (rt::Int i = 0; i < 5; i++) {
        EXPECT_EQ((*disc)[i]->x, expected[i][0]) << i;
        EXPECT_EQ((*disc)[i]->y, expected[i][1]) << i;
    }
}

TEST(libs_misc_Bresenham, DiscRowsAndSpecialRadii) {
    struct Case {
        rt::Int r;
        rt::Int cells;
    };
    for (Case c : {Case{-1, 0}, Case{0, 3}, Case{1, 5}, Case{2, 21}}) {
        EXPECT_EQ(Bresenham::getDisc(10, -4, c.r)->length(), c.cells) << c.r;
    }
    // Radius 2: rows of 3, 5, 5, 5, 3 around the centre row.
    rt::Int rows[5] = {};
    for (auto* p : *Bresenham::getDisc(10, -4, 2)) rows[p->y + 4 + 2]++;
    rt::Int expected[] = {3, 5, 5, 5, 3};
    for (rt::Int i = 0; i < 5; i++) EXPECT_EQ(rows[i], expected[i]) << i;
    // Radius 0 visits the centre each time.
    for (auto* p : *Bresenham::getDisc(7, 8, 0)) EXPECT_TRUE(p->x == 7 && p->y == 8);
}

TEST(libs_misc_Bresenham, LargerDiscsVisitEachCellOnceAndStayRound) {
    for (rt::Int r = 1; r <= 12; r++) {
        bool seen[25][25] = {};
        rt::Int count = 0;
        bool ok = true;
        Bresenham::iterateDisc(0, 0, r, [&](rt::Int x, rt::Int y) {
            ASSERT_LE(std::abs(x), r);
            ASSERT_LE(std::abs(y), r);
            if (seen[x + 12][y + 12]) ok = false;
            seen[x + 12][y + 12] = true;
            count++;
        });
        EXPECT_TRUE(ok) << "a cell visited twice, radius " << r;
        // Symmetric in both axes, and spans are gapless: each row is one run centred on x = 0.
        for (rt::Int y = -r; y <= r; y++) {
            EXPECT_TRUE(seen[12][y + 12]) << r << " row " << y;
            for (rt::Int x = -r; x <= r; x++) {
                EXPECT_EQ(seen[x + 12][y + 12], seen[-x + 12][y + 12]);
                EXPECT_EQ(seen[x + 12][y + 12], seen[x + 12][-y + 12]);
                if (x > 0 && seen[x + 12][y + 12]) {
                    EXPECT_TRUE(seen[x - 1 + 12][y + 12]);
                }
            }
        }
        EXPECT_GT(count, 0);
    }
}
