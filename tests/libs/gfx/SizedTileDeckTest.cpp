#include "libs/gfx/SizedTileDeck.h"

#include <gtest/gtest.h>

#include "libs/gfx/_SizedTileDecks/SizedTileDecks_Impl_.h"
#include "libs/gfx/slib/SlibFixture.h"

using libs::gfx::SizedTileDeck;
using libs::gfx::_SizedTileDecks::SizedTileDecks_Impl_;

TEST(libs_gfx_SizedTileDecks, OneDeckPerPictureSize) {
    auto* l = slibtest::lib();
    l->sliceCustom(u"deco", 0, 0, 0, 0, 16, 16, 0, 0, 16, 16);
    l->sliceCustom(u"deco", 0, 1, 16, 0, 16, 16, 0, 0, 16, 16);
    l->sliceCustom(u"deco", 0, 3, 32, 0, 32, 16, 0, 0, 32, 16);
    auto* decks = SizedTileDecks_Impl_::fromGroup(l, u"deco", 0.5, 1.0);
    ASSERT_EQ(decks->length(), 2);
    SizedTileDeck* small = decks->get(0)->wid == 16 ? decks->get(0) : decks->get(1);
    SizedTileDeck* wide = decks->get(0)->wid == 16 ? decks->get(1) : decks->get(0);
    EXPECT_EQ(small->size, 2);
    EXPECT_EQ(small->hei, 16);
    EXPECT_EQ(wide->size, 1);
    EXPECT_EQ(wide->wid, 32);
    EXPECT_EQ(wide->pop()->dx, -16) << "tiles placed by the pivot ratios";
    // Both small tiles come out before either comes back.
    g2d::Tile* a = small->pop();
    g2d::Tile* b = small->pop();
    EXPECT_NE(a->x, b->x);

    EXPECT_EQ(SizedTileDecks_Impl_::fromGroup(l, u"none")->length(), 0);
}

TEST(libs_gfx_SizedTileDecks, TheBestFitWastesLeast) {
    auto* square = new SizedTileDeck(16, 16);
    auto* flat = new SizedTileDeck(20, 8);
    auto* twin = new SizedTileDeck(16, 16);
    auto* t1 = new g2d::Tile(nullptr, 1, 0, 16, 16);
    auto* t2 = new g2d::Tile(nullptr, 2, 0, 20, 8);
    auto* t3 = new g2d::Tile(nullptr, 3, 0, 16, 16);
    square->push(t1);
    flat->push(t2);
    twin->push(t3);
    auto* decks = rt::Array<SizedTileDeck*>::of({flat, square, twin});
    struct Case {
        rt::Int w, h;
        g2d::Tile* tile;
    };
    for (Case c : {Case{20, 20, t1}, Case{20, 9, t2}, Case{16, 16, t1}, Case{10, 10, nullptr}, Case{19, 30, t1}}) {
        auto* fit = SizedTileDecks_Impl_::getBestFit(decks, c.w, c.h);
        if (!c.tile) {
            EXPECT_EQ(fit, nullptr) << c.w << "x" << c.h;
            continue;
        }
        ASSERT_NE(fit, nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(fit->tile, c.tile) << c.w << "x" << c.h << ": ties go to the deck met first";
        EXPECT_EQ(fit->wid, c.tile->width);
    }
}
