// Description variables and damage figures of items.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Cdb.h"
#include "Lang.h"
#include "pr/Game.h"
#include "rt/Bytes.h"
#include "rt/Json.h"
#include "rt/Map.h"
#include "src/DataFixture.h"
#include "src/LangFixture.h"
#include "src/tool/ItemsFixture.h"
#include "tool/GameData.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"

using tool::InventItem;

namespace {

const char* FIGURES_DB = R"([
  {"name": "truelle", "columns": "id:Id value0:Dynamic", "lines": [{"id": "ShockAffectDuration", "value0": 2.5}]},
  {"name": "affix", "columns": "id:Id desc:String props:Properties", "lines": [
    {"id": "Colorless"}, {"id": "QualityUp"},
    {"id": "Burning", "desc": "Burns for ::+power:: and ::prct::%", "props": {"power": 10, "prct": 0.25}},
    {"id": "HeavyDamage", "props": {"prct": [0.2]}}, {"id": "MoreDamage", "props": {"prct": 0.5}},
    {"id": "SuperCrit", "props": {"prct": 0.5}}, {"id": "HeavyCrit", "props": {"prct": 1}}, {"id": "MegaCrit", "props": {"prct": 2}},
    {"id": "ShieldAbsorb", "props": {"prct": 0.1}}, {"id": "DoubleBullets"}]},
  {"name": "mob", "columns": "id:Id skill:List", "lines": [
    {"id": "S_Cat", "skill": [{"id": "scratch", "power": 10, "charge": 0.5, "coolDown": 1, "lockAiAfter": 0.5},
                              {"id": "teleportJump", "power": 100, "charge": 0, "coolDown": 9, "lockAiAfter": 0},
                              {"id": "bite", "power": [20, 40], "charge": 0.5, "coolDown": 0.5, "lockAiAfter": 1.5}]}]},
  {"name": "weapon", "columns": "item:Ref:item strikeChain:List", "lines": [
    {"item": "Blade", "strikeChain": [{"power": 100, "charge": 0.2, "coolDown": 0.5, "lockCtrlAfter": 0.3, "canCrit": true}]},
    {"item": "Twins", "strikeChain": [{"power": 100, "charge": 0.2, "coolDown": 0.5, "lockCtrlAfter": 0.3},
                                      {"power": [80, 120], "charge": 0.2, "coolDown": 0.5, "lockCtrlAfter": 0.3, "canCrit": true, "critMul": 1.5}]},
    {"item": "Empty", "strikeChain": []},
    {"item": "TentacleWhip", "strikeChain": [{"power": 10, "charge": 1, "lockCtrlAfter": 0}, {"power": 20, "charge": 1},
                                             {"power": 40, "charge": 1}, {"power": 80, "charge": 1}]},
    {"item": "Guard", "strikeChain": [{"power": 50, "canCrit": true, "critMul": 1.5}]},
    {"item": "BaseballBat", "strikeChain": [{"power": 10, "charge": 1, "lockCtrlAfter": 1},
                                            {"power": 30, "charge": 1, "lockCtrlAfter": 1, "canCrit": true}]},
    {"item": "HeavyBow", "strikeChain": [{"power": 10, "charge": 1, "lockCtrlAfter": 1}]},
    {"item": "LaserGlaive", "strikeChain": [{"power": 10, "charge": 1, "lockCtrlAfter": 0.5, "coolDown": 1, "props": {"count": 4, "pct": 0.5}}]},
    {"item": "SonicCrossbow", "strikeChain": [{"power": 10, "charge": 1, "props": {"tick": 0.5}}]},
    {"item": "VeskarShield", "strikeChain": [{"power": 10, "charge": 1, "lockCtrlAfter": 1}, {"power": 10, "charge": 1, "lockCtrlAfter": 1},
                                             {"power": 10, "charge": 1, "lockCtrlAfter": 1}, {"power": 10, "charge": 1, "lockCtrlAfter": 1}]},
    {"item": "Boomerang", "strikeChain": [{"power": 10, "charge": 1, "coolDown": 1}]}]},
  {"name": "item", "columns": "id:Id group:Int tier1:Ref:tier? tags:List props:Properties gameplayDesc:String", "lines": [
    {"id": "Blade", "group": 4, "tier1": "Brutality", "props": {}, "gameplayDesc": "Deals ::+power:: damage"},
    {"id": "Twins", "group": 4, "tier1": "Brutality", "props": {}},
    {"id": "Empty", "group": 5, "tier1": "Brutality", "props": {}},
    {"id": "Copy", "group": 5, "tier1": "Brutality", "props": {"item": "Blade"}},
    {"id": "Lost", "group": 5, "tier1": "Brutality", "props": {"item": "Nowhere"}},
    {"id": "TentacleWhip", "group": 4, "tier1": "Brutality", "props": {}},
    {"id": "Guard", "group": 6, "tier1": "Brutality", "tags": [{"tag": "Shield"}], "props": {}},
    {"id": "Wall", "group": 6, "tier1": "Brutality", "tags": [{"tag": "Shield"}], "props": {"prct": 0.5}},
    {"id": "Fireball", "group": 0, "tier1": "Brutality", "props": {"power": [80, 120], "dps": 30, "text": "x", "flag": true,
      "list": [1, 2], "cost": 1725, "actcdr": 10, "actcdrIncPerTier": -1, "scaledValueCap": 1000}},
    {"id": "Capped", "group": 0, "tier1": "Brutality", "props": {"power": 100, "customScaling": 2, "scaledValueCap": 300}},
    {"id": "ExtraHeal", "group": 0, "tier1": "Brutality", "props": {"power": 10, "customScaling": 2, "scaledValueCap": 15}},
    {"id": "Hook", "group": 0, "tier1": "Brutality", "props": {"power": 10, "customScaling": 2}},
    {"id": "LeechBuff", "group": 0, "tier1": "Brutality", "props": {"power": 10, "customScaling": 2, "scaledValueCap": 5}},
    {"id": "Wings", "group": 0, "tier1": "Brutality", "props": {}},
    {"id": "P_CorruptedHealing", "group": 12, "props": {"count": 10, "frict": 0.5, "limit": 3, "prct": 0.1, "customScaling": 0.05}},
    {"id": "P_U28_PerkGoldShield", "group": 12, "props": {"count": 10, "limit": 4, "customScaling": 2}},
    {"id": "DiverseDeckJuggernaut", "group": 0, "tier1": "Brutality", "props": {"power": 0.5, "scaledValueCap": 2, "life": 100, "mul": 3, "customScaling": 0.5}},
    {"id": "Meat", "group": 10, "tags": [{"tag": "SmallHealConsumable"}], "props": {"prct": 0.2}},
    {"id": "P_Food", "group": 12, "props": {"prct2": 0.5}},
    {"id": "SpeedRunner", "group": 12, "props": {"prct": 0.9, "prct2": 0.3}},
    {"id": "Statue", "group": 15, "props": {}},
    {"id": "CatAttack", "group": 1, "props": {}}, {"id": "SpawnCat", "group": 1, "props": {}},
    {"id": "Plain", "group": 4, "tier1": "Brutality"},
    {"id": "BaseballBat", "group": 4, "tier1": "Brutality", "props": {}},
    {"id": "HeavyBow", "group": 5, "tier1": "Brutality", "props": {}},
    {"id": "LaserGlaive", "group": 4, "tier1": "Brutality", "props": {"bonus": 2.7}},
    {"id": "SonicCrossbow", "group": 5, "tier1": "Brutality", "props": {"ammo": 3}},
    {"id": "VeskarShield", "group": 6, "tier1": "Brutality", "props": {}},
    {"id": "Boomerang", "group": 5, "tier1": "Brutality", "props": {"count": 1, "tick": 0.5}}]}
])";

class tool_InventItemFigures : public fixture::ItemsTest {
protected:
    void SetUp() override {
        fixture::ItemsTest::SetUp();
        fixture::loadDatabase(FIGURES_DB);
        Cdb::NO_RANDOM = true;
    }
    void TearDown() override {
        Cdb::NO_RANDOM = false;
        fixture::ItemsTest::TearDown();
    }
    // The template filled for an item with its row's props (or a props record given as JSON).
    std::string fill(const char16_t* id, const char16_t* text, const char* propsJson = nullptr, bool isAffix = false) {
        InventItem* it = item(id);
        rt::DynRecord* props = propsJson ? rt::Json::parse(std::string_view(propsJson)).asRecord()
                                         : it->get_itemData()->get(u"props").asRecord();
        return it->_replaceVars(rt::String::fromUnits(text), props, isAffix).toStdString();
    }
};

}  // namespace

TEST_F(tool_InventItemFigures, TemplatesAreCutAtMarkersAndTheirValuesRounded) {
    struct Case {
        const char16_t* text;
        const char* props;
        rt::Int tier;
        const char* shown;
    };
    for (Case c : {Case{u"Deals ::+power:: damage", R"({"power": 10})", 2, "Deals 12 damage"},  // 11.5 goes up
                   Case{u"Deals ::+power:: damage", R"({"power": 4})", 1, "Deals 4 damage"},
                   Case{u"::prct::%", R"({"prct": 0.25})", 1, "25%"},
                   Case{u"::prct::%", R"({"prct": 0.005})", 1, "0.5%"},
                   Case{u"::prct::%", R"({"prct": 0.00333})", 1, "0.33%"},
                   Case{u"::x::", R"({"x": 2.25})", 1, "2.3"},
                   Case{u"::x::", R"({"x": 0.125})", 1, "0.13"},
                   Case{u"::x::", R"({"x": 143.5})", 1, "144"},
                   Case{u"::x::", R"({"x": 2.1, "ceilToolTipValues": true})", 1, "3"},
                   Case{u"::missing:: and ::flag::", R"({"flag": true})", 1, "0 and 1"},
                   Case{u"::text::/::list::", R"({"text": "a", "list": [1]})", 1, "?text?/?list?"},
                   Case{u"A::B", R"({"B": 7})", 1, "A7"},
                   Case{u"::B::C", R"({"B": 7})", 1, "7C"},
                   Case{u"no markers", R"({})", 1, "no markers"},
                   Case{u"::$cost::", R"({"cost": 1725})", 1, "1750"},
                   Case{u"::cdr::|::cdrg::", R"({})", 1, "30|30"},
                   Case{u"::cdr::", R"({})", 2, "37"},
                   Case{u"::cdr::", R"({})", 10, "64"},
                   Case{u"::cdr::", R"({})", 25, "80"},
                   Case{u"::cdr::", R"({})", 0, "0"}}) {
        view->tier = c.tier;
        view->hero = new tool::Inventory();
        EXPECT_EQ(fill(u"Blade", c.text, c.props), c.shown) << rt::String::fromUnits(c.text).utf8() << " " << c.props;
    }
    InventItem* blade = item(u"Blade");
    EXPECT_TRUE(blade->_replaceVars(rt::String(), nullptr).isNull());
    EXPECT_EQ(blade->_replaceVars(u"::x::", nullptr), rt::String(u"::x::"));
}

TEST_F(tool_InventItemFigures, TierScalingCapsAndTheDamageBonus) {
    view->hero = new tool::Inventory();
    view->tier = 3;
    // 100 x 2^2 = 400, capped at 300; the cap does not apply to affix descriptions.
    EXPECT_EQ(fill(u"Capped", u"::+power::"), "300");
    EXPECT_EQ(fill(u"Capped", u"::+power::", R"({"power": 100})", true), "132");  // 100 x 1.15^2
    // actcdr: 10 - 1 x (3 - 1).
    EXPECT_EQ(fill(u"Fireball", u"::actcdr::"), "8");
    // The damage bonus of a level 4 item (0.625) multiplies the scaled value.
    InventItem* fireball = item(u"Fireball");
    fireball->setItemLevel(4);
    view->tier = 1;
    rt::DynRecord* props = rt::Json::parse(std::string_view(R"({"power": 10})")).asRecord();
    EXPECT_EQ(fireball->_replaceVars(u"::+power::", props), rt::String(u"16"));  // 16.25
    // Without a game the tier is 1, and the tier offset adds to it.
    pr::Game::ME = nullptr;
    EXPECT_EQ(item(u"Capped")->_replaceVars(u"::+power::", props, false, 1), rt::String(u"20"));
    // An affix description of the item, through the catalogue (untranslated here).
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    files->set(u"lang/main.fr.mo", fixture::catalogue({}));
    fixture::freshLang(files);
    Lang::set(u"fr");
    EXPECT_EQ(item(u"Blade")->getAffixDesc(u"Burning"), rt::String(u"Burns for 10 and 25%"));
}

TEST_F(tool_InventItemFigures, ItemSpecificScalingRules) {
    view->hero = new tool::Inventory();
    struct Case {
        const char16_t* id;
        const char16_t* text;
        rt::Int tier;
        const char* shown;
    };
    for (Case c : {Case{u"ExtraHeal", u"::*power::", 2, "12"},   // 10 + 2
                   Case{u"ExtraHeal", u"::*power::", 5, "15"},   // capped
                   Case{u"Hook", u"::*power::", 3, "0"},         // absent cap counts as 0
                   Case{u"LeechBuff", u"::*power::", 1, "10"},
                   Case{u"LeechBuff", u"::*power::", 3, "6"},    // 10 - 2 x 2
                   Case{u"LeechBuff", u"::*power::", 4, "5"},
                   Case{u"Wings", u"::*ShockAffectDuration::", 7, "2.5"},
                   Case{u"P_CorruptedHealing", u"::*count::", 2, "5"},   // ceil(max(0.5 x 10, 3))
                   Case{u"P_CorruptedHealing", u"::*count::", 5, "3"},
                   Case{u"P_CorruptedHealing", u"::*prct::%", 3, "20%"},  // 0.1 + 0.05 x 2
                   Case{u"P_U28_PerkGoldShield", u"::*count::", 2, "6"},  // 10 - 2 x 2
                   Case{u"P_U28_PerkGoldShield", u"::*count::", 4, "4"},
                   Case{u"DiverseDeckJuggernaut", u"::*mul::", 3, "6"}}) {  // t = 0.5 x 2 + 1 = 2, floor(2 x 3)
        view->tier = c.tier;
        EXPECT_EQ(fill(c.id, c.text), c.shown) << rt::String::fromUnits(c.id).utf8() << " tier " << c.tier;
    }
    EXPECT_EQ(errorOf([&] { fill(u"Blade", u"::*power::"); }),
              rt::String(u"Missing specific scaling method for field power in Blade"));
    EXPECT_EQ(errorOf([&] { fill(u"Wings", u"::*power::"); }),
              rt::String(u"Missing specific scaling method for field power in Wings"));
}

TEST_F(tool_InventItemFigures, PercentagesOfHealingFoodAndTheSpeedRunnerCap) {
    view->hero = new tool::Inventory();
    EXPECT_EQ(fill(u"Meat", u"::prct::%"), "20%");
    view->hero->items->push(item(u"P_Food"));
    EXPECT_EQ(fill(u"Meat", u"::prct::%"), "30%");
    EXPECT_EQ(fill(u"Meat", u"::prct::%", R"({"prct": 0.2})", true), "20%");  // not for affixes
    EXPECT_EQ(fill(u"SpeedRunner", u"::prct::%"), "30%");
}

TEST_F(tool_InventItemFigures, GameplayDescriptionsComeFromTheCatalogue) {
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    files->set(u"lang/main.fr.mo", fixture::catalogue({{u"Deals ::+power:: damage", u"Inflige ::+power:: dégâts"}}));
    fixture::freshLang(files);
    Lang::set(u"fr");
    view->hero = new tool::Inventory();
    view->tier = 2;
    rt::DynRecord* props = item(u"Blade")->get_itemData()->get(u"props").asRecord();
    props->set(u"power", rt::Dyn(rt::Int(10)));
    EXPECT_EQ(item(u"Blade")->getGameplayDesc(), rt::String(u"Inflige 12 dégâts"));
    EXPECT_EQ(item(u"Blade")->getGameplayDesc(1), rt::String(u"Inflige 13 dégâts"));  // 10 x 1.15^2
    EXPECT_EQ(item(u"Statue")->getGameplayDesc(), rt::String(u""));
    EXPECT_EQ(item(u"Twins")->getGameplayDesc(), rt::String(u""));
}

TEST_F(tool_InventItemFigures, WeaponDamagePerSecondOverItsStrikeChain) {
    EXPECT_EQ(item(u"Blade")->getBaseWeaponDPS(), 143);       // 100 / (0.5 + 0.2)
    EXPECT_EQ(item(u"Blade")->getBaseWeaponDPS(true), 286);   // critical: twice the power
    EXPECT_EQ(item(u"Twins")->getBaseWeaponDPS(), 200);       // (100 + 100) / (0.5 + 0.5)
    EXPECT_EQ(item(u"Twins")->getBaseWeaponDPS(true), 400);   // 100 + 100 x 3
    EXPECT_EQ(item(u"Empty")->getBaseWeaponDPS(), 0);
    EXPECT_EQ(item(u"Copy")->getWeaponData(), item(u"Blade")->getWeaponData());
    EXPECT_EQ(item(u"Lost")->getWeaponData(), nullptr);
    EXPECT_EQ(item(u"Fireball")->getWeaponData(), nullptr);
    EXPECT_EQ(item(u"Fireball")->getBaseWeaponDPS(), 0);
    EXPECT_NE(errorOf([&] { item(u"Plain")->getBaseWeaponDPS(); }), rt::String(u"(no error)"));

    // Damage affixes multiply, critical affixes add to the critical factor against that.
    InventItem* blade = item(u"Blade");
    blade->addAffix(u"MoreDamage", true);
    blade->addAffix(u"HeavyDamage", true);  // [0.2]: exactly 0.2 under NO_RANDOM
    EXPECT_EQ(blade->getBaseWeaponDPS(), 243);  // 100 x 1.7 / 0.7
    blade->addAffix(u"SuperCrit", true);
    blade->addAffix(u"MegaCrit", true);
    // F = 2 + 2 x 2.5 / 1.7
    EXPECT_EQ(blade->getBaseWeaponDPS(true), static_cast<rt::Int>(std::round(100 * (2 + 5 / 1.7) * 1.7 / 0.7)));

    // The whip leaves out the strike at position 2, or 1 when critical.
    EXPECT_EQ(item(u"TentacleWhip")->getBaseWeaponDPS(), 37);      // (10 + 20 + 80) / 3
    EXPECT_EQ(item(u"TentacleWhip")->getBaseWeaponDPS(true), 43);  // (10 + 40 + 80) / 3
}

TEST_F(tool_InventItemFigures, WeaponsWithRulesOfTheirOwn) {
    struct Case {
        const char16_t* id;
        rt::Int plain, critical;
    };
    for (Case c : {Case{u"BaseballBat", 5, 30},    // each mode skips the other's strikes
                   Case{u"HeavyBow", 5, 15},       // critical adds a critical hit to every strike
                   Case{u"LaserGlaive", 10, 25},   // 2 hits, then 10 x 2 x (1 + 0.5) when critical
                   Case{u"SonicCrossbow", 15, 30}, // 3 shots over 1 + 0.5 x 2 s
                   Case{u"VeskarShield", 3, 3},    // strikes 1 and 2 over the time of 0 to 2
                   Case{u"Boomerang", 11, 11}}) {  // 60 over 1 + 1 + 0.5 x 6 + 0.65 s
        InventItem* it = item(c.id);
        EXPECT_EQ(it->getBaseWeaponDPS(), c.plain) << rt::String::fromUnits(c.id).utf8();
        EXPECT_EQ(it->getBaseWeaponDPS(true), c.critical) << rt::String::fromUnits(c.id).utf8();
    }
}

TEST_F(tool_InventItemFigures, ShieldsActivesAndTheCat) {
    EXPECT_DOUBLE_EQ(item(u"Guard")->getShieldAbsorb(), 0.75);
    EXPECT_DOUBLE_EQ(item(u"Guard")->addAffix(u"ShieldAbsorb", true)->getShieldAbsorb(), 0.85);
    EXPECT_DOUBLE_EQ(item(u"Wall")->getShieldAbsorb(), 0.5);
    EXPECT_EQ(item(u"Blade")->getShieldAbsorb(), 0);
    EXPECT_DOUBLE_EQ(item(u"Guard")->getBaseShieldDamage(), 50);
    InventItem* guard = item(u"Guard");
    guard->addAffix(u"HeavyCrit", true);
    guard->addAffix(u"SuperCrit", true);
    guard->addAffix(u"MegaCrit", true);  // not counted here
    EXPECT_DOUBLE_EQ(guard->getBaseShieldDamage(true), 50 * 2 * 1.5 * 2 * 1.5);
    EXPECT_NE(errorOf([&] { item(u"Empty")->getBaseShieldDamage(); }), rt::String(u"(no error)"));

    InventItem* fireball = item(u"Fireball");
    EXPECT_TRUE(fireball->activeHasDamage());
    EXPECT_TRUE(fireball->activeHasDPS());
    EXPECT_DOUBLE_EQ(fireball->getBaseActiveDamage(), 100);
    EXPECT_DOUBLE_EQ(fireball->getBaseActiveDPS(), 30);
    EXPECT_FALSE(item(u"Blade")->activeHasDamage());
    EXPECT_FALSE(item(u"Wings")->activeHasDPS());
    EXPECT_EQ(item(u"Wings")->getBaseActiveDamage(), 0);

    // The juggernaut scales with the hero's tier and bonus life, plus its own life until held.
    view->hero = new tool::Inventory();
    view->tier = 3;
    view->bonusLife = 50;
    InventItem* jug = item(u"DiverseDeckJuggernaut");
    EXPECT_DOUBLE_EQ(jug->getBaseActiveDamage(), 300);  // s = 0.5 x 2 + 1 = 2, x (50 + 100)
    view->hero->items->push(item(u"DiverseDeckJuggernaut"));
    EXPECT_DOUBLE_EQ(jug->getBaseActiveDamage(), 100);

    // Scratch and bite: 2 x (10 + 30) over (1 + 0.5) + (1.5 + 0.5).
    EXPECT_DOUBLE_EQ(item(u"CatAttack")->getPetBaseActiveDPS(), 80 / 3.5);
    EXPECT_DOUBLE_EQ(item(u"SpawnCat")->getPetBaseActiveDPS(), 80 / 3.5);
    EXPECT_EQ(item(u"Fireball")->getPetBaseActiveDPS(), 0);
}

TEST(tool_InventItemValuesRead, AveragedAndRolledValues) {
    auto v = [](const char* json) { return rt::Json::parse(std::string_view(json)); };
    struct Case {
        const char* json;
        double averaged;
    };
    for (Case c : {Case{"3.5", 3.5}, Case{"true", 1}, Case{"[]", 0}, Case{"[7]", 7}, Case{"[80, 120, 500]", 100},
                   Case{"\"#FF\"", 255}, Case{"\"#zz\"", 0}, Case{"{}", 0}, Case{"null", 0}})
        EXPECT_DOUBLE_EQ(InventItem::averagedValue(v(c.json)), c.averaged) << c.json;
    Cdb::NO_RANDOM = false;
    for (int i = 0; i < 20; i++) {
        double jittered = InventItem::rolledValue(v("[0.2]"));
        EXPECT_GE(jittered, 0.18);
        EXPECT_LT(jittered, 0.22);
        double between = InventItem::rolledValue(v("[10, 20]"));
        EXPECT_GE(between, 10);
        EXPECT_LT(between, 20);
        double whole = InventItem::rolledValue(v("[100]"));
        EXPECT_EQ(whole, std::round(whole));
    }
    Cdb::NO_RANDOM = true;
    EXPECT_DOUBLE_EQ(InventItem::rolledValue(v("[0.2]")), 0.2);
    Cdb::NO_RANDOM = false;
}
