// What statuses change on an entity that has a sprite: clone families shown and hidden, the
// animation held while frozen or petrified, and a statue's frictions.
#include <gtest/gtest.h>

#include "Entity.h"
#include "_Entity/SpriteClone.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "src/EntityFixture.h"

namespace {

class EntityStatusLook : public entitytest::EntityOnLevel {};

TEST_F(EntityStatusLook, FrostAndPetrificationHoldTheAnimationAndShowTheirClones) {
    libs::gfx::slib::HSprite* s = withSprite();
    e->initLife(10);
    e->setAffectS(Affect::Frost, 1);
    ASSERT_NE(e->iceClones, nullptr);
    EXPECT_TRUE(e->iceClones->get(0)->e->visible);
    EXPECT_TRUE(s->get_anim()->suspended);
    e->removeAffect(Affect::Frost);
    EXPECT_FALSE(e->iceClones->get(0)->e->visible);
    EXPECT_FALSE(s->get_anim()->suspended);

    e->setAffectS(Affect::Petrifaction, 1);
    ASSERT_NE(e->rockClones, nullptr);
    EXPECT_TRUE(e->rockClones->get(0)->e->visible);
    EXPECT_TRUE(s->get_anim()->suspended);
    EXPECT_EQ(e->tempFrict, 0.3);
    EXPECT_EQ(e->tempBumpFrict, 0.82);
    e->removeAffect(Affect::Petrifaction);
    EXPECT_FALSE(e->rockClones->get(0)->e->visible);
    EXPECT_EQ(e->tempFrict, -1);
    EXPECT_EQ(e->tempBumpFrict, -1);

    e->setAffectS(Affect::Necromanced, 1);
    ASSERT_NE(e->necromancyClones, nullptr);
    EXPECT_TRUE(e->necromancyClones->get(0)->e->visible);
    e->removeAffect(Affect::Necromanced);
    EXPECT_FALSE(e->necromancyClones->get(0)->e->visible);
}

}  // namespace
