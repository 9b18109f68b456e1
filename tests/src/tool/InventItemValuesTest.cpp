#include <gtest/gtest.h>

#include <cmath>

#include "Lang.h"
#include "rt/Bytes.h"
#include "rt/Map.h"
#include "src/LangFixture.h"
#include "src/tool/ItemsFixture.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"

using fixture::ItemsTest;
using tool::InventItem;

namespace {

class tool_InventItemValues : public ItemsTest {
protected:
    InventItem* at(const char16_t* id, rt::Int level, rt::Int upgrades = 0) {
        InventItem* it = item(id);
        it->setItemLevel(level);
        for (rt::Int i = 0; i < upgrades; i++) it->addAffix(u"QualityUp");
        return it;
    }
};

// Tier values of an entity.
class Tiers : public tool::TierHolder {
public:
    Tiers(rt::Float b, rt::Float t, rt::Float s) : b(b), t(t), s(s) {}
    rt::Float getTierValueFromTierId(const rt::String& tier) override {
        if (tier == rt::String(u"Brutality")) return b;
        if (tier == rt::String(u"Tactic")) return t;
        return s;
    }
    rt::Float b, t, s;
};

}  // namespace

TEST_F(tool_InventItemValues, AffixCountsAndBonusesGrowWithTheAdjustedLevel) {
    struct Case {
        rt::Int level;
        rt::Int stat, statTalisman, randomTalisman, misc, miscTalisman;
    };
    for (Case c : {Case{1, 0, 0, 0, 0, 1}, Case{2, 0, 0, 0, 1, 1}, Case{3, 1, 0, 1, 1, 1}, Case{4, 2, 1, 1, 1, 1},
                   Case{5, 2, 1, 1, 2, 2}, Case{6, 3, 1, 2, 2, 2}, Case{7, 4, 2, 2, 2, 2}, Case{10, 6, 3, 3, 3, 3}}) {
        InventItem* sword = at(u"Sword", c.level);
        InventItem* charm = at(u"Charm", c.level);
        EXPECT_EQ(sword->getStatBonusCount(), c.stat) << c.level;
        EXPECT_EQ(charm->getStatBonusCount(), c.statTalisman) << c.level;
        EXPECT_EQ(sword->getRandomTierAffixCount(), 0) << c.level;
        EXPECT_EQ(charm->getRandomTierAffixCount(), c.randomTalisman) << c.level;
        EXPECT_EQ(sword->getMiscAffixCount(), c.misc) << c.level;
        EXPECT_EQ(charm->getMiscAffixCount(), c.miscTalisman) << c.level;
    }
    InventItem* fresh = item(u"Sword");
    EXPECT_EQ(fresh->getAdjustedItemLevel(), 1);
    EXPECT_EQ(fresh->getDamageBonus(), 0);
    EXPECT_EQ(fresh->getDamageReduction(), 0);
    EXPECT_DOUBLE_EQ(at(u"Sword", 4)->getDamageBonus(), 0.625);
    EXPECT_DOUBLE_EQ(at(u"Sword", 1, 3)->getDamageBonus(), 1.25);  // upgrades count twice
    EXPECT_EQ(at(u"Sword", 1, 3)->getAdjustedItemLevel(), 7);

    InventItem* defensive = at(u"Sword", 4)->addAffix(u"DefensiveItem");
    EXPECT_FALSE(defensive->hasDamageBonus());
    EXPECT_DOUBLE_EQ(defensive->getDamageReduction(), 0.02);
    InventItem* guard = at(u"Charm", 4)->addAffix(u"DefensiveItem");
    EXPECT_DOUBLE_EQ(guard->getDamageReduction(), 0.05);
    EXPECT_TRUE(item(u"Perk1")->addAffix(u"DefensiveItem", true)->hasDamageReduction());  // whatever its group
    EXPECT_FALSE(item(u"Perk1")->hasDamageBonus());
}

TEST_F(tool_InventItemValues, ALegendaryLevelsSixHigherExceptForTheSecondHero) {
    InventItem* legend = at(u"Sword", 2, 1)->addAffix(u"Legendary");
    EXPECT_EQ(legend->getUpgradeLevel(), 1);
    EXPECT_EQ(legend->getAdjustedItemLevel(), 8);
    view->secondHero = true;
    EXPECT_EQ(legend->getAdjustedItemLevel(), 4);
    pr::Game::ME = nullptr;
    EXPECT_EQ(legend->getAdjustedItemLevel(), 8);
}

TEST_F(tool_InventItemValues, LevelsForgingAndTiers) {
    EXPECT_TRUE(item(u"Sword")->hasLevels());
    EXPECT_TRUE(item(u"Bomb")->hasLevels());
    EXPECT_FALSE(item(u"Perk1")->hasLevels());
    for (auto [id, up] : {std::pair{u"Bomb", true}, std::pair{u"Heal", true}, std::pair{u"Turret", false},
                          std::pair{u"Grenade", true}, std::pair{u"Sword", true}, std::pair{u"Charm", false},
                          std::pair{u"Perk1", false}})
        EXPECT_EQ(InventItem::canBeUpgraded(item(id)->get_itemData()), up) << rt::String::fromUnits(id).utf8();
    EXPECT_TRUE(item(u"Sword")->canBeForged());
    EXPECT_FALSE(item(u"Plain")->canBeForged());

    EXPECT_TRUE(item(u"Hammer")->isTierCategory(u"Survival"));
    EXPECT_FALSE(item(u"Hammer")->isTierCategory(u"Tactic"));
    EXPECT_FALSE(item(u"Charm")->hasTierScaling());
    struct Case {
        const char16_t* id;
        rt::Float b, t, s;
        const char16_t* tier;
        bool affected;
    };
    for (Case c : {Case{u"Sword", 0, 9, 9, u"Brutality", true}, Case{u"Sword", 9, 0, 0, u"Tactic", false},
                   Case{u"Hammer", 3, 0, 3, u"Brutality", true}, Case{u"Hammer", 3, 0, 3, u"Survival", true},
                   Case{u"Hammer", 2, 0, 3, u"Brutality", false}, Case{u"Heal", 4, 4, 2, u"Tactic", true},
                   Case{u"Heal", 4, 4, 2, u"Survival", false}, Case{u"Heal", 4, 5, 2, u"Brutality", false}}) {
        Tiers tiers(c.b, c.t, c.s);
        EXPECT_EQ(item(c.id)->isAffectedByTier(&tiers, rt::String::fromUnits(c.tier)), c.affected)
            << rt::String::fromUnits(c.id).utf8() << " " << rt::String::fromUnits(c.tier).utf8();
    }
    EXPECT_FALSE(item(u"Sword")->isAffectedByTier(nullptr, rt::String()));
}

TEST_F(tool_InventItemValues, ActiveCooldownsShrinkWithThePerkAndTier) {
    EXPECT_EQ(item(u"Sword")->getActiveCooldown(5, 5), 0);
    EXPECT_DOUBLE_EQ(item(u"Bomb")->getActiveCooldown(5, 5), 10);  // no perk held
    view->hero = new tool::Inventory();
    view->hero->items->push(item(u"P_CooldownGrenade"));
    EXPECT_NEAR(item(u"Bomb")->getActiveCooldown(1, 20), 7.0232, 1e-4);  // group 1: brutality
    EXPECT_DOUBLE_EQ(item(u"Turret")->getActiveCooldown(1, 20), 7);      // other groups need P_Cooldown
    view->hero->items->push(item(u"P_Cooldown"));
    EXPECT_NEAR(item(u"Turret")->getActiveCooldown(1, 5), 7 * 0.493697, 1e-5);
    EXPECT_NEAR(item(u"Turret")->getActiveCooldown(1, 10), 7 * 0.363571, 1e-5);
    EXPECT_DOUBLE_EQ(item(u"Turret")->getActiveCooldown(1, 21), 7 * 0.2);
    EXPECT_EQ(item(u"Turret")->getHeartsCost(), 2);
    EXPECT_EQ(item(u"Sword")->getHeartsCost(), 0);
}

TEST_F(tool_InventItemValues, NameSuffixesHtmlNamesAndTheTextForm) {
    struct Case {
        rt::Int level, upgrades;
        bool legendary;
        const char16_t* suffix;
    };
    for (Case c : {Case{2, 0, false, u"II"}, Case{1, 1, false, u"I+"}, Case{4, 2, false, u"IV++"},
                   Case{3, 3, false, u"III-S"}, Case{1, 4, false, u"I-??"}, Case{2, 0, true, u"II-L"},
                   Case{15, 0, false, u"XV"}, Case{16, 0, false, u"16"}, Case{0, 0, false, u"0"}}) {
        InventItem* it = at(u"Sword", c.level, c.upgrades);
        if (c.legendary) it->addAffix(u"Legendary");
        EXPECT_EQ(it->getNameSuffix(), rt::String::fromUnits(c.suffix)) << c.level << " " << c.upgrades;
    }
    data()->itemPermaId = 12;
    InventItem* sword = at(u"Sword", 2);
    sword->posID = 0;
    sword->addAffix(u"Stack");
    sword->addAffix(u"Dmg1");
    EXPECT_EQ(sword->toString(), rt::String(u"(#12) Wea0-Sword-II<Stack,Dmg1>"));
    InventItem* bomb = item(u"Bomb");
    bomb->posID = 1;
    EXPECT_EQ(bomb->toString(), rt::String(u"(#13) Ski1-Bomb-I"));
    EXPECT_EQ(item(u"Gold")->toString(), rt::String(u"(#14) Gold val=1750 gold"));
    EXPECT_EQ(item(u"Perk1")->toString(), rt::String(u"(#15) Perk1"));

    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    files->set(u"lang/main.fr.mo", fixture::catalogue({{u"Rusty Sword", u"Épée rouillée"}}));
    fixture::freshLang(files);
    Lang::set(u"fr");
    EXPECT_EQ(sword->getOnlyName(), rt::String(u"Épée rouillée"));
    EXPECT_EQ(sword->getHtmlName(), rt::String(u"{Épée rouillée II@BR}"));
    EXPECT_EQ(sword->getHtmlName(u"Tactic"), rt::String(u"{Épée rouillée II@TA}"));
    EXPECT_EQ(sword->getHtmlName(u"Other"), rt::String(u"Épée rouillée II"));
    EXPECT_EQ(item(u"Heal")->getHtmlName(), rt::String(u"{Heal I@CL}"));
    EXPECT_EQ(item(u"Charm")->getHtmlName(), rt::String(u"Charm I"));
    EXPECT_EQ(item(u"Perk1")->getHtmlName(), rt::String(u"Perk"));  // no levels
    EXPECT_EQ(sword->addAffix(u"Legendary")->getHtmlName(), rt::String(u"{Épée rouillée II-L@LE}"));
    EXPECT_EQ(InventItem::create(new tool::InventItemKind(tool::InventItemKind::Kind::__D_Passive, u""))->getOnlyName(),
              rt::String(u""));
}

TEST_F(tool_InventItemValues, PricesFromTheBasePriceAffixesAndLevel) {
    InventItem* sword = at(u"Sword", 3);
    sword->addAffix(u"Stack");
    sword->addAffix(u"Stack");  // costImpact 0.25 each
    EXPECT_EQ(sword->getDefaultPriceWithAffixes(), 1700);  // 1000 x 1.5 + 200
    EXPECT_EQ(sword->getDefaultPriceWithoutAffixes(), 1200);
    sword->overridedMoneyValue = 1000;
    EXPECT_EQ(sword->getDefaultPriceWithAffixes(), 1500);  // no level term with an override
    EXPECT_EQ(sword->getDefaultPriceWithoutAffixes(), 1200);
    EXPECT_EQ(item(u"Meat")->getDefaultPriceWithoutAffixes(), 2000);
    EXPECT_EQ(item(u"Feast")->getDefaultPriceWithoutAffixes(), 4000);
    EXPECT_EQ(item(u"Statue")->getDefaultPriceWithAffixes(), 0);

    view->bossRush = true;
    InventItem* shop = item(u"Sword");
    EXPECT_EQ(shop->getDefaultPriceWithAffixes(), 1750);
    shop->addAffix(u"ShopRerolled");
    EXPECT_EQ(shop->getDefaultPriceWithAffixes(), 1950);  // 1925 goes up
    EXPECT_EQ(shop->getForgeRerollCost(), 200);
    EXPECT_EQ(shop->getForgeRefineCost(), 800);
}

TEST_F(tool_InventItemValues, SellValuesFollowTheRecyclingUnlocked) {
    InventItem* sword = item(u"Sword");  // price 1000
    InventItem* start = item(u"Axe")->addAffix(u"StartItem");
    EXPECT_EQ(sword->getSellValue(), 200);  // no profile: as without recycling
    view->profile = new tool::ItemMetaManager();
    EXPECT_EQ(sword->getSellValue(), 0);
    EXPECT_FALSE(sword->canBeSold());
    EXPECT_EQ(start->getSellValue(), 0);
    EXPECT_EQ(sword->getSellValue(false), 200);
    EXPECT_TRUE(sword->canBeSold(false));
    view->profile->unlockItem(u"Recycling1");
    EXPECT_EQ(sword->getSellValue(), 100);
    EXPECT_EQ(start->getSellValue(), 1);
    EXPECT_TRUE(start->canBeSold());
    EXPECT_FALSE(item(u"Sword")->addAffix(u"CantBeSold")->canBeSold());
    view->profile->unlockItem(u"Recycling2");
    EXPECT_EQ(sword->getSellValue(), 200);

    // A custom game's recycling count replaces the profile's, also when it is 0.
    data()->cgData = new CustomGameData();
    data()->cgData->numRecycling = 0;
    EXPECT_EQ(sword->getSellValue(), 0);
    data()->cgData->numRecycling = 1;
    EXPECT_EQ(sword->getSellValue(), 100);
    data()->cgData->numRecycling = -1;
    EXPECT_EQ(sword->getSellValue(), 200);

    EXPECT_TRUE(item(u"Meat")->canBeSold());
    EXPECT_TRUE(item(u"FlaskRefill")->canBeSold(false) == false);  // price 0: nothing to sell
    EXPECT_FALSE(item(u"Perk1")->canBeSold());
}

TEST_F(tool_InventItemValues, ForgeCostsGrowWithUpgradesAndRerolls) {
    // x = 1 at upgrade level 0, P = 1500: floor(ln 2 x 150) x 10.
    InventItem* axe = at(u"Axe", 6);
    EXPECT_EQ(axe->getDefaultPriceWithoutAffixes(), 1500);
    EXPECT_EQ(axe->getForgeRerollCost(), 1030);
    axe->addAffix(u"Rerolled");  // x (r + 1) = 2
    EXPECT_EQ(axe->getForgeRerollCost(), static_cast<rt::Int>(std::floor(std::log(3.0) * 150)) * 10);
    InventItem* legend = at(u"Axe", 6)->addAffix(u"Legendary");  // index 4 whatever its upgrades
    EXPECT_EQ(legend->getForgeRerollCost(), static_cast<rt::Int>(std::floor(std::log(6.0) * 150)) * 10);
    EXPECT_EQ(at(u"Axe", 1, 5)->getForgeRerollCost(), 0);  // past the list: x = 0

    EXPECT_EQ(at(u"Axe", 6)->getForgeRefineCost(), 750);  // 0.5 x 1500
    EXPECT_EQ(at(u"Axe", 1, 2)->getForgeRefineCost(), 0);
    pr::Game::ME = nullptr;
    EXPECT_NE(errorOf([&] { axe->getForgeRerollCost(); }), rt::String(u"(no error)"));
}
