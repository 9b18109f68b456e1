// The boss-cell summary panel: which icons the active boss cells give and in which order, the
// empty panel, its box, the wrapping row, the fade-in and the rebuild on a new pixel scale.
#include "ui/SummaryBossRuneEffect.h"

#include <cmath>
#include <string>
#include <vector>

#include "User.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/Tile.h"
#include "gcore/res/Any.h"
#include "gcore/res/Image.h"
#include "pr/Game.h"
#include "rt/Random.h"
#include "libs/data/GetText.h"
#include "src/LangFixture.h"
#include "src/SaveBlobFixture.h"
#include "src/ui/UiFixture.h"
#include "ui/Process.h"
#include "ui/UIBox.h"

namespace {

// Difficulty rows by number of active boss cells; each icon has a square of its own.
const char* PANEL_SHEETS = R"(
  {"name": "tier", "columns": "id:Id color:Color", "lines": [{"id": "Brutality", "color": 13631488}]},
  {"name": "affix", "columns": "id:Id", "lines": [{"id": "StartItem"}]},
  {"name": "itemTag", "columns": "id:Id", "lines": [{"id": "BossRune"}]},
  {"name": "truelle", "columns": "id:Id tile:TilePos?", "lines": [
    {"id": "Diff", "tile": {"file": "cardIcons.png", "size": 24, "x": 0, "y": 0}},
    {"id": "Diff1", "tile": {"file": "cardIcons.png", "size": 24, "x": 1, "y": 0}},
    {"id": "Diff2", "tile": {"file": "cardIcons.png", "size": 24, "x": 2, "y": 0}},
    {"id": "Cell2", "tile": {"file": "cardIcons.png", "size": 24, "x": 0, "y": 5}},
    {"id": "Cell3", "tile": {"file": "cardIcons.png", "size": 24, "x": 1, "y": 5}},
    {"id": "BrokenFountain1", "tile": {"file": "cardIcons.png", "size": 24, "x": 2, "y": 5}},
    {"id": "BrokenFountain2", "tile": {"file": "cardIcons.png", "size": 24, "x": 3, "y": 5}},
    {"id": "Forge", "tile": {"file": "cardIcons.png", "size": 24, "x": 4, "y": 5}},
    {"id": "Infection", "tile": {"file": "cardIcons.png", "size": 24, "x": 5, "y": 5}}]},
  {"name": "difficulty", "columns": "id:Id difficultyLevel:Int cellDropMultiplier:Int fountainLockLevel:Int carriedInfection:Bool", "lines": [
    {"id": "D0", "difficultyLevel": 0, "cellDropMultiplier": 1, "fountainLockLevel": 0},
    {"id": "D1", "difficultyLevel": 1, "cellDropMultiplier": 2, "fountainLockLevel": 1},
    {"id": "D2", "difficultyLevel": 2, "cellDropMultiplier": 3, "fountainLockLevel": 2, "carriedInfection": true},
    {"id": "D3", "difficultyLevel": 0, "cellDropMultiplier": 1, "fountainLockLevel": 3},
    {"id": "D4", "difficultyLevel": 0, "cellDropMultiplier": 5, "fountainLockLevel": 4},
    {"id": "D5", "difficultyLevel": 0, "cellDropMultiplier": 1, "fountainLockLevel": 5}]},
  {"name": "level", "columns": "id:Id group:Int", "lines": [{"id": "PrisonStart", "group": 0}]},
  {"name": "item", "columns": "id:Id group:Int tier1:Ref:tier? icon:TilePos?", "lines": [
    {"id": "DiziroziDefault", "group": 13}, {"id": "DiziroziCloth", "group": 7},
    {"id": "StartSword", "group": 4, "tier1": "Brutality"},
    {"id": "FlaskRefill", "group": 9, "icon": {"file": "cardIcons.png", "size": 24, "x": 6, "y": 5}}]},
  {"name": "skin", "columns": "id:Id group:Int item:String", "lines": [{"id": "s1", "group": 1, "item": "DiziroziDefault"}]}
])";

using Cells = std::vector<std::pair<int, int>>;  // icon squares; (-1, -1) for an icon without a picture

class ui_SummaryBossRuneEffect : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::string sheets = uitest::GUI_SHEET;
        sheets.erase(sheets.rfind(']'));
        sheets += std::string(",") + PANEL_SHEETS;
        fixture::loadDatabase(sheets.c_str());
        fixture::useGameClasses();
        rt::Random::seed(7);
        gcore::res::Image* icons = gcore::Res::load(u"cardIcons.png")->toImage();
        Assets::truelleIcons = icons->toTile();
        Assets::itemIcons = icons->toTile();
        Lang::t->readMo(fixture::catalogue({{u"e1a4a89283400078ac1acbc83672cf1584a1ac41", u"Active cells"}}));
        rootAt(2);
        user = User::create();
        pr::Game::ME = new pr::Game();
        pr::Game::ME->user = user;
    }
    void TearDown() override {
        pr::Game::ME = nullptr;
        UiTest::TearDown();
    }
    static Cells cellsOf(ui::SummaryBossRuneEffect* p) {
        Cells out;
        for (g2d::Object* o : *p->icons->children) {
            g2d::Tile* t = dynamic_cast<g2d::Bitmap*>(o)->tile;
            out.push_back(t ? std::make_pair(t->x / 24, t->y / 24) : std::make_pair(-1, -1));
        }
        return out;
    }

    User* user = nullptr;
};

}  // namespace

TEST_F(ui_SummaryBossRuneEffect, ActiveBossCellsShowTheirEffectsInOrder) {
    struct Case {
        rt::Int active;
        Cells icons;
    } cases[] = {
        {1, {{1, 0}, {0, 5}, {2, 5}, {4, 5}}},          // Diff1, Cell2, BrokenFountain1, Forge
        {2, {{2, 0}, {1, 5}, {6, 5}, {4, 5}, {5, 5}}},  // Diff2, Cell3, FlaskRefill, Forge, Infection
        {3, {{3, 5}, {4, 5}}},                          // no difficulty, single cells: BrokenFountain2, Forge
        {4, {{-1, -1}, {3, 5}, {4, 5}}},                // a fivefold multiplier has no picture; lock 4 as 3
        {5, {{-1, -1}, {4, 5}}},                        // lock level 5 has no picture
    };
    for (const Case& c : cases) {
        user->br_setActivated(c.active);
        auto* p = ui::SummaryBossRuneEffect::create(nullptr);
        ASSERT_NE(p->icons, nullptr) << c.active;
        EXPECT_EQ(cellsOf(p), c.icons) << c.active;
        for (g2d::Object* o : *p->icons->children) EXPECT_DOUBLE_EQ(o->get_scaleX(), 2);
        EXPECT_EQ(p->wid, static_cast<rt::Int>(std::ceil(p->content->calculatedWidth)));
        EXPECT_EQ(p->hei, static_cast<rt::Int>(std::ceil(p->content->calculatedHeight)));
        EXPECT_EQ(p->content->paddingLeft, 20);
        ASSERT_NE(p->box, nullptr);
        EXPECT_EQ(p->box->wid, p->wid);
        EXPECT_EQ(p->getChildLayer(p->box), 0);
        EXPECT_EQ(p->getChildLayer(p->content), 1);
    }
}

TEST_F(ui_SummaryBossRuneEffect, WithoutAnActiveCellThePanelIsEmptyAndKeepsItsLastSize) {
    auto* fresh = ui::SummaryBossRuneEffect::create(nullptr);
    EXPECT_EQ(fresh->children->length(), 0);
    EXPECT_EQ(fresh->wid, 0);
    EXPECT_EQ(fresh->hei, 0);

    user->br_setActivated(1);
    auto* p = ui::SummaryBossRuneEffect::create(nullptr);
    rt::Int w = p->wid, h = p->hei;
    ASSERT_GT(w, 0);
    user->br_setActivated(0);
    p->onResize();
    EXPECT_EQ(p->children->length(), 0);
    EXPECT_EQ(p->wid, w);
    EXPECT_EQ(p->hei, h);
}

TEST_F(ui_SummaryBossRuneEffect, InsideAnotherBoxItHasNoBoxAndANarrowRowWraps) {
    user->br_setActivated(2);
    auto* wide = ui::SummaryBossRuneEffect::create(nullptr);
    auto* inUI = ui::SummaryBossRuneEffect::create(nullptr, 60, true);
    EXPECT_EQ(inUI->box, nullptr);
    EXPECT_EQ(inUI->getChildLayer(inUI->content), 1);
    EXPECT_EQ(inUI->content->paddingTop, 20) << "the same padding without the box";
    EXPECT_GT(inUI->icons->calculatedHeight, 2 * wide->icons->calculatedHeight) << "five icons on several lines";
    EXPECT_LE(inUI->icons->calculatedWidth, 60);
}

TEST_F(ui_SummaryBossRuneEffect, FadesInAndRebuildsOnlyForANewPixelScale) {
    user->br_setActivated(1);
    ui::Process* owner = ui::Process::create(nullptr);
    auto* p = ui::SummaryBossRuneEffect::create(owner);
    EXPECT_EQ(p->alpha, 0);
    for (int i = 0; i < 15; i++) libs::Process::updateAll(1);
    EXPECT_EQ(p->alpha, 1);

    p->update();  // the first update takes the scale in use
    g2d::Flow* built = p->content;
    p->update();
    EXPECT_EQ(p->content, built) << "an unchanged scale never rebuilds";
    Main::ME->pixelScale = 3;
    p->update();
    EXPECT_NE(p->content, built);
    EXPECT_DOUBLE_EQ(p->icons->children->get(0)->get_scaleX(), 3);
    EXPECT_EQ(p->content->paddingLeft, 30);
    owner->disposeImmediately();
}
