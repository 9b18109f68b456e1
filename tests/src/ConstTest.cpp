#include "Const.h"

#include <cmath>

#include <gtest/gtest.h>

#include "Cdb.h"
#include "Data.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Random.h"
#include "src/DataFixture.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"

namespace {

rt::Dyn json(const char* text) { return rt::Json::parse(std::string_view(text)); }

const char* TUNING = R"([
  {"name": "truelle", "columns": "id:Id comment:String value0:Dynamic value1:Dynamic color:Color? tile:TilePos",
   "lines": [
     {"id": "HeroLifeStartScale", "value0": [0.5, 0.3, 0]},
     {"id": "HeroLifeTierCap", "value0": [3, 2, 0]},
     {"id": "Pair", "value0": [2, 4], "value1": "#FF8800"},
     {"id": "Single", "value0": [7], "value1": 3},
     {"id": "Nested", "value0": [[1, 2], [3]], "value1": [1, [2]]},
     {"id": "Word", "value0": "x", "value1": true}]},
  {"name": "tier", "columns": "id:Id", "lines": [{"id": "Brutality"}, {"id": "Tactic"}, {"id": "Survival"}]},
  {"name": "item", "columns": "id:Id group:Int tier1:Ref:tier props:Properties", "lines": [
     {"id": "P_ScaledHealth", "group": 12, "tier1": "Survival", "props": {"prct": 0.1, "scaledValueCap": 0.5}},
     {"id": "P_Health", "group": 12, "props": {"prct": 0.25}},
     {"id": "Axe", "group": 4, "props": {"actcdr": 0.1, "actcdrIncPerTier": 0.05, "scaledValueCap": 0.18}},
     {"id": "Club", "group": 4, "props": {}}]}
])";

class ConstTuning : public testing::Test {
protected:
    void SetUp() override { fixture::loadDatabase(TUNING); }
};

}  // namespace

TEST(Const, TierScalingFigures) {
    rt::Dyn ten(10);
    EXPECT_EQ(Const::scaleHeroValueToTier(ten, 1), 10.0);
    EXPECT_NEAR(Const::scaleHeroValueToTier(ten, 5), 17.4900625, 1e-9);
    EXPECT_NEAR(Const::scaleMobValueToTier(ten, 5), 45.17061152, 1e-9);
    EXPECT_NEAR(Const::scaleMobLifeToTier(ten, 5), 20.135236608, 1e-9);
    EXPECT_EQ(Const::scaleMobValueToTier(ten, 1), 10.0);
    EXPECT_NEAR(Const::scaleValueToTier(rt::Dyn(2.5), 3, 2.0), 10.0, 1e-12);
    EXPECT_EQ(Const::scaleCollectorBossDamage(7), 2100.0);
}

TEST(Const, DataValuesDecodeByKind) {
    struct Case {
        const char* value;
        double decoded;
    };
    Cdb::NO_RANDOM = true;
    for (Case c : {Case{"null", 0}, Case{"12", 12}, Case{"2.5", 2.5}, Case{"true", 1}, Case{"false", 0}, Case{"[]", 0},
                   Case{"[7]", 7}, Case{"[0.5]", 0.5}, Case{"\"#FF8800\"", 16746496}, Case{"\"#zz\"", 0},
                   Case{"\"#\"", 0}, Case{"{\"a\": 1}", 0}})
        EXPECT_EQ(Const::decodeValue(json(c.value)), c.decoded) << c.value;
    Cdb::NO_RANDOM = false;
}

TEST(Const, SingleValuesJitterAndPairsDrawBetween) {
    rt::Random::seed(1234);
    rt::Dyn seven = json("[7]"), half = json("[0.5]"), pair = json("[2, 4, 100]");
    auto* seen = new rt::Map<rt::Int, bool>();
    for (int i = 0; i < 2000; i++) {
        double v = Const::decodeValue(seven);
        EXPECT_EQ(v, std::trunc(v));  // a whole number stays whole
        EXPECT_TRUE(v >= 6 && v <= 8) << v;
        seen->set(static_cast<rt::Int>(v), true);
        double h = Const::decodeValue(half);
        EXPECT_TRUE(h >= 0.45 && h < 0.55) << h;
        for (bool noRandom : {false, true}) {
            Cdb::NO_RANDOM = noRandom;
            double p = Const::decodeValue(pair);
            EXPECT_TRUE(p >= 2 && p < 4) << p;  // further elements ignored, NO_RANDOM or not
        }
        Cdb::NO_RANDOM = false;
    }
    EXPECT_EQ(seen->size(), 3);  // 6, 7 and 8 all occur
}

TEST(Const, CooldownReduction) {
    EXPECT_EQ(Const::getCooldownReduction(20), 0.8);
    EXPECT_EQ(Const::getCooldownReduction(21), 0.8);
    EXPECT_NEAR(Const::getCooldownReduction(10), 0.636429187003935, 1e-15);
    EXPECT_EQ(Const::getCooldownReduction(0), 0.0);
    EXPECT_NEAR(Const::getActionBasedCDR(3, 0.1, 0.05, 0.18), 0.18, 1e-15);
    EXPECT_NEAR(Const::getActionBasedCDR(2, 0.1, 0.05, 0.18), 0.15, 1e-15);
    EXPECT_EQ(Const::getActionBasedCDR(2, 0.1, NAN, 0.18), 0.18);  // not a number: the cap
}

TEST(Const, PricesMoneyAndGrid) {
    struct Case {
        double x;
        rt::Int price;
    };
    for (Case c : {Case{3.2, 4}, Case{9.5, 10}, Case{3, 3}, Case{0, 0}, Case{14, 10}, Case{15, 20}, Case{499, 500},
                   Case{525, 550}, Case{5049, 5000}, Case{5050, 5100}})
        EXPECT_EQ(Const::prettifyPrice(c.x), c.price) << c.x;
    EXPECT_EQ(Const::scaleMoneyToTier(1, false, 37.5), 38);
    EXPECT_EQ(Const::scaleMoneyToTier(3, true, 37), 240);
    EXPECT_EQ(Const::scaleMoneyToTier(3, 37), 237);
    EXPECT_EQ(Const::coordId(0, 0), 2098176);
    EXPECT_EQ(Const::coordId(-1024, -1024), 0);
    EXPECT_EQ(Const::coordId(1023, 1023), 4194303);
    EXPECT_EQ(Const::pixToGrid(47.9), 1);
    EXPECT_EQ(Const::pixToGrid(-10), 0);
    EXPECT_EQ(Const::pixToGrid(48), 2);
    EXPECT_EQ(Const::getIdealMobTier(0), 1);
    EXPECT_EQ(Const::getIdealMobTier(4), 4);
}

TEST_F(ConstTuning, HeroLifeTables) {
    struct Case {
        const char16_t* stat;
        rt::Int tier;
        double factor;
        bool upgrade;
    };
    for (Case c : {
             Case{u"Brutality", 0, 1, true}, Case{u"Brutality", 1, 1, true}, Case{u"Brutality", 2, 1.5, true},
             Case{u"Brutality", 3, 1.75, true}, Case{u"Brutality", 4, 1.75, false}, Case{u"Brutality", 5, 1.75, false},
             Case{u"Brutality", 74, 1.75, false}, Case{u"Brutality", 75, 1.75, false}, Case{u"Brutality", -1, 0, true},
             Case{u"Tactic", 2, 1.3, true}, Case{u"Tactic", 3, 1.3, false}, Case{u"Survival", 9, 1, false},
         }) {
        rt::String stat = rt::String::fromUnits(c.stat);
        EXPECT_NEAR(Const::getLifeScalingFromTier(stat, c.tier), c.factor, 1e-12) << stat.utf8() << " " << c.tier;
        EXPECT_EQ(Const::hasLifeUpgradeAtTier(stat, c.tier), c.upgrade) << stat.utf8() << " " << c.tier;
    }
    EXPECT_THROW(Const::getLifeScalingFromTier(u"Luck", 2), rt::Error);
    EXPECT_THROW(Const::hasLifeUpgradeAtTier(u"Luck", 2), rt::Error);
}

TEST_F(ConstTuning, HeroLifeFromTiersAndItems) {
    EXPECT_EQ(Const::scaleHeroLifeToTier(nullptr, 2, 3, 3, 100), 195);  // 1.5 x 100 x 1.3 x 1
    auto* inventory = new tool::Inventory();
    EXPECT_EQ(Const::scaleHeroLifeToTier(inventory, 2, 3, 3, 100), 195);
    inventory->items->push(tool::InventItem::fromItem(u"P_ScaledHealth"));
    inventory->items->push(tool::InventItem::fromItem(u"P_Health"));
    // min(0.1 x 1.15^2 at the Survival tier 3, cap 0.5) + 1, times 195 x (1 + 0.25).
    EXPECT_EQ(Const::scaleHeroLifeToTier(inventory, 2, 3, 3, 100), 276);
}

TEST_F(ConstTuning, CacheHoldsTheRowsAsTheyWereUntilInvalidated) {
    EXPECT_NEAR(Const::getLifeScalingFromTier(u"Brutality", 2), 1.5, 1e-12);
    Data::truelle->resolve(u"HeroLifeStartScale")->set(u"value0", json("[1, 1, 1]"));
    EXPECT_NEAR(Const::getLifeScalingFromTier(u"Brutality", 2), 1.5, 1e-12);
    Const::invalidateCache();
    EXPECT_NEAR(Const::getLifeScalingFromTier(u"Brutality", 2), 2.0, 1e-12);

    Data::truelle->byId->remove(u"HeroLifeTierCap");
    Const::invalidateCache();
    try {
        Const::initCache();
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.kind(), rt::ErrorKind::NullReference);
    }
}

TEST_F(ConstTuning, NamedTuningValues) {
    rt::Array<rt::Float>* pair = Const::getArray0(u"Pair");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->length(), 2);
    EXPECT_EQ(pair->get(1), 4.0);
    EXPECT_EQ(Const::getSubArray0(u"Nested")->get(1)->length(), 1);
    EXPECT_THROW(Const::getArray0(u"Nested"), rt::Error);      // arrays inside
    EXPECT_THROW(Const::getArray1(u"Single"), rt::Error);      // a number
    EXPECT_THROW(Const::getSubArray1(u"Nested"), rt::Error);   // a number inside
    EXPECT_EQ(Const::getString1(u"Single"), rt::String(u"3"));
    EXPECT_EQ(Const::getString0(u"Word"), rt::String(u"x"));
    EXPECT_TRUE(Const::getString1(u"HeroLifeTierCap").isNull());
    EXPECT_EQ(Const::getAverage0(u"Pair"), 3.0);
    EXPECT_EQ(Const::getAverage0(u"Single"), 7.0);
    EXPECT_EQ(Const::getAverage1(u"Pair"), 16746496.0);
    EXPECT_EQ(Const::getAverage1(u"Word"), 1.0);
    EXPECT_EQ(Const::getAverage0(u"Nowhere"), 0.0);
    EXPECT_EQ(Const::getInfos(u"Nowhere"), nullptr);
    EXPECT_EQ(Const::getArray0(u"Nowhere"), nullptr);
    EXPECT_NEAR(Const::getActionBasedCDRFromItem(Data::item->resolve(u"Axe"), 3), 0.18, 1e-15);
    EXPECT_EQ(Const::getActionBasedCDRFromItem(Data::item->resolve(u"Club"), 3), 0.0);

    cdb::IndexId* saved = Data::truelle;
    Data::truelle = nullptr;  // no database: neutral answers
    EXPECT_EQ(Const::getInfos(u"Pair"), nullptr);
    EXPECT_EQ(Const::getAverage0(u"Pair"), 0.0);
    EXPECT_TRUE(Const::getString0(u"Pair").isNull());
    Data::truelle = saved;
}
