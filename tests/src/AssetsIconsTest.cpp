// Icons cut from the card-icon tiles by data-sheet positions, the loading-screen banners of a
// level, and the button picture ids of each pad family.
#include <gtest/gtest.h>

#include <string>

#include "Assets.h"
#include "Boot.h"
#include "Data.h"
#include "Main.h"
#include "Options.h"
#include "g2d/Tile.h"
#include "g3d/mat/Texture.h"
#include "gcore/ImageFixtures.h"
#include "gcore/res/PackFixture.h"
#include "src/DataFixture.h"
#include "support/Errors.h"

namespace {

// The card icons as a 256 x 256 texture that is never uploaded, and a database whose sheets
// place icons on it.
class AssetsIcons : public testing::Test {
protected:
    void SetUp() override {
        Assets::initStatics();
        fixture::loadDatabase(R"([
            {"name": "truelle", "columns": "id:Id tile:TilePos", "lines": [
                {"id": "Diff", "tile": {"file": "cardIcons.png", "size": 24, "x": 0, "y": 0}},
                {"id": "Diff1", "tile": {"file": "cardIcons.png", "size": 24, "x": 1, "y": 0}},
                {"id": "Diff2", "tile": {"file": "cardIcons.png", "size": 24, "x": 2, "y": 0}},
                {"id": "Diff3", "tile": {"file": "cardIcons.png", "size": 24, "x": 3, "y": 0}},
                {"id": "Diff4", "tile": {"file": "cardIcons.png", "size": 24, "x": 4, "y": 0}},
                {"id": "Diff5", "tile": {"file": "cardIcons.png", "size": 24, "x": 5, "y": 0}}]},
            {"name": "item", "columns": "id:Id icon:TilePos", "lines": [
                {"id": "Sword", "icon": {"file": "cardIcons.png", "size": 24, "x": 2, "y": 5}}]},
            {"name": "mob", "columns": "id:Id icon:TilePos", "lines": [
                {"id": "Zombie", "icon": {"file": "cardIcons.png", "size": 16, "x": 3, "y": 1}}]},
            {"name": "infectionRule", "columns": "ruleId:Id icon:TilePos", "lines": [
                {"ruleId": "Spawning", "icon": {"file": "cardIcons.png", "size": 32, "x": 1, "y": 2}}]}
        ])");
    }
    void TearDown() override { Assets::initStatics(); }
    static g2d::Tile* sheet() {
        return g2d::Tile::fromTexture(new g3d::mat::Texture(256, 256, {g3d::mat::TextureFlags::NoAlloc}));
    }
    static void cutIcons() {
        Assets::truelleIcons = sheet();
        Assets::itemIcons = sheet();
        Assets::mobIcons = sheet();
        Assets::infectionIcons = sheet();
    }
    static std::string rect(g2d::Tile* t) {
        if (!t) return "none";
        return std::to_string(t->x) + "," + std::to_string(t->y) + " " + std::to_string(t->width) + "x" +
               std::to_string(t->height);
    }
};

}  // namespace

TEST_F(AssetsIcons, DifficultyLevelsOutsideOneToFiveUseTheBaseIcon) {
    cutIcons();
    struct Case {
        rt::Int level;
        const char* rect;
    };
    for (Case c : {Case{0, "0,0 24x24"}, Case{6, "0,0 24x24"}, Case{-1, "0,0 24x24"}, Case{1, "24,0 24x24"},
                   Case{3, "72,0 24x24"}, Case{5, "120,0 24x24"}})
        EXPECT_EQ(rect(Assets::getDifficulty(c.level)), c.rect) << c.level;
}

TEST_F(AssetsIcons, IconsAreTheSquaresTheirPositionsName) {
    cutIcons();
    g2d::Tile* sword = Assets::getItem(u"Sword");
    EXPECT_EQ(rect(sword), "48,120 24x24");
    EXPECT_EQ(sword->innerTex, Assets::itemIcons->innerTex);
    EXPECT_EQ(rect(Assets::getMob(u"Zombie")), "48,16 16x16");
    EXPECT_EQ(rect(Assets::getInfectionRule(u"Spawning")), "32,64 32x32");
}

TEST_F(AssetsIcons, UnknownIdsGiveAnEmptyItemButStopForMobsAndRules) {
    cutIcons();
    g2d::Tile* none = Assets::getItem(u"NoSuchItem");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(rect(none), "0,0 0x0");
    EXPECT_EQ(vvtest::errorOf([] { Assets::getMob(u"Ghost"); }), "unknown mob Ghost");
    EXPECT_EQ(vvtest::errorOf([] { Assets::getInfectionRule(u"Plague"); }), "unknown mob Plague");
}

TEST_F(AssetsIcons, NoIconBeforeTheTilesAreCut) {
    EXPECT_EQ(Assets::getItem(u"Sword"), nullptr);
    EXPECT_EQ(Assets::getMob(u"Ghost"), nullptr);
    EXPECT_EQ(Assets::getInfectionRule(u"Plague"), nullptr);
}

namespace {

// Banner files of the level "Cave" in a pack made for the case; the chosen file is known by
// its picture's size (each file is a different size, all at least 640 x 180).
struct BannerCase {
    bool png, ktx, cleanPng, cleanKtx;
    int root;  // 0: no root process, 1: blood on, 2: blood off
    const char* chosen;
};

std::string bannerOf(const BannerCase& c) {
    vvtest::PackFixture pack;
    if (c.png) pack.add("textures/loadingScreens/Cave.png", vvtest::makePNG(641, 180));
    if (c.cleanPng) pack.add("textures/loadingScreens/Cave_noblood.png", vvtest::makePNG(642, 180));
    auto ktx = [&](const char* path, uint32_t w) {
        vvtest::KtxSpec s;
        s.width = w;
        s.height = 180;
        pack.add(path, vvtest::makeKTX(s));
    };
    if (c.ktx) ktx("textures/loadingScreens/Cave.ktx", 644);
    if (c.cleanKtx) ktx("textures/loadingScreens/Cave_noblood.ktx", 648);
    pack.open();
    Main::ME = nullptr;
    if (c.root) {
        Main::ME = new Main();
        Main::ME->options = new Options();
        Main::ME->options->noBlood = c.root == 2;
    }
    auto* level = new rt::DynRecord();
    level->set(u"id", rt::Dyn(rt::String(u"Cave")));
    g2d::Tile* t = Assets::getLevelBanner(level);
    Main::ME = nullptr;
    if (!t) return "none";
    EXPECT_EQ(t->width, 640);
    EXPECT_EQ(t->height, 180);
    EXPECT_EQ(t->x, 0);
    return t->innerTex->name.toStdString();
}

}  // namespace

TEST(AssetsBanner, TheKtxFormWinsAndTheCleanBannerServesWithoutBlood) {
    const char* png = "textures/loadingScreens/Cave.png";
    const char* ktx = "textures/loadingScreens/Cave.ktx";
    const char* cleanPng = "textures/loadingScreens/Cave_noblood.png";
    const char* cleanKtx = "textures/loadingScreens/Cave_noblood.ktx";
    for (const BannerCase& c : {
             BannerCase{true, false, true, false, 1, png},
             BannerCase{true, true, true, true, 1, ktx},
             BannerCase{false, true, false, false, 2, ktx},  // no clean banner: the normal one
             BannerCase{false, true, true, false, 2, cleanPng},
             BannerCase{true, false, true, true, 2, cleanKtx},
             BannerCase{true, false, true, false, 0, cleanPng},  // no root process: no blood
             BannerCase{false, false, false, false, 1, "none"},
             BannerCase{false, false, false, false, 2, "none"},
             BannerCase{false, false, true, false, 1, "none"},  // blood on: only the normal banner
         }) {
        EXPECT_EQ(bannerOf(c), c.chosen) << c.png << c.ktx << c.cleanPng << c.cleanKtx << " root " << c.root;
    }
}

TEST(AssetsControlId, WithoutAPadTheTouchDevicesPicturesAreShown) {
    Boot::ME = nullptr;
    struct Case {
        tool::MainKey key;
        const char* id;  // nullptr: none
    };
    for (Case c : {Case{tool::MainKey::MK_Gamepad(0), "mobileA"}, Case{tool::MainKey::MK_Gamepad(7), "mobileRT"},
                   Case{tool::MainKey::MK_Gamepad(15), "mobileDPadRight"},
                   Case{tool::MainKey::MK_Gamepad(27), "mobileStickRUp"}, Case{tool::MainKey::MK_Gamepad(16), nullptr},
                   Case{tool::MainKey::MK_Gamepad(19), nullptr}, Case{tool::MainKey::MK_Gamepad(22), nullptr},
                   Case{tool::MainKey::MK_Gamepad(25), nullptr}, Case{tool::MainKey::MK_Gamepad(40), "btnNone"},
                   Case{tool::MainKey::MK_Gamepad(28), "btnNone"}, Case{tool::MainKey::MK_Gamepad(-1), "btnNone"},
                   Case{tool::MainKey::MK_Gamepad(), "btnNone"}, Case{tool::MainKey::MK_Keyboard(65), nullptr},
                   Case{tool::MainKey::MK_Keyboard(), nullptr}, Case{tool::MainKey::MK_Touch(0), nullptr}}) {
        rt::String id = Assets::getControlId(c.key);
        if (c.id)
            EXPECT_EQ(id.toStdString(), c.id) << c.key.code.value_or(-99);
        else
            EXPECT_TRUE(id.isNull()) << c.key.code.value_or(-99) << " gave " << id.toStdString();
    }
}
