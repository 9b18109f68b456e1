#include "ui/StatsPanel.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "Achievements.h"
#include "BiomeStat.h"
#include "MonsterStat.h"
#include "achievements/IAchievementManager.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/FlowProperties.h"
#include "g2d/Interactive.h"
#include "g2d/Mask.h"
#include "g2d/Tile.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "pl/ui/ScrollBar.h"
#include "pr/Game.h"
#include "rt/Trace.h"
#include "Audio.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/Manager.h"
#include "src/ui/ScreenFixture.h"
#include "tool/ItemMetaManager.h"
#include "tool/ItemProgress.h"
#include "ui/ControlLabel.h"
#include "ui/FlowBox.h"

namespace {

using achievements::EAchievement;

constexpr rt::Int KEY_UP = 65, KEY_DOWN = 66, KEY_CANCEL = 67, KEY_MAP_DOWN = 68;

// The screens' sheet with the statistics window's keys, a few levels and monsters.
std::string panelSheet() {
    std::string s = uitest::screenSheet();
    const std::string last = R"({"id": "op_paddingBot", "v0": 12})";
    s.replace(s.find(last), last.size(),
              last + R"(, {"id": "co_windowWid", "v0": 70}, {"id": "st_spacingContent", "v0": 4},)"
                     R"( {"id": "st_counterReducing", "v0": 3}, {"id": "ts_speedCursor", "v0": 0.1},)"
                     R"( {"id": "co_blinkCursorSpeed", "v0": 1})");
    s.insert(s.rfind(']'), R"(,
  {"name": "level", "columns": "id:Id name:String group:Int", "lines": [
    {"id": "PrisonStart", "name": "Prison", "group": 0}, {"id": "Hub", "name": "Hub", "group": 1},
    {"id": "Sewers", "name": "Sewers", "group": 0}]},
  {"name": "mob", "columns": "id:Id name:String active:Bool props:Dynamic?", "lines": [
    {"id": "Zombie", "name": "Zombie", "active": true}, {"id": "Bat", "name": "Bat", "active": true},
    {"id": "Ghost", "name": "Ghost", "active": true, "props": {"hideInStatPanel": true}},
    {"id": "Old", "name": "Old", "active": false}, {"id": "Rat", "name": "Rat", "active": true}]},
  {"name": "affix", "columns": "id:Id", "lines": [{"id": "Colorless"}, {"id": "Legendary"}]},
  {"name": "item", "columns": "id:Id group:Int name:String gameplayDesc:String? ambiantDesc:String? droppable:Bool cellCost:Int tags:List", "lines": [
    {"id": "Sword", "group": 4, "name": "Sword", "gameplayDesc": "Cuts", "ambiantDesc": "Rusty", "droppable": true, "cellCost": 5},
    {"id": "Bow", "group": 6, "name": "Bow", "gameplayDesc": "Shoots", "droppable": true, "cellCost": 5},
    {"id": "Axe", "group": 4, "name": "Axe", "gameplayDesc": "Chops", "droppable": true, "cellCost": 5},
    {"id": "Bomb", "group": 1, "name": "Bomb", "gameplayDesc": "Blows up", "droppable": true, "cellCost": 5},
    {"id": "P_Fast", "group": 12, "name": "Fast", "gameplayDesc": "Runs", "droppable": true, "cellCost": 5},
    {"id": "P_Gone", "group": 12, "name": "Gone", "gameplayDesc": "Never", "droppable": false, "cellCost": 5},
    {"id": "Key1", "group": 9, "name": "Vine key", "gameplayDesc": "Climbs", "cellCost": 5, "tags": [{"tag": "MetaKey"}]},
    {"id": "Flask1", "group": 9, "name": "Flask 1", "gameplayDesc": "One more", "cellCost": 5},
    {"id": "Flask2", "group": 9, "name": "Flask 2", "gameplayDesc": "Two more", "cellCost": 5},
    {"id": "Flask3", "group": 9, "name": "Flask 3", "gameplayDesc": "Three more", "cellCost": 5},
    {"id": "Flask4", "group": 9, "name": "Flask 4", "gameplayDesc": "Four more", "cellCost": 5},
    {"id": "Money1", "group": 9, "name": "Money 1", "gameplayDesc": "Keep some", "cellCost": 5},
    {"id": "Money2", "group": 9, "name": "Money 2", "gameplayDesc": "Keep more", "cellCost": 5},
    {"id": "Money3", "group": 9, "name": "Money 3", "gameplayDesc": "Keep much", "cellCost": 5},
    {"id": "Money4", "group": 9, "name": "Money 4", "gameplayDesc": "Keep lots", "cellCost": 5},
    {"id": "Money5", "group": 9, "name": "Money 5", "gameplayDesc": "Keep all", "cellCost": 5},
    {"id": "Recycling1", "group": 9, "name": "Recycling 1", "gameplayDesc": "Sell", "cellCost": 5},
    {"id": "Recycling2", "group": 9, "name": "Recycling 2", "gameplayDesc": "Sell more", "cellCost": 5},
    {"id": "RandomCC", "group": 9, "name": "Random melee", "gameplayDesc": "A sword", "cellCost": 5},
    {"id": "RandomBow", "group": 9, "name": "Random bow", "gameplayDesc": "A bow", "cellCost": 5},
    {"id": "RandomShield", "group": 9, "name": "Random shield", "gameplayDesc": "A shield", "cellCost": 5},
    {"id": "ShopRerolls", "group": 9, "name": "Rerolls", "gameplayDesc": "Again", "cellCost": 5},
    {"id": "ShopCategories", "group": 9, "name": "Categories", "gameplayDesc": "Sorted", "cellCost": 5}]})");
    return s;
}

// Achievements held are those of the set.
struct HeldManager : achievements::IAchievementManager {
    rt::Array<EAchievement>* held = new rt::Array<EAchievement>();
    rt::String getConfigResourceName() override { return rt::String(); }
    void init(rt::Map<EAchievement, rt::String>*) override {}
    bool shouldDisplayInGameNotification() override { return false; }
    bool isUnlocked(EAchievement a) override { return held->indexOf(a) >= 0; }
    void unlock(EAchievement a) override { held->push(a); }
};

// A game session under the root process.
struct SessionUnderTest : pr::Game {
    static SessionUnderTest* make() {
        auto* g = new SessionUnderTest();
        g->libs::Process::construct(Main::ME);
        return g;
    }
};

// What the statistics ask of the profile, answered from its item progression.
struct ProfileView : UserStats::GameView {
    explicit ProfileView(tool::ItemMetaManager* meta) : meta(meta) {}
    rt::Int itemProgressCount() override { return meta->itemProgress->length(); }
    rt::String itemProgressId(rt::Int i) override { return meta->itemProgress->get(i)->itemId; }
    bool itemProgressUnlocked(rt::Int i) override { return meta->itemProgress->get(i)->unlocked; }
    bool hasRevealedItemOrInCollector(const rt::String& id) override { return meta->hasRevealedItemOrInCollector(id); }
    bool hasPermanentItem(const rt::String& id) override { return meta->hasPermanentItem(id); }
    rt::Int br_numActivated() override { return 0; }
    rt::Array<EAchievement>* localAchievements() override { return new rt::Array<EAchievement>(); }
    rt::Int money() override { return 0; }
    rt::Int debt() override { return 0; }
    UserStats::HeroView* hero() override { return nullptr; }
    tool::ItemMetaManager* meta;
};

class ui_StatsPanel : public uitest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        fixture::loadDatabase(panelSheet().c_str());
        bindKey(10, KEY_UP);
        bindKey(12, KEY_DOWN);
        bindKey(16, KEY_CANCEL);
        bindKey(27, KEY_MAP_DOWN);
        Assets::achievements = libs::gfx::slib::assets::Atlas::load(u"atlas/achievements.atlas");
        stats = new UserStats();
        meta = new tool::ItemMetaManager(nullptr);
    }
    void TearDown() override {
        Achievements::achievementManager = nullptr;
        Assets::achievements = nullptr;
        Audio::ME = nullptr;
        pr::Game::ME = nullptr;
        ScreenTest::TearDown();
    }
    ui::StatsPanel* open() {
        panel = ui::StatsPanel::create(stats, meta, new ProfileView(meta));
        return panel;
    }
    // What fContent holds, one entry a child: "---" for a rule, "label|figure" for a figure row.
    std::string page(rt::Int id) {
        panel->select(id);
        std::string out;
        g2d::Flow* c = panel->fContent;
        for (rt::Int i = 0; i < c->numChildren(); i++) {
            g2d::Object* o = c->getChildAt(i);
            if (dynamic_cast<libs::gfx::slib::HSprite*>(o)) {
                out += "---\n";
                continue;
            }
            auto* row = static_cast<g2d::Flow*>(o);
            out += text(row->getChildAt(row->numChildren() - 2)) + "|" + text(row->getChildAt(row->numChildren() - 1)) + "\n";
        }
        return out;
    }
    static std::string text(g2d::Object* o) {
        auto* t = dynamic_cast<ui::Text*>(o);
        return t ? t->rawText.toStdString() : "?";
    }
    rt::Int sel() { return panel->curStatId; }

    // The texts of each child of fContent: "---" for a rule ("(---)" when hidden), else the
    // texts of the row's text column joined by "|".
    std::string iconRows(rt::Int id) {
        panel->select(id);
        std::string out;
        g2d::Flow* c = panel->fContent;
        for (rt::Int i = 0; i < c->numChildren(); i++) {
            g2d::Object* o = c->getChildAt(i);
            if (dynamic_cast<libs::gfx::slib::HSprite*>(o)) {
                out += o->visible ? "---\n" : "(---)\n";
                continue;
            }
            auto* row = static_cast<g2d::Flow*>(o);
            auto* column = static_cast<g2d::Flow*>(row->getChildAt(1));
            if (!dynamic_cast<ui::Text*>(column->getChildAt(0))) column = row;  // a figure row
            for (rt::Int k = 0; k < column->numChildren(); k++) out += (k ? "|" : "") + text(column->getChildAt(k));
            out += "\n";
        }
        return out;
    }
    void unlock(std::initializer_list<const char16_t*> ids) {
        for (const char16_t* id : ids) meta->unlockItem(rt::String::fromUnits(id));
    }

    UserStats* stats = nullptr;
    tool::ItemMetaManager* meta = nullptr;
    ui::StatsPanel* panel = nullptr;
};

TEST_F(ui_StatsPanel, ShareRoundsHalfAwayFromZeroAndWritesTheShortestNumber) {
    struct Case {
        rt::Int count, total, decimals;
        const char* want;
    } cases[] = {{0, 0, 2, "0 (0%)"},     {1, 3, 2, "1 (33.33%)"}, {2, 3, 2, "2 (66.67%)"}, {1, 3, 1, "1 (33.3%)"},
                 {2, 3, 1, "2 (66.7%)"},  {1, 1, 1, "1 (100%)"},   {0, 1, 1, "0 (0%)"},     {3, 4, 1, "3 (75%)"},
                 {1, 8, 2, "1 (12.5%)"},  {1, 16, 1, "1 (6.3%)"},  {5, 0, 1, "5 (0%)"}};
    for (const Case& c : cases)
        EXPECT_EQ(ui::StatsPanel::share(c.count, c.total, c.decimals).toStdString(), c.want)
            << c.count << "/" << c.total;
}

TEST_F(ui_StatsPanel, ItemPagesShowTheCountersThenEveryUnlockedItem) {
    stats->weaponBlueprintBring = 7;
    stats->activeBlueprintBring = 2;
    stats->perksBlueprintBring = 4;
    unlock({u"Sword", u"Bomb", u"P_Fast", u"P_Gone", u"Bow"});
    open();
    EXPECT_EQ(iconRows(1),
              "4ba2a21cc1167d6b8f5649ef2737a3fffca8c4a4|{7@PE}\n"
              "59105b8d1031a26821d62712668c0224b64519f8|{2@PE}\n---\n"
              "Sword|Cuts|Rusty\nBow|Shoots\n");
    EXPECT_EQ(iconRows(2),
              "b833b9d78ad7985104d9e093ff83dfd6cdf6878a|{2@PE}\n"
              "845c8f9c4a206db1a8b5000d29aad9c7547ab298|{1@PE}\n---\nBomb|Blows up\n");
    // The perk that is not droppable has no row and is not counted.
    EXPECT_EQ(iconRows(3),
              "58f3d698b398b353517b4e453af14a9b5e35b445|{4@PE}\n"
              "8f75218d9487e8a09e5adc56eab7fb622eca330f|{1@PE}\n---\nFast|Runs\n");
    // The flavour text is in the "ST" colour.
    panel->select(1);
    auto* column = static_cast<g2d::Flow*>(static_cast<g2d::Flow*>(panel->fContent->getChildAt(3))->getChildAt(1));
    EXPECT_EQ(static_cast<ui::Text*>(column->getChildAt(2))->textColor, 22);
}

TEST_F(ui_StatsPanel, EmptyProfileShowsCountersAndHidesTheUpgradeRules) {
    open();
    EXPECT_EQ(iconRows(1),
              "4ba2a21cc1167d6b8f5649ef2737a3fffca8c4a4|{0@PE}\n"
              "59105b8d1031a26821d62712668c0224b64519f8|{0@PE}\n---\n");
    EXPECT_EQ(iconRows(0), "(---)\n(---)\n(---)\n");
}

TEST_F(ui_StatsPanel, UpgradePageShowsTheLevelReachedAndTheUnlockedExtras) {
    struct Case {
        std::initializer_list<const char16_t*> unlocked;
        bool key;
        const char* want;
    } cases[] = {
        {{u"Flask1", u"Flask2", u"Flask3", u"Flask4", u"Money1", u"Money2", u"Money3", u"Money4", u"Money5",
          u"Recycling1", u"Recycling2"},
         false,
         "(---)\nFlask 4|Four more\nMoney 5|Keep all\nRecycling 2|Sell more\n---\n(---)\n"},
        {{u"ShopCategories"}, false, "(---)\n(---)\n(---)\nCategories|Sorted\n"},
        {{u"Flask1", u"RandomShield", u"RandomCC", u"ShopRerolls", u"ShopCategories"},
         true,
         "Vine key|Climbs\n---\nFlask 1|One more\n---\nRandom melee|A sword\nRandom shield|A shield\n---\n"
         "Rerolls|Again\nCategories|Sorted\n"},
    };
    for (const Case& c : cases) {
        meta = new tool::ItemMetaManager(nullptr);
        unlock(c.unlocked);
        if (c.key) meta->addPermanentItem(u"Key1");
        open();
        EXPECT_EQ(iconRows(0), c.want);
        panel->destroy();
        frames(1);
    }
}

TEST_F(ui_StatsPanel, GeneralAndExplorationPagesReadTheStatisticsInOrder) {
    stats->runs = 3;
    stats->runsCompleted = 1;
    stats->greaterQuantityGold = 900;
    stats->goldEarned = 5000;
    stats->goldSpent = 4100;
    stats->greaterQuantityCell = 70;
    stats->dezizEarned = 300;
    stats->dezizSpent = 250;
    stats->teleportation = 12;
    stats->healUsed = 40;
    stats->curseSurvived = 2;
    stats->normalChestOpened = 8;
    stats->cursedChestOpened = 1;
    stats->secretPortalOpened = 4;
    stats->challengeSucceded = 1;
    stats->challengeFailed = 2;
    stats->timedDoorChallSucceeded = 1;
    stats->perfectKillsChallSucceeded = 0;
    stats->perfectKillsChallFailed = 0;
    open();
    EXPECT_EQ(page(4),
              "85eaf04ef4aca230dad95f5b41711e858b9fea0b|{3@PE}\n"
              "b95d98c89f60b518ddaed3a43da4db3e5a5e11c6|{1 (33.33%)@PE}\n---\n"
              "437bbe8458d18514cdfe5a69ab8790049cf7e04e|{900@PE}\n"
              "ad5149b6a8c343c180c42a2cfad5491fbe63d7ac|{5000@PE}\n"
              "cdff6139c34922e6b7895eb035d48467fa4e5bba|{4100@PE}\n---\n"
              "f2fc35f45d1d8d03630a5f5af7e8795cdd355d0e|{70@PE}\n"
              "94ca5559c5209acd002ec91761165d40f247b7f0|{300@PE}\n"
              "880cae02c1c74ebb5abab00adb99aecead8e9677|{250@PE}\n---\n"
              "a5e48b9b9f2264e25f9f5984e67137cf51775d68|{12@PE}\n"
              "d96b0c8e709ac5bedb9a3500d8fb254844a2487f|{40@PE}\n"
              "a44e9e6d7874897ef88096a47d8ef0d90951f31f|{2@PE}\n");
    EXPECT_EQ(page(5),
              "3d537592eaecf69ff22ac3541a84a20f68f1a376|{8@PE}\n"
              "f97a72fa9e020c41ecd427b08631392cc67bdc47|{1@PE}\n---\n"
              "c1e029d2efaf09fca036e171e999867435486928|{4@PE}\n"
              "45b96be5f3f8067de65c751a12369d05c0a94d58|{1 (33.3%)@PE}\n"
              "d0a28070764309e97027d09327167c23b6a42d56|{2 (66.7%)@PE}\n---\n"
              "d5c6e332edaf0e20eb9a8ba7aee5ce116c0d528f|{1 (100%)@PE}\n"
              "d24af85460d983bc83fb4c895b247013c98ae06b|{0 (0%)@PE}\n---\n"
              "22a1549eb07c666a47ac45f631a288c5f7f1fe5a|{0 (0%)@PE}\n"
              "df150a590e235120409feff10958c865794e15c4|{0 (0%)@PE}\n");
    // Rows after the first are pulled up to the one above by the sheet's amount.
    g2d::Flow* c = panel->fContent;
    EXPECT_EQ(c->getProperties(c->getChildAt(0))->paddingTop, 0);
    EXPECT_EQ(c->getProperties(c->getChildAt(1))->paddingTop, -3);
}

TEST_F(ui_StatsPanel, BiomePageListsMainBiomesStillInTheSheetInFirstReachOrder) {
    stats->biomes->push(new BiomeStat(u"Sewers", 3));
    stats->biomes->push(new BiomeStat(u"Removed", 5));
    stats->biomes->push(new BiomeStat(u"Hub", 9));
    stats->biomes->push(new BiomeStat(u"PrisonStart", 1));
    open();
    EXPECT_EQ(page(6), "Sewers|{3@PE}\nPrison|{1@PE}\n");
    stats->biomes = new rt::Array<BiomeStat*>();
    EXPECT_EQ(page(6), "");
}

TEST_F(ui_StatsPanel, MonsterPageTotalsEveryKindAndListsVisibleOnesInSheetOrder) {
    stats->monsters->push(new MonsterStat(u"Rat", 4, 1, 1));
    stats->monsters->push(new MonsterStat(u"Ghost", 10, 2, 3));   // hidden from the list
    stats->monsters->push(new MonsterStat(u"Old", 6, 0, 0));      // inactive
    stats->monsters->push(new MonsterStat(u"Unknown", 1, 1, 0));  // no sheet row
    stats->monsters->push(new MonsterStat(u"Zombie", 20, 3, 2));
    rt::String traced;
    rt::Trace::output = [&traced](const rt::String& l) { traced += l + u"\n"; };
    open();
    panel->select(7);
    g2d::Flow* c = panel->fContent;
    // Two totals, then per listed kind a rule and an entry: Zombie before Rat, as in the sheet.
    ASSERT_EQ(c->numChildren(), 6);
    auto figure = [](g2d::Object* row) { return text(static_cast<g2d::Flow*>(row)->getChildAt(1)); };
    EXPECT_EQ(figure(c->getChildAt(0)), "{41@PE}");
    EXPECT_EQ(figure(c->getChildAt(1)), "{6@PE}");
    struct Entry {
        rt::Int child;
        const char* name;
        const char* killed;
        const char* killedBy;
    } entries[] = {{3, "Zombie", "{20@PE}", "{3@PE}"}, {5, "Rat", "{4@PE}", "{1@PE}"}};
    for (const Entry& e : entries) {
        EXPECT_NE(dynamic_cast<libs::gfx::slib::HSprite*>(c->getChildAt(e.child - 1)), nullptr) << e.name;
        auto* entry = static_cast<g2d::Flow*>(c->getChildAt(e.child));
        auto* column = static_cast<g2d::Flow*>(entry->getChildAt(1));
        EXPECT_EQ(text(column->getChildAt(0)), e.name);
        EXPECT_EQ(static_cast<ui::Text*>(column->getChildAt(0))->textColor, 16);  // the "MO" colour
        EXPECT_EQ(figure(column->getChildAt(1)), e.killed) << e.name;
        EXPECT_EQ(figure(column->getChildAt(2)), e.killedBy) << e.name;
        // No portrait library: the entry goes without one, and the kind is logged.
        EXPECT_EQ(static_cast<g2d::Flow*>(entry->getChildAt(0))->numChildren(), 0);
        EXPECT_NE(traced.indexOf(rt::String::fromUtf8(e.name)), -1) << e.name;
    }

    // Deaths: 3 + 2 + 1 + 1 by monsters (the hidden, inactive and unknown kinds too), and 1 fall.
    stats->deathByFatalFall = 1;
    stats->dezizLost = 75;
    EXPECT_EQ(page(8),
              "98e348417b8897414f3128cdf0a14b231dd1ceb3|{8@PE}\n"
              "00523d81aef30c1f90478d51ab63f80b2afa9b94|{7 (87.5%)@PE}\n"
              "bf044e25c3394b22a65a1f3795db063e50a631b3|{0 (0%)@PE}\n"
              "8dec21c99f5abfc3951951348c147a8222a6e888|{0 (0%)@PE}\n"
              "21dd4567293f643eadae4eb797e7e15eb285314f|{1 (12.5%)@PE}\n"
              "23400281b079e80947e4b0c4190ef3e4a173e57b|{0 (0%)@PE}\n"
              "995a98c856f91fc5707a7c9f8aabfca84c09140e|{0 (0%)@PE}\n---\n"
              "c2e03d7c7897c5ee19929b7601158ba237d752ff|{75@PE}\n");
}

TEST_F(ui_StatsPanel, DeathPageWithoutDeathsReadsZeroShares) {
    open();
    std::string p = page(8);
    EXPECT_EQ(p.find("98e348417b8897414f3128cdf0a14b231dd1ceb3|{0@PE}\n"), 0u);
    for (const char* id : {"00523d81aef30c1f90478d51ab63f80b2afa9b94", "bf044e25c3394b22a65a1f3795db063e50a631b3",
                           "995a98c856f91fc5707a7c9f8aabfca84c09140e"})
        EXPECT_NE(p.find(std::string(id) + "|{0 (0%)@PE}"), std::string::npos) << id;
}

TEST_F(ui_StatsPanel, AchievementPageHasEveryRowInTableOrderWithItsState) {
    auto* manager = new HeldManager();
    manager->held->push(EAchievement::FIGHT_BEAT_QUEEN_CARDS);
    manager->held->push(EAchievement::FEAT_ENDGAME_BOSSRUNE_3);
    manager->held->push(EAchievement::FEAT_DEBT);
    Achievements::achievementManager = manager;
    open();
    panel->select(9);
    g2d::Flow* c = panel->fContent;
    ASSERT_EQ(c->numChildren(), 126);
    for (rt::Int sep : {48, 54, 80, 93, 98})
        EXPECT_NE(dynamic_cast<libs::gfx::slib::HSprite*>(c->getChildAt(sep - 1)), nullptr) << sep;

    libs::gfx::slib::SpriteLib* lib = Assets::achievements;
    struct Case {
        rt::Int child;  // 0-based
        EAchievement id;
        bool held;
        bool hidden;
        g2d::Tile* icon;
    } cases[] = {
        {0, EAchievement::BIOME_REACHED_COURTYARD, false, false, lib->getTile(u"BIOME_REACHED_COURTYARDOff", 0)},
        {17, EAchievement::BIOME_REACHED_PRISONDEPTH, false, false, lib->getTile(u"BIOME_REACHED_PRISONDEPTHOff", 0)},
        {26, EAchievement::BIOME_REACHED_ASTROLAB, false, true, lib->getTile(u"BIOME_REACHED_ASTROLABOff", 0)},
        {32, EAchievement::FEAT_DEBT, true, false, lib->getTile(u"FEAT_DEBT", 0)},
        // Row 74, after two rules.
        {74, EAchievement::FIGHT_BEAT_QUEEN_CARDS, true, true, lib->getTile(u"FIGHT_BEAT_QUEEN_CARDS", 0)},
        // Rows 90 to 93 after four rules.
        {93, EAchievement::FEAT_ENDGAME_BOSSRUNE_1, false, true, lib->getTile(u"FEAT_ENDGAME_BOSSRUNE_1Off", 0)},
        {95, EAchievement::FEAT_ENDGAME_BOSSRUNE_3, true, true, lib->getTile(u"FEAT_ENDGAME_BOSSRUNE", 3)},
        {125, EAchievement::FEAT_SHARK_WATER, false, false, lib->getTile(u"FEAT_SHARK_WATEROff", 0)},
    };
    for (const Case& k : cases) {
        auto* row = static_cast<g2d::Flow*>(c->getChildAt(k.child));
        auto* icon = static_cast<g2d::Bitmap*>(row->getChildAt(0));
        auto* column = static_cast<g2d::Flow*>(row->getChildAt(1));
        EXPECT_EQ(icon->tile->x, k.icon->x) << k.child;
        EXPECT_EQ(icon->tile->y, k.icon->y) << k.child;
        EXPECT_DOUBLE_EQ(column->alpha, k.held ? 1 : 0.5) << k.child;
        bool masked = k.hidden && !k.held;
        std::string hiddenId = "2d86c2a659e364e9abba49ea6ffcd53dd5559f05";
        EXPECT_EQ(text(column->getChildAt(0)), masked ? hiddenId : Lang::getAchievementName(k.id).toStdString()) << k.child;
        EXPECT_EQ(text(column->getChildAt(1)), masked ? hiddenId : Lang::getAchievementDesc(k.id).toStdString()) << k.child;
    }
    // The fifth boss-rune feat has no row.
    for (rt::Int i = 0; i < 121; i++)
        EXPECT_NE(ui::StatsPanel::ACHIEVEMENT_ROWS[i].id, EAchievement::FEAT_ENDGAME_BOSSRUNE_5);
}

TEST_F(ui_StatsPanel, SelectWrapsAtBothEndsOnly) {
    open();
    struct Case {
        rt::Int asked, want;
    } cases[] = {{10, 0}, {-1, 9}, {3, 3}, {9, 9}, {0, 0}};
    for (const Case& c : cases) {
        panel->select(c.asked);
        EXPECT_EQ(sel(), c.want) << c.asked;
    }
}

TEST_F(ui_StatsPanel, HeldDirectionStepsAtOnceThenAfterTheDelayThenFast) {
    open();
    frames(10);  // past the new access's silence
    keyEvent(gcore::EventKind::EKeyDown, KEY_DOWN);
    // Frame by frame: 1 at once, 2 after 0.2 s (12 frames), then one every 0.06 s (~4 frames).
    rt::Array<rt::Int>* seen = new rt::Array<rt::Int>();
    for (rt::Int f = 0; f < 30; f++) {
        gcore::Timer::frameCount++;
        frames(1);
        seen->push(sel());
    }
    keyEvent(gcore::EventKind::EKeyUp, KEY_DOWN);
    EXPECT_EQ(seen->get(0), 1);
    EXPECT_EQ(seen->get(10), 1);
    EXPECT_EQ(seen->get(13), 2);
    EXPECT_GE(sel(), 5);
    // After a release the next hold waits the long delay again.
    frames(30);
    rt::Int before = sel();
    keyEvent(gcore::EventKind::EKeyDown, KEY_DOWN);
    gcore::Timer::frameCount++;
    frames(1);
    EXPECT_EQ(sel(), before + 1);
    for (rt::Int f = 0; f < 8; f++) {
        gcore::Timer::frameCount++;
        frames(1);
    }
    EXPECT_EQ(sel(), before + 1);
    keyEvent(gcore::EventKind::EKeyUp, KEY_DOWN);
}

TEST_F(ui_StatsPanel, HoldingDoesNotWrapButANewPressDoes) {
    open();
    frames(10);
    struct Case {
        rt::Int from, key, held, pressed;  // the page reached by holding, then by a new press
    } cases[] = {{7, KEY_DOWN, 9, 0}, {2, KEY_UP, 0, 9}};
    for (const Case& c : cases) {
        panel->select(c.from);
        keyEvent(gcore::EventKind::EKeyDown, c.key);
        for (rt::Int f = 0; f < 40; f++) {
            gcore::Timer::frameCount++;
            frames(1);
        }
        keyEvent(gcore::EventKind::EKeyUp, c.key);
        EXPECT_EQ(sel(), c.held) << c.from;
        frames(30);
        pressThenFrame({c.key});
        EXPECT_EQ(sel(), c.pressed) << c.from;
        frames(30);
    }
}

TEST_F(ui_StatsPanel, ShortPageDoesNotScrollLongPageStopsAtItsEnds) {
    open();
    panel->select(4);  // the general page fits
    panel->scrollTo(-500);
    EXPECT_EQ(panel->fContent->get_y(), 0);
    EXPECT_FALSE(panel->scrollBar->visible);
    EXPECT_EQ(panel->gb->alpha, 0);

    panel->select(9);  // the achievements page does not
    rt::Int L = static_cast<rt::Int>(std::ceil(panel->fContent->calculatedHeight));
    rt::Int H = panel->contentMask->height;
    ASSERT_GT(L, H);
    EXPECT_TRUE(panel->scrollBar->visible);
    EXPECT_EQ(panel->gb->alpha, 1);
    panel->scrollTo(-100000);
    EXPECT_EQ(panel->fContent->get_y(), H - L);
    panel->scrollTo(100);
    EXPECT_EQ(panel->fContent->get_y(), 0);

    // The map key scrolls down while held.
    frames(10);
    keyEvent(gcore::EventKind::EKeyDown, KEY_MAP_DOWN);
    gcore::Timer::frameCount++;
    frames(3);
    keyEvent(gcore::EventKind::EKeyUp, KEY_MAP_DOWN);
    EXPECT_LT(panel->fContent->get_y(), 0);
}

TEST_F(ui_StatsPanel, TapBesideATitleSelectsIt) {
    open();
    ui::Text* t = panel->stats->get(6);
    auto* area = static_cast<g2d::Interactive*>(t->getChildAt(t->numChildren() - 1));
    EXPECT_LT(area->get_x(), 0);
    EXPECT_LT(area->get_y(), 0);
    EXPECT_GT(area->width, t->calcWidth * t->get_scaleX());
    area->onClick(nullptr);
    EXPECT_EQ(sel(), 6);
}

TEST_F(ui_StatsPanel, CancelResumesTheSessionAndDestroysThePanelAfterTheSlide) {
    auto* game = SessionUnderTest::make();
    pr::Game::ME = game;
    open();
    EXPECT_TRUE(game->paused);
    frames(20);
    EXPECT_EQ(panel->fControlLabel->alpha, 1);
    // The scroll hint shows only with a game controller; the cancel hint always.
    rt::Array<ui::ControlLabel*>* hints = new rt::Array<ui::ControlLabel*>();
    for (rt::Int i = 0; i < panel->fControlLabel->numChildren(); i++)
        if (auto* h = dynamic_cast<ui::ControlLabel*>(panel->fControlLabel->getChildAt(i))) hints->push(h);
    ASSERT_EQ(hints->length(), 2);
    EXPECT_FALSE(hints->get(0)->visible);
    EXPECT_TRUE(hints->get(1)->visible);
    // Releasing a touch on the cancel hint closes like the cancel key; here the key does it.
    pressThenFrame({KEY_CANCEL});
    EXPECT_FALSE(game->paused);
    EXPECT_EQ(panel->controller, nullptr);
    EXPECT_FALSE(panel->destroyed);
    frames(12);
    EXPECT_TRUE(panel->destroyed || panel->isDisposed());
}

}  // namespace

namespace {

TEST_F(ui_StatsPanel, OpeningPlaysTheSelectSoundAndOnlyAChangeOfPageClicks) {
    Audio* audio = Audio::create(Main::ME);
    auto heard = [audio](const char16_t* path) {
        gcore::res::Sound* want = gcore::Res::load(rt::String::fromUnits(path))->toSound();
        rt::Int n = 0;
        for (gcore::snd::Channel* ch = gcore::snd::Manager::get()->channels; ch; ch = ch->next)
            if (ch->sound == want && ch->channelGroup == audio->uiChanGroup) n++;
        return n;
    };
    open();
    EXPECT_EQ(heard(u"sfx/ui/menu_select.wav"), 1);
    EXPECT_EQ(heard(u"sfx/ui/menu_click1.wav"), 0);
    panel->select(3);
    EXPECT_EQ(heard(u"sfx/ui/menu_click1.wav"), 1);
    panel->select(3);  // the same page again: rebuilt, no click
    EXPECT_EQ(heard(u"sfx/ui/menu_click1.wav"), 1);
}

}  // namespace

namespace {

TEST_F(ui_StatsPanel, WindowSizesItsPanelsFromTheStage) {
    Main::ME->pixelScale = 2;
    open();
    // 70 % of the 1200 pixel stage; the list takes 35 % of it, the page 65 % less its scroll bar
    // and gap; both 70 % of the stage high.
    EXPECT_EQ(panel->fStats->minWidth, 840);
    EXPECT_EQ(panel->categoryMask->width, 294);
    EXPECT_EQ(panel->contentMask->width, 546 - (20 + 20));
    EXPECT_EQ(panel->categoryMask->height, 420);
    EXPECT_EQ(panel->contentMask->height, 420);
    EXPECT_EQ(panel->fContent->minWidth, 506 - 60);
    // The rule under the title spans the panels less 12 units, one unit high.
    EXPECT_DOUBLE_EQ(panel->line->get_scaleX(), 840 - 24);
    EXPECT_DOUBLE_EQ(panel->line->get_scaleY(), 2);
    // The window drops in from a stage height above its place.
    EXPECT_EQ(panel->fb->get_y(), 40 - 600);
    frames(12);
    EXPECT_EQ(panel->fb->get_y(), 40);
    // Each shade is stretched across the page's width.
    EXPECT_DOUBLE_EQ(panel->gb->get_scaleY(), 506.0 / 4);
    EXPECT_DOUBLE_EQ(panel->gt->get_scaleY(), 506.0 / 4);
}

}  // namespace
