// The item panel over a real GL ES context: what each layout builds from the item and the
// options (header, band, counters, badge, description lines, footer), the figures of the band,
// the sizes owners read back, and the tier colours as drawn.
#include "ui/NewItemDesc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "Data.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/FlowProperties.h"
#include "g2d/Mask.h"
#include "libs/Process.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "libs/data/GetText.h"
#include "pl/ui/AutoScrollManager.h"
#include "pr/Game.h"
#include "src/DataFixture.h"
#include "src/tool/ItemsFixture.h"
#include "src/ui/UiFixture.h"
#include "tool/GameData.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"
#include "ui/ControlLabel.h"
#include "ui/SynergyUIHandler.h"
#include "ui/Text.h"
#include "ui/UIBox.h"
#include "ui/icon/TierIcon.h"

using tool::InventItem;
using ui::NewItemDesc;

namespace {

// Sheets of the panel tests: the fixture's "gui" rows and the panel's own, tier colours, and
// items whose names say what they test.
std::string panelDb() {
    std::string s = uitest::GUI_SHEET;
    const std::string last = R"({"id": "co_defaultOpacityBlack", "v0": 0.5})";
    s.replace(s.find(last), last.size(),
              last + R"(, {"id": "hud_alphaItemTooltip", "v0": 0.85}, {"id": "id_spacingIconName", "v0": 4})");
    s.erase(s.rfind(']'));
    s += R"(,
  {"name": "tier", "columns": "id:Id color:Int", "lines": [
    {"id": "Brutality", "color": 15887468}, {"id": "Tactic", "color": 7120626}, {"id": "Survival", "color": 8180844}]},
  {"name": "affix", "columns": "id:Id group:Int desc:String sortPriority:Int props:Properties synergy:List", "lines": [
    {"id": "Colorless"}, {"id": "Legendary"}, {"id": "QualityUp"}, {"id": "DefensiveItem"},
    {"id": "BrutalityUp"}, {"id": "TacticUp"}, {"id": "SurvivalUp"}, {"id": "ColorlessUp"},
    {"id": "Heavy", "group": 2, "desc": "Heavy", "sortPriority": 50},
    {"id": "Sharp", "group": 2, "desc": "Sharp", "sortPriority": 10},
    {"id": "EvenA", "group": 2, "desc": "EvenA", "sortPriority": 20},
    {"id": "EvenB", "group": 2, "desc": "EvenB", "sortPriority": 20},
    {"id": "LegendMark", "group": 2, "desc": "Legend", "sortPriority": 10},
    {"id": "HiddenLegend", "group": 0, "desc": "Hidden"},
    {"id": "Silent", "group": 2},
    {"id": "Burning", "group": 2, "desc": "Burns", "sortPriority": 5,
     "synergy": [{"tag": "Fire", "trigger": true}, {"tag": "Oil", "trigger": true}]},
    {"id": "Cursed", "group": 2, "desc": "Cursed", "props": {"isBadAffix": true}},
    {"id": "QuadDamage", "group": 2, "desc": "Quad"},
    {"id": "Rare", "group": 3, "desc": "Rare"}]},
  {"name": "weapon", "columns": "item:Ref:item strikeChain:List", "lines": [
    {"item": "Blade", "strikeChain": [{"power": 100, "charge": 0.5, "coolDown": 0.5, "lockCtrlAfter": 0.5, "canCrit": true}]},
    {"item": "Weak", "strikeChain": [{"power": 0.4, "charge": 0.5, "coolDown": 0.5, "lockCtrlAfter": 0.5}]},
    {"item": "Guard", "strikeChain": [{"power": 50, "canCrit": true, "critMul": 1.5}]}]},
  {"name": "item", "columns": "id:Id group:Int tier1:Ref:tier? tier2:Ref:tier? tags:List legendAffixes:List props:Properties synergy:List name:String gameplayDesc:String castCD:Float", "lines": [
    {"id": "Blade", "group": 4, "tier1": "Brutality", "name": "Blade", "gameplayDesc": "Cuts things", "props": {},
     "legendAffixes": [{"affix": "LegendMark"}, {"affix": "HiddenLegend"}]},
    {"id": "Quiet", "group": 4, "tier1": "Brutality", "name": "Quiet", "props": {"item": "Blade"}},
    {"id": "SameCrit", "group": 4, "tier1": "Brutality", "tags": [{"tag": "CritSameAsNormalInUI"}], "props": {"item": "Blade"}},
    {"id": "AlwaysCrit", "group": 5, "tier1": "Tactic", "tags": [{"tag": "AlwaysCritical"}], "props": {"item": "Blade"}},
    {"id": "Flat", "group": 4, "tier1": "Brutality", "tags": [{"tag": "NoTierScaling"}], "props": {"item": "Blade"}},
    {"id": "Weak", "group": 4, "tier1": "Brutality", "props": {}},
    {"id": "Faint", "group": 4, "tier1": "Tactic", "props": {"item": "Weak"}},
    {"id": "Guard", "group": 6, "tier1": "Survival", "tags": [{"tag": "Shield"}, {"tag": "NoCritical"}], "props": {"prct": 0.85}},
    {"id": "Buckler", "group": 6, "tier1": "Survival", "tags": [{"tag": "Shield"}], "props": {"item": "Guard"}},
    {"id": "Twin", "group": 5, "tier1": "Brutality", "gameplayDesc": "Two blades", "tags": [{"tag": "DualWeaponBase"}], "props": {"item": "Blade"}},
    {"id": "Sling", "group": 5, "tier1": "Tactic", "gameplayDesc": "Throws stones", "tags": [{"tag": "NoAmmoPerk"}], "props": {"item": "Blade"}},
    {"id": "Torch", "group": 4, "tier1": "Brutality", "tier2": "Tactic", "name": "Torch", "gameplayDesc": "Burns", "props": {"item": "Blade"},
     "synergy": [{"tag": "Fire", "trigger": true}]},
    {"id": "Bomb", "group": 1, "tier1": "Brutality", "castCD": 2.45, "props": {"power": 40, "dps": 12, "duration": 3}},
    {"id": "Idle", "group": 0, "tags": [{"tag": "NoUse"}], "castCD": 3},
    {"id": "Charm", "group": 7, "name": "Charm"},
    {"id": "P_Ammo", "group": 12, "name": "Quiver"},
    {"id": "BrutalityUp", "group": 8, "tier1": "Brutality", "name": "Scroll"},
    {"id": "TacticUp", "group": 8, "tier1": "Tactic"}, {"id": "SurvivalUp", "group": 8, "tier1": "Survival"}]}
])";
    return s;
}

class ui_NewItemDesc : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        fixture::loadDatabase(panelDb().c_str());
        ui::Text::onCdbReload();
        Lang::t->emptyDictionary();
        rootAt(1);
        ui::SynergyUIHandler::resetIncludedAndExcluded();
    }
    void TearDown() override {
        pr::Game::ME = nullptr;
        libs::Process::CUSTOM_STAGE_WIDTH = -1;
        InventItem::gameView = nullptr;
        NewItemDesc::hero = nullptr;
        ui::SynergyUIHandler::resetIncludedAndExcluded();
        UiTest::TearDown();
    }
    // A running game whose hero's relevant tier is `tier`, carrying nothing.
    void startGame(rt::Int tier) {
        pr::Game::ME = new pr::Game();
        pr::Game::ME->data = new tool::GameData();
        view = new fixture::FakeGameView();
        view->hero = new tool::Inventory();
        view->tier = tier;
        InventItem::gameView = view;
    }
    static InventItem* item(const char16_t* id, std::initializer_list<const char16_t*> affixes = {}) {
        InventItem* i = InventItem::fromItem(rt::String::fromUnits(id));
        for (const char16_t* a : affixes) i->affixes->push(rt::String::fromUnits(a));
        return i;
    }
    // The message templates of the band and the footer, by message id.
    static void templates() {
        if (!Lang::t->hashes) Lang::t->hashes = new rt::Map<rt::String, rt::String>();
        auto* h = Lang::t->hashes;
        h->set(u"14cd087745b21f0498f204b606ff5d593963b4c8", u"::val:: DPS (::crit:: crit)");
        h->set(u"c8b4717412e1f9337765a44a7cf481c668e42499", u"::crit:: DPS always crit");
        h->set(u"98f4a2759ccee8b326195de33b106ebd116359ed", u"::d:: DPS");
        h->set(u"072e77af7925f1e9cc54d829c3ff260be635e10e", u"::d:: dmg");
        h->set(u"af12f1405ccdff27ef6c7a519c5a8a499dd17d87", u"block ::d:: parry ::crit::");
        h->set(u"309bb994ed7e3ae5c3a8e9f242b560149cb3350b", u"::v::% abs");
        h->set(u"27162529bc8b42a25cb404f77a90d580b28ca682", u"passive");
        h->set(u"6d6ed708e73c6b5706d5f60acb73b10699e39481", u"for ::duration::s");
        h->set(u"89a3155d92ea24793b514ad943969d58509504f8", u"+::n::%");
        h->set(u"adb0b419a72659d5ea9cb1e1e8f49b7ced56784d", u"-::n::% taken");
        h->set(u"b8588bf4461988b0c049cfa60bf997ff3ed41f4c", u"no ammo from ::m::");
        h->set(u"702876daf747c0ee5594a7fa256244f5982371cf", u"sell ::v::");
    }
    // The description as lines: texts as written, "~grad" for the bottom gradient, "~sep" for
    // the separator.
    static std::string body(NewItemDesc* d) {
        std::string out;
        for (g2d::Object* o : *d->scrollableContent->children) {
            if (auto* t = dynamic_cast<ui::Text*>(o))
                out += t->rawText.toStdString();
            else if (auto* b = dynamic_cast<g2d::Bitmap*>(o))
                out += b->alpha < 0.1 ? "~grad" : "~sep";
            out += "|";
        }
        return out;
    }
    static std::string band(NewItemDesc* d) { return d->mainInfo ? d->mainInfo->rawText.toStdString() : "(none)"; }

    fixture::FakeGameView* view = nullptr;
};

}  // namespace

// -- layout --

TEST_F(ui_NewItemDesc, WithoutAnItemOnlyTheBoxIsDrawnAtTheDefaultSize) {
    NewItemDesc* d = NewItemDesc::create(nullptr, nullptr, -1, scene);
    ASSERT_EQ(d->children->length(), 1);
    EXPECT_EQ(d->children->get(0), d->box);
    EXPECT_EQ(d->wid, 214);
    EXPECT_EQ(d->hei, 147);
    EXPECT_EQ(d->box->wid, 214);
    EXPECT_EQ(d->box->hei, 147);
    EXPECT_DOUBLE_EQ(d->box->alpha, 0.5);

    rootAt(2);  // the default size follows the pixel scale; a given size is kept as it is
    d->onResize(-1, 100);
    EXPECT_EQ(d->wid, 428);
    EXPECT_EQ(d->hei, 100);
    EXPECT_EQ(d->box->hei, 100);
}

TEST_F(ui_NewItemDesc, TheGroupDecidesBoxOutlineBandAndWhereTheDescriptionStarts) {
    struct Case {
        const char16_t* id;
        rt::Float boxAlpha;
        bool outline, band;
        rt::Int maskY;  // icon slot (30) + band (27) when there is one + 3
    };
    for (Case c : {Case{u"Blade", 0.5, true, true, 60}, Case{u"Charm", 0.2, false, true, 60},
                   Case{u"Idle", 0.5, true, true, 60}, Case{u"BrutalityUp", 0.5, true, false, 33}}) {
        std::string what = rt::String::fromUnits(c.id).toStdString();
        NewItemDesc* d = NewItemDesc::create(nullptr, item(c.id), -1, scene);
        EXPECT_DOUBLE_EQ(d->box->alpha, c.boxAlpha) << what;
        EXPECT_EQ(d->outline != nullptr, c.outline) << what;
        EXPECT_EQ(d->mainInfo != nullptr, c.band) << what;
        EXPECT_EQ(d->rightFlow != nullptr, c.band) << what;
        EXPECT_EQ(d->scrollableMask->get_y(), c.maskY) << what;
        // The mask runs to 3 pixels above the bottom and the scroller is ready.
        EXPECT_EQ(d->scrollableMask->height, 147 - c.maskY - 3) << what;
        EXPECT_NE(d->itemDescScroll, nullptr) << what;
        if (d->outline) {
            EXPECT_EQ(d->outline->wid, d->wid) << what;
            EXPECT_EQ(d->outline->hei, d->hei) << what;
        }
        d->remove();
    }
}

TEST_F(ui_NewItemDesc, NameTakesTheTierColourAndTheMainTierFollowsTheHero) {
    NewItemDesc* d = NewItemDesc::create(nullptr, item(u"Torch"), -1, scene);
    EXPECT_EQ(d->mainTier.toStdString(), "Brutality") << "out of game: the first tier";
    EXPECT_EQ(d->nameText->rawText.toStdString(), "{Torch I@BR}") << "name and level";

    // In a game whose hero is stronger in tactic, the second tier colours the panel.
    struct Tiers : NewItemDesc::HeroView, tool::TierHolder {
        rt::Float getTierValueFromTierId(const rt::String& t) override { return t == u"Tactic" ? 5 : 2; }
        tool::TierHolder* tierHolder() override { return this; }
        rt::Int brutalityTier() override { return 2; }
        rt::Int tacticTier() override { return 5; }
        bool paysWithHearts() override { return false; }
    };
    startGame(1);
    NewItemDesc::hero = new Tiers();
    d->setItem(item(u"Torch"));
    EXPECT_EQ(d->mainTier.toStdString(), "Tactic");
    EXPECT_EQ(d->nameText->rawText.toStdString(), "{Torch I@TA}");
    // A null item keeps the tier and shows the bare box.
    d->setItem(nullptr);
    EXPECT_EQ(d->mainTier.toStdString(), "Tactic");
    ASSERT_EQ(d->children->length(), 1);
    EXPECT_EQ(d->children->get(0), d->box);

    InventItem* legendary = item(u"Blade", {u"Legendary"});
    d->setItem(legendary);
    EXPECT_EQ(d->nameText->rawText.toStdString(), "{Blade I-L@LE}");
}

TEST_F(ui_NewItemDesc, CooldownIsShownRoundedToOneDecimalBesideTheName) {
    NewItemDesc* d = NewItemDesc::create(nullptr, item(u"Bomb"), -1, scene);
    ASSERT_NE(d->cooldownFlow, nullptr);
    auto* n = dynamic_cast<ui::Text*>(d->cooldownFlow->children->last());
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->rawText.toStdString(), "2.5");
    // The flow sits 4 pixels from the right edge; the name stops short of it.
    EXPECT_EQ(d->cooldownFlow->get_x() + static_cast<rt::Int>(std::ceil(d->cooldownFlow->calculatedWidth)), 214 - 4);
    EXPECT_EQ(d->nameText->maxWidthWanted, 214 - 30 - std::ceil(d->cooldownFlow->calculatedWidth) - 2);

    // Its two-line figures make the band taller: the description starts that much lower.
    rt::Int lineH = static_cast<rt::Int>(d->mainInfo->get_scaleY() * d->mainInfo->get_textHeight());
    ASSERT_GT(lineH + 3, 27);
    EXPECT_EQ(d->scrollableMask->get_y(), 30 + lineH + 3 + 3);

    d->setItem(item(u"Blade"));
    EXPECT_EQ(d->cooldownFlow, nullptr);
    EXPECT_EQ(d->nameText->maxWidthWanted, 214 - 30 - 2);

    for (auto [v, shown] : {std::pair{2.45, "2.5"}, std::pair{3.0, "3"}, std::pair{-2.45, "-2.5"}, std::pair{0.04, "0"}}) {
        EXPECT_EQ(NewItemDesc::oneDecimal(v).toStdString(), shown) << v;
    }
}

TEST_F(ui_NewItemDesc, ScrollCountersAndTierBadgeSitAtTheRightOfTheBand) {
    Main::ME->options->tierIcons = true;
    NewItemDesc* d = NewItemDesc::create(nullptr, item(u"Blade", {u"TacticUp", u"BrutalityUp", u"TacticUp"}), -1, scene);
    g2d::Flow* r = d->rightFlow;
    ASSERT_NE(r, nullptr);
    std::string counts;
    for (g2d::Object* o : *r->children)
        if (auto* t = dynamic_cast<ui::Text*>(o)) counts += t->rawText.toStdString() + " ";
    EXPECT_EQ(counts, "1 2 ") << "brutality first, then tactic";
    // Icon, count, icon, count, badge: spacing before the tactic icon and before the badge.
    ASSERT_EQ(r->children->length(), 5);
    EXPECT_EQ(r->getProperties(r->children->get(0))->paddingRight, 0);
    EXPECT_EQ(r->getProperties(r->children->get(1))->paddingRight, 4);
    EXPECT_EQ(r->getProperties(r->children->get(3))->paddingRight, 4);
    auto* badge = dynamic_cast<g2d::Flow*>(r->children->get(4));
    ASSERT_NE(badge, nullptr);
    auto* tierIcon = dynamic_cast<ui::icon::TierIcon*>(badge->children->get(0));
    ASSERT_NE(tierIcon, nullptr);
    EXPECT_EQ(tierIcon->tierKind.toStdString(), "Brutality");
    // Right-aligned 4 pixels from the edge; the figures' line keeps clear of it.
    EXPECT_EQ(r->get_x(), static_cast<rt::Int>(214 - 4 - std::ceil(r->calculatedWidth)));
    EXPECT_EQ(d->mainInfo->maxWidthWanted, 214 - 6 - std::ceil(r->calculatedWidth));

    Main::ME->options->tierIcons = false;
    d->setItem(item(u"Blade"));
    EXPECT_EQ(d->rightFlow->children->length(), 0);
}

TEST_F(ui_NewItemDesc, InGameTheFooterSetsTheHeightAndWidensThePanelUntilTheHintsFit) {
    templates();
    NewItemDesc* d = NewItemDesc::create(nullptr, item(u"Blade"), -1, scene, true);
    EXPECT_TRUE(ui::SynergyUIHandler::includedItems->contains(d->ii)) << "the include flag";
    d->isIngame = true;
    d->sellValue = 120;
    d->onResize(d->wid);
    ASSERT_NE(d->footer, nullptr);
    ASSERT_EQ(d->footer->children->length(), 2);
    auto* sell = dynamic_cast<ui::ControlLabel*>(d->footer->children->get(1));
    ASSERT_NE(sell, nullptr);
    EXPECT_DOUBLE_EQ(d->box->alpha, 0.85);
    rt::Int fh = static_cast<rt::Int>(std::ceil(d->footer->calculatedHeight));
    EXPECT_EQ(d->hei, static_cast<rt::Int>(d->footer->get_y()) + fh + 2);
    EXPECT_EQ(d->box->hei, d->hei);
    EXPECT_EQ(d->outline->hei, d->hei);
    EXPECT_EQ(d->footer->get_x(), (d->wid - static_cast<rt::Int>(std::ceil(d->footer->calculatedWidth))) >> 1);
    // Laid out again (the tooltip does it every frame), the panel keeps its height.
    rt::Int first = d->hei;
    d->onResize(d->wid);
    d->onResize(d->wid);
    EXPECT_EQ(d->hei, first);

    // Without a sell price: one hint. A legendary tooltip is at least 112 pixels high.
    d->sellValue.reset();
    d->setItem(item(u"Blade", {u"Legendary"}));
    EXPECT_EQ(d->footer->children->length(), 1);
    EXPECT_GE(d->hei, 112);

    // Too narrow for its hints: the panel grows by 20 pixels a layout until they fit.
    libs::Process::CUSTOM_STAGE_WIDTH = 1200;
    d->sellValue = 120;
    d->onResize(30);
    EXPECT_GT(d->wid, 30);
    EXPECT_EQ((d->wid - 30) % 20, 0);
    EXPECT_LT(std::ceil(d->footer->calculatedWidth), d->wid);
}

// -- the band's figures --

TEST_F(ui_NewItemDesc, TheBandShowsTheFiguresOfWeaponsShieldsAndActives) {
    templates();
    struct Case {
        const char16_t* id;
        rt::Int level;
        const char* line;
    };
    for (Case c : {Case{u"Blade", 1, "100 DPS (200 crit)"},
                   Case{u"SameCrit", 1, "100 DPS"},
                   Case{u"AlwaysCrit", 1, "200 DPS always crit"},
                   Case{u"Weak", 1, ""},                      // scales to 0: no damage line
                   Case{u"Guard", 1, "85% abs - 50 dmg"},      // no critical figure
                   Case{u"Buckler", 1, "75% abs - block 50 parry 150"},
                   Case{u"Bomb", 1, "40 dmg - 12 DPS for 3s"},
                   Case{u"Idle", 1, "passive"},
                   Case{u"Blade", 4, "163 DPS (325 crit)\n+62%"},  // upgrades on a new line
                   Case{u"Charm", 4, "+37%"}}) {                 // no leading line break
        InventItem* i = item(c.id);
        i->setItemLevel(c.level);
        NewItemDesc* d = NewItemDesc::create(nullptr, i, -1, scene);
        EXPECT_EQ(band(d), c.line) << rt::String::fromUnits(c.id).toStdString() << " level " << c.level;
        d->remove();
    }
    InventItem* defensive = item(u"Charm", {u"DefensiveItem"});
    defensive->setItemLevel(4);
    EXPECT_EQ(band(NewItemDesc::create(nullptr, defensive, -1, scene)), "-5% taken");
}

TEST_F(ui_NewItemDesc, FiguresFollowTheHerosTierUnlessTheItemDoesNotScale) {
    templates();
    EXPECT_EQ(band(NewItemDesc::create(nullptr, item(u"Blade"), -1, scene)), "100 DPS (200 crit)");
    startGame(2);
    EXPECT_EQ(band(NewItemDesc::create(nullptr, item(u"Blade"), -1, scene)), "115 DPS (230 crit)");
    EXPECT_EQ(band(NewItemDesc::create(nullptr, item(u"Flat"), -1, scene)), "100 DPS (200 crit)");
}

// -- the description --

TEST_F(ui_NewItemDesc, DescriptionLinesOrderIconsAndColours) {
    templates();
    struct Case {
        const char16_t* id;
        std::initializer_list<const char16_t*> affixes;
        const char* lines;
    };
    const Case cases[] = {
        {u"Blade", {}, "Cuts things|~grad|"},
        {u"Twin", {}, "Two blades|~grad|~sep|"},  // a two-part weapon: separator, no lines
        {u"Quiet", {u"Sharp"}, "~grad|{iconAffix@img}Sharp|"},  // no gameplay text: no separator
        {u"Blade", {u"Sharp", u"Heavy", u"Silent", u"HiddenLegend"}, "Cuts things|~grad|~sep|{iconAffix@img}Heavy|{iconAffix@img}Sharp|"},
        {u"Blade", {u"EvenB", u"EvenA", u"EvenB"}, "Cuts things|~grad|~sep|{iconAffix@img}EvenB|{iconAffix@img}EvenA|{iconAffix@img}EvenB|"},
        {u"Blade", {u"Legendary", u"Heavy", u"LegendMark"}, "Cuts things|~grad|~sep|{iconAffectLegendary@img}Legend|{iconAffix@img}Heavy|"},
        {u"Blade", {u"Cursed", u"QuadDamage", u"Rare"}, "Cuts things|~grad|~sep|{iconNegativeAffix@img}Cursed|{iconAffectQuad@img}Quad|{iconRare@img}Rare|"},
        {u"Torch", {u"Burning"}, "{iconSynergyFireOn@img}Burns|~grad|~sep|{iconSynergyFireOn@img}{iconSynergyOilOn@img}Burns|"},
        {u"Sling", {}, "Throws stones|~grad|~sep|no ammo from Quiver|"},
    };
    for (const Case& c : cases) {
        NewItemDesc* d = NewItemDesc::create(nullptr, item(c.id, c.affixes), -1, scene, true);
        EXPECT_EQ(body(d), c.lines) << rt::String::fromUnits(c.id).toStdString();
        d->remove();
        ui::SynergyUIHandler::resetIncludedAndExcluded();
    }
}

TEST_F(ui_NewItemDesc, AffixColoursAndTheSynergyOption) {
    NewItemDesc* d = NewItemDesc::create(nullptr, item(u"Blade", {u"Legendary", u"LegendMark", u"Burning"}), -1, scene);
    auto line = [&](rt::Int k) { return dynamic_cast<ui::Text*>(d->scrollableContent->children->get(k)); };
    ASSERT_NE(line(3), nullptr);
    ASSERT_NE(line(4), nullptr);
    EXPECT_EQ(line(3)->textColor, ui::Text::COLORS->get(u"LE"));
    EXPECT_EQ(line(4)->textColor, ui::Text::COLORS->get(u"AF"));
    EXPECT_EQ(line(4)->rawText.toStdString(), "{iconSynergyFire@img}{iconSynergyOil@img}Burns");

    Main::ME->options->synergyFeedback = false;
    d->onResize();
    EXPECT_EQ(line(4)->rawText.toStdString(), "{iconAffix@img}Burns");
    // In game there is no bottom gradient.
    d->isIngame = true;
    d->onResize();
    EXPECT_EQ(body(d).rfind("Cuts things|~sep|", 0), 0u) << body(d);
}

// -- as drawn --

TEST_F(ui_NewItemDesc, OutlineAndBandAreDrawnInTheTierColour) {
    struct Case {
        const char16_t* id;
        gltest::Rgba tier;
    };
    for (Case c : {Case{u"Weak", {0xF2, 0x6C, 0x6C, 255}}, Case{u"Faint", {0x6C, 0xA6, 0xF2, 255}}}) {
        NewItemDesc* d = NewItemDesc::create(nullptr, item(c.id), 64, scene);
        d->onResize(64, 64);
        ASSERT_EQ(band(d), "") << "nothing written over the band";
        gcore::Pixels* p = shot();
        gltest::expectNear(gltest::at(p, 0, 45), c.tier, "outline");
        // Inside the band (rows 30 to 56): the tier's strongest channel leads.
        gltest::Rgba in = gltest::at(p, 40, 45);
        if (c.tier.r > c.tier.b) {
            EXPECT_GT(in.r, in.b + 8);
        } else {
            EXPECT_GT(in.b, in.r + 8);
        }
        d->remove();
    }
}

TEST_F(ui_NewItemDesc, AHeroThatPaysWithHeartsSeesTheHeartCostInsteadOfTheCooldown) {
    struct Hearts : NewItemDesc::HeroView, tool::TierHolder {
        rt::Float getTierValueFromTierId(const rt::String&) override { return 1; }
        tool::TierHolder* tierHolder() override { return this; }
        rt::Int brutalityTier() override { return 1; }
        rt::Int tacticTier() override { return 1; }
        bool paysWithHearts() override { return pays; }
        bool pays = true;
    };
    Assets::gameElements = libs::gfx::slib::assets::Atlas::load(u"atlas/gameElements.atlas");
    startGame(1);
    auto* hero = new Hearts();
    NewItemDesc::hero = hero;
    InventItem* idle = item(u"Idle");  // 3 s of cooldown: one heart
    NewItemDesc* d = NewItemDesc::create(nullptr, idle, -1, scene);
    ASSERT_NE(d->cooldownFlow, nullptr);
    auto* heart = dynamic_cast<g2d::Bitmap*>(d->cooldownFlow->children->get(0));
    ASSERT_NE(heart, nullptr);
    EXPECT_DOUBLE_EQ(heart->get_scaleX(), 0.5);
    EXPECT_EQ(dynamic_cast<ui::Text*>(d->cooldownFlow->children->last())->rawText.toStdString(), "1");
    hero->pays = false;
    d->onResize();
    EXPECT_EQ(dynamic_cast<ui::Text*>(d->cooldownFlow->children->last())->rawText.toStdString(), "3");
    Assets::gameElements = nullptr;
}
