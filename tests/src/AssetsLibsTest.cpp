// The shared libraries, the on-demand libraries and the level common library of the assets,
// loaded from the sample pack; noise textures, colour maps and the card-icon tiles.
#include <gtest/gtest.h>

#include <string>

#include "Assets.h"
#include "AssetsLibManager.h"
#include "Data.h"
#include "Lang.h"
#include "Main.h"
#include "Options.h"
#include "g2d/Tile.h"
#include "g3d/mat/Texture.h"
#include "gcore/ImageFixtures.h"
#include "gcore/res/Image.h"
#include "gcore/res/PackFixture.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "src/AssetsPackFixture.h"
#include "gcore/fs/FileEntry.h"
#include "gcore/res/Loader.h"
#include "rt/BytesInput.h"
#include "support/Errors.h"
#include "ui/Console.h"

using libs::gfx::slib::SpriteLib;

namespace {

class AssetsLibsPack : public fixture::AssetsPack {};

// The pack path a library's first page was read from.
std::string pageOf(SpriteLib* l) { return l->pages->get(0)->innerTex->name.toStdString(); }

rt::Int frames(SpriteLib* l, const char16_t* group) {
    auto* g = l->groups->get(rt::String::fromUnits(group));
    return g ? g->frames->length() : -1;
}

}  // namespace

TEST_F(AssetsLibsPack, InitLoadsEverySharedLibraryAndTheIconTilesOnce) {
    ASSERT_TRUE(Assets::init());
    EXPECT_TRUE(Assets::initDone);
    struct Case {
        SpriteLib* lib;
        const char* page;
        const char16_t* group;
    };
    for (Case c : {Case{Assets::ui, "atlas/ui.png", u"button"}, Case{Assets::achievements, "atlas/achievements.png", u"achievementLocked"},
                   Case{Assets::fx, "atlas/fxCommon.png", u"fxSpark"}, Case{Assets::fxEnemy, "atlas/fxEnemy.png", u"fxEnemyHit"},
                   Case{Assets::fxWeapon, "atlas/fxWeapon.png", u"fxSlash"},
                   Case{Assets::fxDisplace, "atlas/fxDisplace.png", u"fxDisplaceRing"},
                   Case{Assets::gameElements, "atlas/gameElements.png", u"gold"},
                   Case{Assets::levelCards, "atlas/levelCards.png", u"cardPrisonStart"}}) {
        ASSERT_NE(c.lib, nullptr) << c.page;
        EXPECT_EQ(pageOf(c.lib), c.page);
        EXPECT_TRUE(c.lib->hasFrames(rt::String::fromUnits(c.group))) << c.page;
    }
    EXPECT_NE(Assets::lib, nullptr);
    EXPECT_EQ(Assets::dynamicAtlasByAtlasId->size(), 10);
    EXPECT_NE(Assets::animationTracks, nullptr);
    EXPECT_NE(Data::truelle->byId->get(u"Diff"), nullptr) << "the game database is loaded";
    // Six separate whole-image tiles over one texture.
    g2d::Tile* tiles[] = {Assets::truelleIcons, Assets::itemIcons, Assets::passiveIcons,
                          Assets::skillIcons,   Assets::mobIcons,  Assets::infectionIcons};
    for (g2d::Tile* t : tiles) {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->innerTex, Assets::cardIcons->toTexture());
        EXPECT_EQ(t->width, 192);
        EXPECT_EQ(t->height, 192);
    }
    for (int i = 1; i < 6; i++) EXPECT_NE(tiles[i], tiles[0]);

    SpriteLib* ui = Assets::ui;
    EXPECT_FALSE(loads([] { EXPECT_TRUE(Assets::init()); }));
    EXPECT_EQ(Assets::ui, ui);
}

TEST_F(AssetsLibsPack, OnDemandLibrariesLoadOnFirstUseAndAgainAfterDisposal) {
    Assets::initDynamicAtlasByAtlasId();
    SpriteLib* rirad = nullptr;
    EXPECT_TRUE(loads([&] { rirad = Assets::tryGetAtlas(DynamicLoadAtlas::Rirad); }));
    ASSERT_NE(rirad, nullptr);
    EXPECT_EQ(pageOf(rirad), "atlas/fxRirad.png");
    EXPECT_FALSE(loads([&] { EXPECT_EQ(Assets::tryGetAtlas(DynamicLoadAtlas::Rirad), rirad); }));

    Assets::disposeAtlas(DynamicLoadAtlas::Rirad);
    EXPECT_TRUE(rirad->isDestroyed());
    EXPECT_EQ(Assets::dynamicAtlasByAtlasId->get(DynamicLoadAtlas::Rirad), rirad) << "stays in the map";
    SpriteLib* again = Assets::tryGetAtlas(DynamicLoadAtlas::Rirad);
    EXPECT_NE(again, rirad);
    EXPECT_FALSE(again->isDestroyed());

    EXPECT_EQ(pageOf(Assets::tryGetAtlas(DynamicLoadAtlas::Death)), "atlas/fxVozav.png");
    // loadAtlas always loads afresh, replacing what was stored.
    Assets::loadAtlas(DynamicLoadAtlas::Death);
    EXPECT_NE(Assets::dynamicAtlasByAtlasId->get(DynamicLoadAtlas::Death), nullptr);
    // Every constructor names an atlas of the pack.
    for (DynamicLoadAtlas id : DYNAMIC_LOAD_ATLASES) EXPECT_FALSE(Assets::tryGetAtlas(id)->isDestroyed());
}

TEST_F(AssetsLibsPack, AnOnDemandKeyMissingFromTheMapIsLoggedAndChangesNothing) {
    Assets::initDynamicAtlasByAtlasId();
    Assets::dynamicAtlasByAtlasId->remove(DynamicLoadAtlas::Queen);
    EXPECT_FALSE(loads([] {
        EXPECT_EQ(Assets::tryGetAtlas(DynamicLoadAtlas::Queen), nullptr);
        Assets::loadAtlas(DynamicLoadAtlas::Queen);
        Assets::disposeAtlas(DynamicLoadAtlas::Queen);
    }));
    EXPECT_FALSE(Assets::dynamicAtlasByAtlasId->exists(DynamicLoadAtlas::Queen));
}

TEST(AssetsPaths, TablesOfTheOnDemandAndLevelCommonAtlases) {
    EXPECT_EQ(Assets::getAtlasPath(DynamicLoadAtlas::Lore).toStdString(), "atlas/lore.atlas");
    EXPECT_EQ(Assets::getAtlasPath(DynamicLoadAtlas::MamaTick).toStdString(), "atlas/fxMamaTick.atlas");
    EXPECT_EQ(Assets::getAtlasPath(DynamicLoadAtlas::Death).toStdString(), "atlas/fxVozav.atlas");
    EXPECT_TRUE(Assets::getAtlasPath(static_cast<DynamicLoadAtlas>(10)).isNull());
    EXPECT_EQ(Assets::getLevelCommonAtlasPath(0).toStdString(), "atlas/common.atlas");
    EXPECT_EQ(Assets::getLevelCommonAtlasPath(1).toStdString(), "atlas/common_L2.atlas");
    EXPECT_EQ(Assets::getLevelCommonAtlasPath(2).toStdString(), "atlas/common_Purple.atlas");
    EXPECT_TRUE(Assets::getLevelCommonAtlasPath(3).isNull());
    EXPECT_TRUE(Assets::getLevelCommonAtlasPath(-1).isNull());
    EXPECT_EQ(dynamicLoadAtlasName(DynamicLoadAtlas::LevelGodRay).toStdString(), "LevelGodRay");
}

TEST_F(AssetsLibsPack, TheLevelCommonLibraryChangesOnlyWithTheKind) {
    EXPECT_TRUE(loads([] { Assets::replaceLevelCommonAtlas(1); }));
    SpriteLib* l2 = Assets::common;
    EXPECT_EQ(pageOf(l2), "atlas/common_L2.png");
    EXPECT_FALSE(loads([] { Assets::replaceLevelCommonAtlas(1); }));
    EXPECT_EQ(Assets::common, l2);
    Assets::replaceLevelCommonAtlas(0);
    EXPECT_TRUE(l2->isDestroyed());
    EXPECT_EQ(pageOf(Assets::common), "atlas/common.png");
    EXPECT_EQ(Assets::currentLevelCommonLoaded, 0);
    Assets::replaceLevelCommonAtlas(2);
    EXPECT_EQ(pageOf(Assets::common), "atlas/common_Purple.png");
}

TEST_F(AssetsLibsPack, AKindWithoutAtlasLeavesTheLoadedCommonLibraryInPlace) {
    Assets::replaceLevelCommonAtlas(0);
    SpriteLib* common = Assets::common;
    EXPECT_EQ(vvtest::errorOf([] { Assets::replaceLevelCommonAtlas(7); }), "No level common atlas of kind 7");
    EXPECT_EQ(Assets::common, common);
    EXPECT_FALSE(common->isDestroyed());
    EXPECT_EQ(Assets::currentLevelCommonLoaded, 0);
}

TEST_F(AssetsLibsPack, NoiseTexturesAndColourMapsComeFromThePack) {
    struct Case {
        NoiseTexture kind;
        const char* path;
        int size;
    };
    for (Case c : {Case{NoiseTexture::PerlinNoise, "perlinNoise.png", 64}, Case{NoiseTexture::RgbCloud, "rgbCloud.ktx", 32},
                   Case{NoiseTexture::RgbNoise, "rgbNoise.png", 64}, Case{NoiseTexture::DarknessCloud, "darknessCloud.ktx", 32},
                   Case{NoiseTexture::DarknessScreenEffect, "darknessScreenEffect.ktx", 32}}) {
        g3d::mat::Texture* t = Assets::getNoiseTexture(c.kind);
        ASSERT_NE(t, nullptr) << c.path;
        EXPECT_EQ(t->name.toStdString(), c.path);
        EXPECT_EQ(t->width, c.size) << c.path;
        EXPECT_EQ(Assets::getNoiseTexture(c.kind), t) << "one texture per resource";
    }

    g3d::mat::Texture* map = Assets::getColorMap(u"hero", u"default");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name.toStdString(), "atlas/hero_default_s.png");
    EXPECT_EQ(map->filter, g3d::mat::Filter::Nearest);
    EXPECT_EQ(Assets::getColorMap(u"hero", u"gold"), nullptr);
    EXPECT_EQ(Assets::getColorMap(u"zombie", u"default"), nullptr);
}

TEST_F(AssetsLibsPack, TheHeroSkinGivesItsLibraryAndColourMap) {
    Assets::init();
    ASSERT_GT(Data::skin->all->length(), 0);
    rt::DynRecord* skin = Data::skin->all->get(0).asRecord();
    SpriteLib* hero = Assets::getHeroLib(skin);
    EXPECT_EQ(pageOf(hero), "atlas/hero.png");
    EXPECT_EQ(Assets::getHeroLib(skin), hero) << "through the cache";
    EXPECT_EQ(Assets::lib->cache->get(u"atlas/hero.atlas")->lib, hero);
    EXPECT_EQ(Assets::getHeroColorMap(skin), Assets::getColorMap(u"hero", u"default"));
}

TEST_F(AssetsLibsPack, ThePngCardIconsServeWhenThereIsNoKtxForm) {
    Assets::init();
    EXPECT_EQ(Assets::cardIcons->entry->get_path().toStdString(), "cardIcons.png");
}

TEST_F(AssetsLibsPack, TheKtxCardIconsWinOverThePngOnes) {
    // The sample pack with one more archive over it that adds a KTX form of the picture.
    auto* fs = new gcore::fmt::pak::FileSystem();
    fs->loadPak(mobile::FS::getResourcePath() + u"/res.pak");
    auto* extra = new gcore::fmt::pak::Writer();
    vvtest::KtxSpec spec;
    spec.width = 256;
    spec.height = 256;
    extra->addFile(u"cardIcons.ktx", vvtest::makeKTX(spec));
    fs->addPak(new rt::BytesInput(extra->build()));
    gcore::Res::set_loader(new gcore::res::Loader(fs));
    Assets::init();
    EXPECT_EQ(Assets::cardIcons->entry->get_path().toStdString(), "cardIcons.ktx");
    EXPECT_EQ(Assets::itemIcons->width, 256);
}

TEST_F(AssetsLibsPack, PreInitLoadsTheLoadingScreenAndAppliesTheLanguage) {
    Lang::initStatics();
    Main::ME = new Main();
    Main::ME->options = new Options();
    Assets::preInit();
    Main::ME = nullptr;
    ASSERT_NE(Assets::loading, nullptr);
    EXPECT_EQ(pageOf(Assets::loading), "atlas/loading.png");
    EXPECT_EQ(frames(Assets::loading, u"loadingSpinner"), 4);
    EXPECT_TRUE(Lang::checkDone);
    EXPECT_NE(Lang::t, nullptr) << "a catalogue is in use";
    EXPECT_FALSE(Assets::initDone) << "the rest waits for init";
    ASSERT_NE(ui::Console::ME, nullptr) << "the debug console is made";
    EXPECT_TRUE(ui::Console::hasFlag(ui::Console::HIDE_DEBUG));
    Lang::initStatics();
}
