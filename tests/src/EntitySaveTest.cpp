// What an entity writes into a save, and what comes back; damaged saves are bounded.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Entity.h"
#include "binser/Codec.h"
#include "binser/Serializer.h"
#include "pr/Level.h"
#include "src/SaveBlobFixture.h"
#include "src/pr/StepLevelFixture.h"
#include "tool/CPoint.h"
#include "tool/Team.h"

namespace {

class EntitySave : public ::testing::Test {
protected:
    void SetUp() override { fixture::useGameClasses(); }
};

using fixture::bytesOf;

pr::Level* room() {
    return fixture::stepLevelOf(fixture::stepMapOf({
        "######",
        "#....#",
        "######",
    }));
}

TEST_F(EntitySave, TheSchemaListsTheSavedFieldsInOrder) {
    Entity* e = Entity::create(room(), 2, 1);
    std::string schema = " " + fixture::schemaText(e);
    // Each name in turn, after the previous one (the record fields' own names sit inside their
    // types).
    std::string names =
              "cd lastUniqId _level cx cy xr yr dx dy bdx bdy maxStep recoilX hitDistort sprScaleX sprScaleY sprAlpha "
              "invisibilityAlpha frict tempFrict bumpFrict tempBumpFrict gravityFrict circularRepel dir hei radius "
              "useRectHitbox life maxLife bonusLife dmgSoftCapMin dmgSoftCapMax visible detectsWater dontStopBullets "
              "powerDistMul tacticTier brutalityTier survivalTier diffLayer isAlwaysUpdated onScreenPadding "
              "bumpResistance baseWeight collisionMode hasEntityTouchChecks affects parameteredAffects customStatuses "
              "affectResists paramAffectResists ignoreCeilingUntil ignoreOnTouchCeilYr ignoreGround fallStartY "
              "activationPriority needsLongPress frameCountThresholdForOutOfGame gravity hasGravity lastRoomId "
              "diminishingReturns diminishingReturnsTimers isObstructingTrap receivedAffixes lastHitHero lastStablePt "
              "lastWaterY _team _targetable ignoreDetection ignoreSlopes colLayer isFreeze parent";
    size_t pos = 0;
    rt::Int count = 0;
    for (size_t i = 0; i < names.size();) {
        size_t end = names.find(' ', i);
        std::string name = names.substr(i, end == std::string::npos ? std::string::npos : end - i);
        size_t at = schema.find(" " + name + ":", pos);
        ASSERT_NE(at, std::string::npos) << name;
        pos = at + 1;
        count++;
        if (end == std::string::npos) break;
        i = end + 1;
    }
    EXPECT_EQ(count, 76);
}

TEST_F(EntitySave, FieldEncodings) {
    EXPECT_EQ(bytesOf<rt::Int>(127), "127");
    EXPECT_EQ(bytesOf<rt::Int>(128), "128 128 0 0 0");
    EXPECT_EQ(bytesOf<rt::Int>(-1), "128 255 255 255 255");
    EXPECT_EQ(bytesOf<Entity::IgnoreGround*>(nullptr), "0");
    EXPECT_EQ(bytesOf<Entity::IgnoreGround*>(new Entity::IgnoreGround(3, 200)), "1 3 128 200 0 0 0");
    EXPECT_EQ(bytesOf<rt::Array<rt::String>*>(new rt::Array<rt::String>()), "1");
    EXPECT_EQ(bytesOf<rt::Array<rt::String>*>(nullptr), "0");
    auto* r = new Entity::ParamAffect();
    r->a = ParameteredAffect::BonusLife;
    r->uniqId = 5;
    std::string rec = bytesOf<rt::Array<Entity::ParamAffect*>*>(rt::Array<Entity::ParamAffect*>::of({r}));
    EXPECT_EQ(rec.substr(0, 9), "2 2 38 0 ");  // count + 1, header, BonusLife + 1, then t
}

TEST_F(EntitySave, AnEntityComesBackWithItsFields) {
    pr::Level* l = room();
    Entity* e = Entity::create(l, 3, 1);
    e->setPosCase(3, 1, 0.25, 0.75);
    e->initLife(40, 50);
    e->dx = 0.125;
    e->collisionMode = CollisionMode::IgnoreOneWay;
    e->setAffectS(Affect::Stun, 2);
    e->setParameteredAffectS(ParameteredAffect::NewFire, 3, 1);
    e->addReceivedAffix(u"Burn");
    e->customStatuses->push(u"ScoreBonus");
    e->cd->setS(Entity::CD_LAND_BRAKING, 2);
    e->set_team(l->teamMob);
    e->set_targetable(true);
    e->fixedUpdate();
    e->ignoreGround = new Entity::IgnoreGround(3, 9);
    Entity* back = fixture::roundTrip(e);
    EXPECT_EQ(back->cx, 3);
    // Doubles are saved in the serialiser's single precision.
    EXPECT_FLOAT_EQ(back->xr, e->xr);
    EXPECT_EQ(back->life, e->life);
    EXPECT_EQ(back->maxLife, 50);
    EXPECT_EQ(back->oldLife, 0);  // not saved: the next step sets it
    EXPECT_FLOAT_EQ(back->dx, e->dx);
    EXPECT_EQ(back->collisionMode, CollisionMode::IgnoreOneWay);
    EXPECT_FLOAT_EQ(back->getAffectDurationF(Affect::Stun), e->getAffectDurationF(Affect::Stun));
    ASSERT_EQ(back->parameteredAffects->length(), 1);
    EXPECT_EQ((*back->parameteredAffects)[0]->a, ParameteredAffect::NewFire);
    EXPECT_DOUBLE_EQ((*back->parameteredAffects)[0]->val, 3);
    EXPECT_TRUE(back->hasReceivedAffix(u"Burn"));
    ASSERT_NE(back->ignoreGround, nullptr);
    EXPECT_EQ(back->ignoreGround->untilY, 9);
    EXPECT_EQ(back->lastStablePt->cx, 3);
    EXPECT_NE(back->_team, nullptr);
    EXPECT_TRUE(back->_targetable);
    EXPECT_NE(back->_level, nullptr);
    EXPECT_NE(back->cd, nullptr);
    // Not saved: the level's lists are filled again by the level's reload.
    EXPECT_FALSE(back->initDone);
}

TEST_F(EntitySave, ADamagedSaveIsBoundedAfterLoading) {
    Entity* e = Entity::create(room(), 2, 1);
    e->affects = new rt::Array<double>(Entity::MAX_LOADED_ENTRIES + 1000);
    e->customStatuses->push(rt::String());
    e->customStatuses->push(u"Kept");
    e->sprAlpha = 7;
    e->lastStablePt = nullptr;
    e->xr = std::numeric_limits<double>::quiet_NaN();
    Entity* back = fixture::roundTrip(e);
    back->checkLoadedData();
    EXPECT_EQ(back->affects->length(), Entity::MAX_LOADED_ENTRIES);
    ASSERT_EQ(back->customStatuses->length(), 1);
    EXPECT_EQ((*back->customStatuses)[0], u"Kept");
    EXPECT_EQ(back->sprAlpha, 1);
    ASSERT_NE(back->lastStablePt, nullptr);
    EXPECT_EQ(back->xr, 0.5);
}

TEST_F(EntitySave, AnUnknownCollisionModeIsRefused) {
    auto* s = new binser::Serializer();
    s->begin();
    binser::Codec<CollisionMode>::write(s, CollisionMode::IgnoreWalls);
    rt::Bytes* b = s->end();
    EXPECT_EQ(b->get(0), 8);
    b->set(0, 9);
    s = new binser::Serializer();
    s->setInput(b, 0);
    CollisionMode m = CollisionMode::Normal;
    EXPECT_THROW(binser::Codec<CollisionMode>::read(s, m), rt::Error);
}

}  // namespace
