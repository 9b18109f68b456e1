// When a status synergy counts as complete, with the hero's items, the items a screen shows in
// addition and the ones it is about to give up.
#include "ui/SynergyUIHandler.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "src/DataFixture.h"
#include "src/tool/ItemsFixture.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"

using tool::InventItem;
using ui::SynergyUIHandler;

namespace {

// Items named after what they do with which status: "FireT" triggers fire, "FireU" profits
// from it. "Scroll" (group 8) never takes part in synergies; "Oiler" gets its oil from an affix.
const char* SYNERGY_DB = R"([
  {"name": "tier", "columns": "id:Id", "lines": [{"id": "Brutality"}, {"id": "Tactic"}, {"id": "Survival"}]},
  {"name": "affix", "columns": "id:Id group:Int synergy:List", "lines": [
    {"id": "OilCoat", "group": 2, "synergy": [{"tag": "Oil", "trigger": true}]}]},
  {"name": "item", "columns": "id:Id group:Int tier1:Ref:tier? synergy:List", "lines": [
    {"id": "FireT", "group": 4, "tier1": "Brutality", "synergy": [{"tag": "Fire", "trigger": true}]},
    {"id": "FireU", "group": 5, "tier1": "Brutality", "synergy": [{"tag": "Fire", "trigger": false}]},
    {"id": "OilT", "group": 1, "tier1": "Tactic", "synergy": [{"tag": "Oil", "trigger": true}]},
    {"id": "Oiler", "group": 1, "tier1": "Tactic"},
    {"id": "IceT", "group": 2, "tier1": "Tactic", "synergy": [{"tag": "Ice", "trigger": true}]},
    {"id": "SlowT", "group": 2, "tier1": "Tactic", "synergy": [{"tag": "Slow", "trigger": true}]},
    {"id": "SlowU", "group": 6, "tier1": "Tactic", "synergy": [{"tag": "Slow", "trigger": false}]},
    {"id": "BlueU", "group": 4, "tier1": "Brutality", "synergy": [{"tag": "BlueFire", "trigger": false}]},
    {"id": "MudT", "group": 7, "synergy": [{"tag": "Mud", "trigger": true}]},
    {"id": "MudU", "group": 12, "synergy": [{"tag": "Mud", "trigger": false}]},
    {"id": "MudScroll", "group": 8, "synergy": [{"tag": "Mud", "trigger": false}]}]}
])";

class ui_SynergyUIHandler : public fixture::ItemsTest {
protected:
    void SetUp() override {
        fixture::ItemsTest::SetUp();
        fixture::loadDatabase(SYNERGY_DB);
        SynergyUIHandler::resetIncludedAndExcluded();
        inv = new tool::Inventory();
        view->hero = inv;
    }
    void TearDown() override {
        SynergyUIHandler::resetIncludedAndExcluded();
        fixture::ItemsTest::TearDown();
    }
    InventItem* carry(const char16_t* id) {
        InventItem* i = item(id);
        inv->items->push(i);
        return i;
    }
    void carryAll(std::initializer_list<const char16_t*> ids) {
        for (const char16_t* id : ids) carry(id);
    }
    static std::string icon(const char16_t* tag, InventItem* i = nullptr) {
        return SynergyUIHandler::getSynergyIcon(rt::String::fromUnits(tag), i).toStdString();
    }
    tool::Inventory* inv = nullptr;
};

}  // namespace

TEST_F(ui_SynergyUIHandler, CompletionFollowsTheCarriedTriggersAndUsers) {
    struct Case {
        const char16_t* carried[3];  // unused places null
        const char16_t* tag;
        bool complete;
    };
    for (Case c : {
             Case{{u"FireT", u"FireU"}, u"Fire", true},
             Case{{u"FireT"}, u"Fire", false},
             Case{{u"FireU"}, u"Fire", false},
             Case{{u"FireT", u"OilT"}, u"Fire", true},   // fire alone completes through oil
             Case{{u"FireT", u"OilT"}, u"Oil", true},    // and oil through fire
             Case{{u"OilT"}, u"Oil", false},
             Case{{u"SlowU", u"IceT"}, u"Slow", true},   // a slow user completes through ice
             Case{{u"SlowU"}, u"Slow", false},
             Case{{u"IceT", u"SlowU"}, u"Ice", true},    // ice alone completes through a slow user
             Case{{u"IceT", u"SlowT"}, u"Ice", false},   // a slow trigger is not enough
             Case{{u"BlueU", u"FireT", u"OilT"}, u"BlueFire", true},
             Case{{u"BlueU", u"FireT"}, u"BlueFire", false},
             Case{{u"MudT", u"MudU"}, u"Mud", true},     // talisman and perk take part
             Case{{u"MudT", u"MudScroll"}, u"Mud", false},  // a scroll does not
         }) {
        inv->items = new rt::Array<InventItem*>();
        std::string names;
        for (const char16_t* id : c.carried) {
            if (!id) continue;
            carry(id);
            names += rt::String::fromUnits(id).toStdString() + " ";
        }
        EXPECT_EQ(SynergyUIHandler::hasSynergyCombo(rt::String::fromUnits(c.tag)), c.complete)
            << rt::String::fromUnits(c.tag).toStdString() << " with " << names;
    }
}

TEST_F(ui_SynergyUIHandler, AffixEntriesCountAndIconsLightWhenComplete) {
    InventItem* oiler = carry(u"Oiler");
    carry(u"FireT");
    EXPECT_EQ(icon(u"Fire"), "{iconSynergyFire@img}");
    oiler->affixes->push(u"OilCoat");
    EXPECT_EQ(SynergyUIHandler::countSynergy(u"Oil", true), 1);
    EXPECT_EQ(icon(u"Fire"), "{iconSynergyFireOn@img}");
    // A tag without an icon of its own names its image.
    EXPECT_EQ(icon(u"Mud"), "{Mud@img}");
    carryAll({u"MudT", u"MudU"});
    EXPECT_EQ(icon(u"Mud"), "{MudOn@img}");
}

TEST_F(ui_SynergyUIHandler, ExcludedItemsStopCountingAndAreNeverComplete) {
    carry(u"FireT");
    InventItem* user = carry(u"FireU");
    ASSERT_TRUE(SynergyUIHandler::hasSynergyCombo(u"Fire"));
    SynergyUIHandler::setExcludedItems(rt::Array<InventItem*>::of({user}));
    EXPECT_EQ(SynergyUIHandler::countSynergy(u"Fire", false), 0);
    EXPECT_FALSE(SynergyUIHandler::hasSynergyCombo(u"Fire"));
    EXPECT_EQ(icon(u"Fire", user), "{iconSynergyFire@img}");

    // Including it again takes it off the excluded list; an item asked about while excluded is
    // never complete, whatever the counts.
    SynergyUIHandler::addIncludedItem(user);
    EXPECT_TRUE(SynergyUIHandler::excludedItems->isEmpty());
    EXPECT_EQ(SynergyUIHandler::countSynergy(u"Fire", false), 2) << "included and carried: counted twice";
    SynergyUIHandler::setExcludedItems(rt::Array<InventItem*>::of({user}));
    EXPECT_FALSE(SynergyUIHandler::hasSynergyCombo(u"Fire", user));
    SynergyUIHandler::removeExcludedItem(user);
    EXPECT_TRUE(SynergyUIHandler::hasSynergyCombo(u"Fire", user));
}

TEST_F(ui_SynergyUIHandler, IncludedItemsCountOnceWithOrWithoutAGame) {
    InventItem* user = item(u"FireU");
    SynergyUIHandler::addIncludedItem(user);
    SynergyUIHandler::addIncludedItem(user);
    EXPECT_EQ(SynergyUIHandler::includedItems->length(), 1);
    // An included item counts even when its group takes no part in synergies.
    SynergyUIHandler::addIncludedItem(item(u"MudScroll"));
    EXPECT_EQ(SynergyUIHandler::countSynergy(u"Mud", false), 1);

    // Out of a game only the included items count: the hero's trigger is not seen.
    carry(u"FireT");
    EXPECT_TRUE(SynergyUIHandler::hasSynergyCombo(u"Fire"));
    pr::Game::ME = nullptr;
    EXPECT_FALSE(SynergyUIHandler::hasSynergyCombo(u"Fire"));
    SynergyUIHandler::addIncludedItem(item(u"FireT"));
    EXPECT_TRUE(SynergyUIHandler::hasSynergyCombo(u"Fire"));

    SynergyUIHandler::resetIncludedAndExcluded();
    EXPECT_EQ(SynergyUIHandler::countSynergy(u"Fire", true), 0);
}
