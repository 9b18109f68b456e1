// The choice of a stat tier over the root process: the cards a scroll offers and their sizes,
// what one more level of a tier gives, the perks each card lists, moving and validating with
// the controller and by pointer, and what validation does to the hero, the run, the game and
// the HUD.
#include "ui/TierSelect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Audio.h"
#include "Const.h"
#include "g2d/Flow.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/ScaleGrid.h"
#include "g2d/Text.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/Manager.h"
#include "libs/data/GetText.h"
#include "pr/Game.h"
#include "src/DataFixture.h"
#include "src/ui/ScreenFixture.h"
#include "tool/ControllerAccess.h"
#include "tool/GameData.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"
#include "tool/TierDistribution.h"
#include "ui/Text.h"

using tool::InventItem;
using ui::TierSelect;

namespace {

constexpr rt::Int KEY_LEFT = 70, KEY_RIGHT = 71, KEY_OK = 72;

std::string tierDb() {
    std::string s = uitest::screenSheet();
    const std::string last = R"({"id": "co_defaultOpacityBlack", "v0": 0.5})";
    s.replace(s.find(last), last.size(),
              last + R"(, {"id": "co_windowWid", "v0": 70}, {"id": "ts_speedCursor", "v0": 0.1},)"
                     R"( {"id": "co_blinkCursorSpeed", "v0": 1})");
    s.erase(s.rfind(']'));
    s += R"(,
  {"name": "tier", "columns": "id:Id color:Int", "lines": [
    {"id": "Brutality", "color": 15887468}, {"id": "Tactic", "color": 7120626}, {"id": "Survival", "color": 8180844}]},
  {"name": "truelle", "columns": "id:Id value0:Dynamic", "lines": [
    {"id": "HeroLifeStartScale", "value0": [0, 0, 0.5]}, {"id": "HeroLifeTierCap", "value0": [10, 10, 10]}]},
  {"name": "affix", "columns": "id:Id group:Int", "lines": [{"id": "Colorless"}]},
  {"name": "item", "columns": "id:Id group:Int tier1:Ref:tier? tier2:Ref:tier? name:String gameplayDesc:String", "lines": [
    {"id": "BrutalityUp", "group": 8, "tier1": "Brutality", "name": "Brutality"},
    {"id": "TacticUp", "group": 8, "tier1": "Tactic", "name": "Tactic"},
    {"id": "SurvivalUp", "group": 8, "tier1": "Survival", "name": "Survival"},
    {"id": "AnyUp", "group": 10}, {"id": "BTUp", "group": 10}, {"id": "BSUp", "group": 10}, {"id": "TSUp", "group": 10},
    {"id": "PerkB", "group": 12, "tier1": "Brutality", "gameplayDesc": "PerkB"},
    {"id": "PerkTB", "group": 12, "tier1": "Tactic", "tier2": "Brutality", "gameplayDesc": "PerkTB"},
    {"id": "PerkS", "group": 12, "tier1": "Survival", "gameplayDesc": "PerkS"}]}
])";
    return s;
}

// A hero with levels in the three tiers and a log of the tier items it was given.
struct FakeHero : TierSelect::Hero, tool::TierHolder {
    rt::Float getTierValueFromTierId(const rt::String& t) override {
        return t == u"Brutality" ? b : t == u"Tactic" ? tac : s;
    }
    tool::TierHolder* tierHolder() override { return this; }
    tool::Inventory* inventory() override { return inv; }
    rt::Int brutalityTier() override { return b; }
    rt::Int tacticTier() override { return tac; }
    rt::Int survivalTier() override { return s; }
    rt::Float heroLife() override { return life; }
    void applyItemPickEffect(rt::Object* from, InventItem* item) override {
        picked += item->getItemKind().toStdString() + " ";
        source = from;
    }
    rt::Int b = 3, tac = 1, s = 1;
    rt::Float life = 100;
    tool::Inventory* inv = new tool::Inventory();
    std::string picked;
    rt::Object* source = nullptr;
};

struct FakeHud : TierSelect::Hud {
    void hide(bool) override { log += "hide "; }
    void show(bool) override { log += "show "; }
    void hideRightAndPerks() override { log += "low "; }
    void showRightAndPerks() override { log += "full "; }
    void hideBuffs() override { log += "-buffs "; }
    void showBuffFor(TierSelect::Hero*, const rt::String& tier) override { log += "+" + tier.toStdString() + " "; }
    rt::Float hudLine(bool) override { return 500; }
    std::string log;
};

class ui_TierSelect : public uitest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        fixture::loadDatabase(tierDb().c_str());
        Const::invalidateCache();
        ui::Text::onCdbReload();
        bindKey(TierSelect::ACTION_LEFT, KEY_LEFT);
        bindKey(TierSelect::ACTION_RIGHT, KEY_RIGHT);
        bindKey(TierSelect::ACTION_VALIDATE, KEY_OK);
        pr::Game::ME = new pr::Game();
        pr::Game::ME->data = new tool::GameData();
        hud = new FakeHud();
        TierSelect::hud = hud;
        hero = new FakeHero();
    }
    void TearDown() override {
        TierSelect::hud = nullptr;
        pr::Game::ME = nullptr;
        Audio::ME = nullptr;
        Const::invalidateCache();
        ScreenTest::TearDown();
    }
    TierSelect* open(const char16_t* scroll) {
        return TierSelect::create(hero, source, InventItem::fromItem(rt::String::fromUnits(scroll)));
    }
    static std::string ids(TierSelect* t) {
        std::string out;
        for (TierSelect::Tier* e : *t->tiers) out += e->ii->getItemKind().toStdString() + " ";
        return out;
    }
    static void hold(rt::Int key, rt::Int n) {
        keyEvent(gcore::EventKind::EKeyDown, key);
        for (rt::Int i = 0; i < n; i++) {
            gcore::Timer::frameCount++;
            frames(1);
        }
        keyEvent(gcore::EventKind::EKeyUp, key);
    }
    FakeHud* hud = nullptr;
    FakeHero* hero = nullptr;
    rt::Object* source = new rt::Object();
};

}  // namespace

TEST_F(ui_TierSelect, ScrollsOfferTheirTiersInOrderOnARowSizedByTheirCount) {
    struct Case {
        const char16_t* scroll;
        const char* cards;
        rt::Int rowWidth;  // 70 % of the 1200-pixel stage, two thirds of it for two cards
    };
    for (Case c : {Case{u"AnyUp", "BrutalityUp TacticUp SurvivalUp ", 840}, Case{u"BTUp", "BrutalityUp TacticUp ", 560},
                   Case{u"BSUp", "BrutalityUp SurvivalUp ", 560}, Case{u"TSUp", "TacticUp SurvivalUp ", 560}}) {
        std::string what = rt::String::fromUnits(c.scroll).toStdString();
        TierSelect* t = open(c.scroll);
        EXPECT_EQ(ids(t), c.cards) << what;
        EXPECT_EQ(t->fTier->minWidth.value_or(-1), c.rowWidth) << what;
        for (TierSelect::Tier* e : *t->tiers) {
            EXPECT_EQ(e->wid, 280) << what << ": a third of the three-card row";
        }
        // The frame is the row's last child, outside its layout.
        EXPECT_EQ(t->fTier->children->last(), t->selection) << what;
        EXPECT_TRUE(t->fTier->getProperties(t->selection)->isAbsolute) << what;
        t->disposeImmediately();
    }
}

TEST_F(ui_TierSelect, OpeningPausesTheGameAndTheHudMarksTheHighlightedTier) {
    TierSelect* t = open(u"AnyUp");
    EXPECT_TRUE(pr::Game::ME->paused);
    EXPECT_EQ(ctrl()->exclusiveId, t->controller->id);
    EXPECT_EQ(hud->log.rfind("hide show low ", 0), 0u) << hud->log;
    EXPECT_NE(hud->log.find("-buffs +Brutality "), std::string::npos) << hud->log;
    // The highlighted card is opaque, the others dimmed, the frame around the first card.
    EXPECT_DOUBLE_EQ(t->tiers->get(0)->l->alpha, 1);
    EXPECT_DOUBLE_EQ(t->tiers->get(1)->l->alpha, 0.55);
    EXPECT_EQ(t->selection->get_x(), t->tiers->get(0)->l->get_x() - 4);
    EXPECT_EQ(t->selection->get_width(), t->tiers->get(0)->wid + 7);
    // The hint bar shows only once the box has dropped into place.
    EXPECT_DOUBLE_EQ(t->fControlLabel->alpha, 0);
    frames(30);
    EXPECT_DOUBLE_EQ(t->fControlLabel->alpha, 1);
}

TEST_F(ui_TierSelect, HoldingRightMovesAtOnceThenAfterAFifthOfASecondAndNeverWraps) {
    TierSelect* t = open(u"AnyUp");
    frames(8);  // past the silence of a new access
    hold(KEY_LEFT, 3);
    EXPECT_EQ(t->curTierId, 0) << "left on the first card";
    hold(KEY_RIGHT, 1);
    EXPECT_EQ(t->curTierId, 1) << "at once";
    frames(1);
    hold(KEY_RIGHT, 3);
    EXPECT_EQ(t->curTierId, 1) << "pressed again within the repeat";
    hold(KEY_RIGHT, 15);
    EXPECT_EQ(t->curTierId, 2) << "0.2 s after the first move";
    hold(KEY_RIGHT, 30);
    EXPECT_EQ(t->curTierId, 2) << "right on the last card";
    EXPECT_NE(hud->log.find("+Survival "), std::string::npos);
}

TEST_F(ui_TierSelect, ValidationGivesTheTierToTheHeroOnceAndClosesTheScreen) {
    TierSelect* t = open(u"AnyUp");
    frames(8);
    hold(KEY_RIGHT, 1);
    pressThenFrame({KEY_OK});
    EXPECT_EQ(hero->picked, "TacticUp ");
    EXPECT_EQ(hero->source, source);
    EXPECT_EQ(pr::Game::ME->data->tierDistribution->droppedActive, 1);
    EXPECT_FALSE(pr::Game::ME->paused);
    EXPECT_TRUE(t->closing);
    EXPECT_EQ(t->controller, nullptr);
    EXPECT_TRUE(ctrl()->exclusiveId.isNull());
    EXPECT_EQ(hud->log.substr(hud->log.size() - 7), "-buffs ") << "no mark stays";

    // Nothing chooses again: neither a second validation nor the key.
    t->validate();
    pressThenFrame({KEY_OK});
    EXPECT_EQ(hero->picked, "TacticUp ");
    EXPECT_EQ(pr::Game::ME->data->tierDistribution->droppedActive, 1);
    frames(20);
    EXPECT_TRUE(t->isDisposed()) << "slid away and gone";
    EXPECT_EQ(hud->log.substr(hud->log.size() - 5), "full ");
}

TEST_F(ui_TierSelect, APointerHighlightsFirstAndValidatesOnTheNextRelease) {
    TierSelect* t = open(u"AnyUp");
    auto hitOf = [&](rt::Int i) {
        auto* hit = dynamic_cast<g2d::Interactive*>(t->tiers->get(i)->l->children->last());
        EXPECT_NE(hit, nullptr);
        return hit;
    };
    hitOf(2)->onPush(nullptr);
    EXPECT_EQ(t->curTierId, 2);
    hitOf(2)->onRelease(nullptr);
    EXPECT_EQ(hero->picked, "") << "the release of the highlighting press";
    // Dragged from the last card onto the second: highlighted, not chosen.
    hitOf(1)->onMove(nullptr);
    hitOf(1)->onRelease(nullptr);
    EXPECT_EQ(t->curTierId, 1);
    EXPECT_EQ(hero->picked, "");
    hitOf(1)->onPush(nullptr);
    hitOf(1)->onRelease(nullptr);
    EXPECT_EQ(hero->picked, "TacticUp ");
}

TEST_F(ui_TierSelect, CardsShowTheNextLevelsBonusesAndTheirPerks) {
    if (!Lang::t->hashes) Lang::t->hashes = new rt::Map<rt::String, rt::String>();
    Lang::t->hashes->set(u"87bacd08631258b9e70448296bd4fe0a012398e1", u"::prct::/::total::");
    Lang::t->hashes->set(u"bdabbb8163a27e1147a06b2830d1fe266c58a783", u"life ::prct::");
    hero->inv->items->push(InventItem::fromItem(u"PerkB"));
    hero->inv->items->push(InventItem::fromItem(u"PerkTB"));
    hero->inv->items->push(InventItem::fromItem(u"PerkS"));
    for (auto [level, total] : {std::pair{1, "15/15"}, std::pair{2, "15/32"}, std::pair{3, "15/52"}, std::pair{4, "15/75"},
                                std::pair{5, "15/101"}}) {
        hero->b = level;
        TierSelect* t = open(u"BTUp");
        EXPECT_EQ(static_cast<ui::Text*>(t->tiers->get(0)->bonus)->rawText.toStdString(), total) << level;
        t->disposeImmediately();
    }
    TierSelect* t = open(u"AnyUp");
    // Life: brutality and tactic add none at these levels, survival half of it.
    EXPECT_EQ(static_cast<ui::Text*>(t->tiers->get(0)->life)->rawText.toStdString(), "");
    EXPECT_EQ(static_cast<ui::Text*>(t->tiers->get(2)->life)->rawText.toStdString(), "life 50");
    // Perks: brutality lists its own and the one it affects through the second tier.
    auto perks = [&](rt::Int i) {
        std::string out;
        for (g2d::Object* row : *t->tiers->get(i)->perks->children) {
            auto* f = dynamic_cast<g2d::Flow*>(row);
            if (f) out += dynamic_cast<ui::Text*>(f->children->last())->rawText.toStdString() + " ";
        }
        return out;
    };
    EXPECT_EQ(perks(0), "PerkB PerkTB ");
    EXPECT_EQ(perks(1), "") << "tactic is below brutality for the two-tier perk";
    EXPECT_EQ(perks(2), "PerkS ");
}

TEST_F(ui_TierSelect, ChangingTheHighlightClicksAndAResizeKeepsIt) {
    Audio* audio = Audio::create(Main::ME);
    gcore::res::Sound* click = gcore::Res::load(u"sfx/ui/menu_click1.wav")->toSound();
    auto heard = [&] {
        rt::Int n = 0;
        for (gcore::snd::Channel* ch = gcore::snd::Manager::get()->channels; ch; ch = ch->next)
            if (ch->sound == click && ch->channelGroup == audio->uiChanGroup) n++;
        return n;
    };
    TierSelect* t = open(u"AnyUp");
    rt::Int before = heard();
    t->select(2);
    EXPECT_EQ(heard(), before + 1);
    t->select(2);
    EXPECT_EQ(heard(), before + 1) << "the same card again";
    t->select(3, true);
    EXPECT_EQ(t->curTierId, 0) << "an index past the end wraps";

    t->select(1, true);
    stage(1000, 600);
    t->onResize();
    EXPECT_EQ(t->curTierId, 1);
    EXPECT_EQ(t->tiers->get(1)->wid, 233);
    EXPECT_EQ(t->selection->get_x(), t->tiers->get(1)->l->get_x() - 4) << "the frame moved at once";
}
