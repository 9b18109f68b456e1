// The sprite-library cache over the sample pack: one library per atlas path, level libraries
// by name, and the bulk release at a main-level change.
#include "AssetsLibManager.h"

#include <gtest/gtest.h>

#include "g2d/Tile.h"
#include "g3d/mat/Texture.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "src/AssetsPackFixture.h"

using libs::gfx::slib::SpriteLib;

namespace {

class AssetsLibManagerPack : public fixture::AssetsPack {
protected:
    AssetsLibManager* m = new AssetsLibManager();
};

}  // namespace

TEST_F(AssetsLibManagerPack, ALibraryIsLoadedOnceAndShared) {
    SpriteLib* first = nullptr;
    EXPECT_TRUE(loads([&] { first = m->get(u"atlas/zombie.atlas"); }));
    SpriteLib* second = nullptr;
    EXPECT_FALSE(loads([&] { second = m->get(u"atlas/zombie.atlas"); }));
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->hasFrames(u"walk"));
    EXPECT_EQ(m->acache->length(), 1);
    EXPECT_TRUE(m->shouldLoad);
}

TEST_F(AssetsLibManagerPack, ALibraryDestroyedElsewhereIsLoadedAgainUnderItsPath) {
    SpriteLib* first = m->get(u"atlas/zombie.atlas");
    first->destroy();
    SpriteLib* again = m->get(u"atlas/zombie.atlas");
    EXPECT_NE(again, first);
    ASSERT_NE(again->pages, nullptr);
    EXPECT_FALSE(again->pages->isEmpty());
    EXPECT_EQ(m->cache->get(u"atlas/zombie.atlas")->lib, again);
    EXPECT_EQ(m->get(u"atlas/zombie.atlas"), again);
}

TEST_F(AssetsLibManagerPack, LevelNamesShareAnEntryWhateverTheCaseOfTheirFirstLetter) {
    AssetsLibManager::LevelEntry* upper = nullptr;
    EXPECT_TRUE(loads([&] { upper = m->getLevel(u"PrisonStart"); }));
    AssetsLibManager::LevelEntry* lower = nullptr;
    EXPECT_FALSE(loads([&] { lower = m->getLevel(u"prisonStart"); }));
    EXPECT_EQ(upper, lower);
    EXPECT_TRUE(m->levelCache->exists(u"prisonStart"));
    EXPECT_FALSE(m->levelCache->exists(u"PrisonStart"));
    EXPECT_TRUE(upper->slib->hasFrames(u"wall"));
    EXPECT_EQ(upper->norm, nullptr);
    // Only the first character changes: "PRISONSTART" names another atlas, which the pack lacks.
    EXPECT_ANY_THROW(m->getLevel(u"PRISONSTART"));
}

TEST_F(AssetsLibManagerPack, ResetThenFlushReleasesEverythingNobodyAskedForAgain) {
    SpriteLib* zombie = m->get(u"atlas/zombie.atlas");
    SpriteLib* hero = m->get(u"atlas/hero.atlas");
    AssetsLibManager::LevelEntry* level = m->getLevel(u"PrisonStart");
    m->resetUsed();
    EXPECT_TRUE(m->shouldLoad);
    EXPECT_FALSE(m->cache->get(u"atlas/zombie.atlas")->used);
    EXPECT_FALSE(level->used);
    // Asked for between the two calls: kept.
    EXPECT_EQ(m->get(u"atlas/hero.atlas"), hero);
    m->flushCache();
    EXPECT_FALSE(m->shouldLoad);
    EXPECT_TRUE(zombie->isDestroyed());
    EXPECT_TRUE(level->slib->isDestroyed());
    EXPECT_FALSE(hero->isDestroyed());
    EXPECT_EQ(m->cache->size(), 1);
    EXPECT_EQ(m->levelCache->size(), 0);
    ASSERT_EQ(m->acache->length(), 1);
    EXPECT_EQ(m->acache->get(0), hero);

    m->resetUsed();
    m->flushCache();
    EXPECT_EQ(m->cache->size(), 0);
    EXPECT_TRUE(hero->isDestroyed());
    EXPECT_TRUE(m->acache->isEmpty());
    // Released libraries come back fresh on their next request.
    SpriteLib* back = m->get(u"atlas/zombie.atlas");
    EXPECT_NE(back, zombie);
    EXPECT_FALSE(back->isDestroyed());
}

TEST_F(AssetsLibManagerPack, AnUnusedLevelEntryDisposesItsNormalTextureOnlyWhenItHasOne) {
    AssetsLibManager::LevelEntry* withNorm = m->getLevel(u"prisonStart");
    auto* norm = new g3d::mat::Texture(4, 4);
    ASSERT_FALSE(norm->isDisposed());
    withNorm->norm = norm;
    m->resetUsed();
    m->flushCache();
    EXPECT_TRUE(norm->isDisposed());

    AssetsLibManager::LevelEntry* without = m->getLevel(u"prisonStart");
    EXPECT_NE(without, withNorm);
    m->resetUsed();
    EXPECT_NO_THROW(m->flushCache());
    EXPECT_TRUE(without->slib->isDestroyed());
}

TEST_F(AssetsLibManagerPack, FlushingGivesUsedLibrariesBackTheirEvictedTextures) {
    SpriteLib* hero = m->get(u"atlas/hero.atlas");
    g3d::mat::Texture* page = hero->pages->get(0)->innerTex;
    page->dispose();  // as the memory manager's idle eviction does
    ASSERT_EQ(page->t, nullptr);
    m->flushCache();
    EXPECT_NE(page->t, nullptr);
}
