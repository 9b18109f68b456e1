#include "tool/FxTileCache.h"

#include <gtest/gtest.h>

#include "Assets.h"
#include "g2d/Tile.h"
#include "libs/gfx/slib/LibGroup.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "rt/Error.h"
#include "src/AssetsPackFixture.h"
#include "tool/FxTile.h"

namespace {

class tool_FxTileCache : public fixture::AssetsPack {};

// A library with one 4 x 4 frame for every list of the cache, except `missing`, which has no
// frame or, with `emptyGroup`, a group without frames.
libs::gfx::slib::SpriteLib* libraryWithout(const rt::String& missing, bool emptyGroup) {
    auto* pages = new rt::Array<g2d::Tile*>();
    pages->push(new g2d::Tile(nullptr, 0, 0, 64, 64));
    auto* lib = new libs::gfx::slib::SpriteLib(pages);
    for (rt::Int i = 0; i < tool::FxTileCache::COUNT; i++) {
        rt::String g = tool::FxTileCache::groupName(i);
        if (g == missing) {
            if (emptyGroup) lib->createGroup(g);
            continue;
        }
        lib->sliceCustom(g, 0, 0, 0, 0, 4, 4, 0, 0, 4, 4);
    }
    return lib;
}

}  // namespace

// Over the sample atlas: list i holds every frame of its group, in frame order, with id i.
TEST_F(tool_FxTileCache, EveryListHoldsItsGroupsFramesWithItsNumber) {
    auto* lib = libs::gfx::slib::assets::Atlas::load(u"atlas/fxCommon.atlas");
    auto* cache = new tool::FxTileCache(lib);
    for (rt::Int i = 0; i < tool::FxTileCache::COUNT; i++) {
        rt::String g = tool::FxTileCache::groupName(i);
        rt::Array<tool::FxTile*>* l = cache->list(i);
        rt::Array<libs::gfx::slib::FrameData*>* frames = lib->lookupGroup(g)->frames;
        ASSERT_EQ(l->length(), frames->length()) << g.utf8();
        for (rt::Int f = 0; f < l->length(); f++) {
            tool::FxTile* t = (*l)[f];
            EXPECT_EQ(t->id, i) << g.utf8();
            EXPECT_EQ(t->tile->x, (*frames)[f]->x) << g.utf8() << " frame " << f;
            EXPECT_EQ(t->tile->y, (*frames)[f]->y) << g.utf8() << " frame " << f;
        }
    }
    // The named fields are the numbered lists.
    struct Case {
        rt::Array<tool::FxTile*>* field;
        rt::Int id;
    };
    for (Case c : {Case{cache->_ATSand, 0}, Case{cache->_empty, 11}, Case{cache->_fxDisk, 28}, Case{cache->_fxHalo, 52},
                   Case{cache->_fxLargeHalo, 53}, Case{cache->_fxBrutality, 94}, Case{cache->_fxFinesse, 95},
                   Case{cache->_fxSurvival, 96}, Case{cache->_fxBuerFire, 161}}) {
        EXPECT_EQ(c.field, cache->list(c.id));
        EXPECT_EQ((*c.field)[0]->id, c.id);
    }
    EXPECT_EQ(cache->_fxSmokeWhite->length(), 5);
    // The rings the shapes are scaled by.
    EXPECT_EQ((*cache->_fxHalo)[0]->tile->width, 128);
    EXPECT_EQ((*cache->_fxLargeHalo)[0]->tile->width, 240);
}

TEST_F(tool_FxTileCache, AMissingOrEmptyGroupStopsTheWholeCache) {
    struct Case {
        const char16_t* group;
        bool emptyGroup;
    };
    for (Case c : {Case{u"empty", false}, Case{u"empty", true}, Case{u"fxBuerFire", false}, Case{u"ATSand", true}}) {
        rt::String g = rt::String::fromUnits(c.group);
        try {
            new tool::FxTileCache(libraryWithout(g, c.emptyGroup));
            ADD_FAILURE() << "no error without " << g.utf8();
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.message(), u"Unknown group " + g);
        }
    }
}

TEST_F(tool_FxTileCache, AssetsBuildTheCacheOverTheCommonEffectsAtlas) {
    ASSERT_TRUE(Assets::init());
    ASSERT_NE(Assets::fxTile, nullptr);
    EXPECT_EQ((*Assets::fxTile->_fxDisk)[0]->tile->innerTex, (*Assets::fx->pages)[0]->innerTex);
    EXPECT_EQ(Assets::fx->pages->length(), 1) << "the effects draw from a single page";
}
