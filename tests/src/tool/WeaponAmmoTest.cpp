#include <gtest/gtest.h>

#include "src/tool/WeaponFixture.h"
#include "tool/Weapon.h"

using fixture::HittingWeapon;

namespace {
class tool_Weapon_Ammo : public fixture::WeaponTest {};
}  // namespace

// The bow holds 3, waits 2 s after a shot, then gets one back each second.
TEST_F(tool_Weapon_Ammo, RefillsAfterThePauseOneUnitATick) {
    HittingWeapon* w = weapon(u"Bow");
    ASSERT_EQ(w->item->ammo, 3);
    for (int i = 0; i < 3; i++) EXPECT_TRUE(w->consumeAmmo());
    EXPECT_EQ(w->item->ammo, 0);
    EXPECT_FALSE(w->consumeAmmo());
    EXPECT_EQ(w->item->ammo, 0);

    struct Step {
        int frames;
        rt::Int ammo;
    };
    for (Step s : {Step{119, 0}, Step{1, 1}, Step{59, 1}, Step{1, 2}, Step{60, 3}, Step{300, 3}}) {
        frames(w, s.frames);
        EXPECT_EQ(w->item->ammo, s.ammo) << s.frames;
    }
}

TEST_F(tool_Weapon_Ammo, AShotRestartsTheWait) {
    HittingWeapon* w = weapon(u"Bow");
    for (int i = 0; i < 3; i++) w->consumeAmmo();
    frames(w, 120);
    ASSERT_EQ(w->item->ammo, 1);
    w->consumeAmmo();
    frames(w, 119);
    EXPECT_EQ(w->item->ammo, 0);
    frames(w, 1);
    EXPECT_EQ(w->item->ammo, 1);
}

TEST_F(tool_Weapon_Ammo, ACorruptedCountStartsOverFromZero) {
    HittingWeapon* w = weapon(u"Bow");
    w->item->ammo = -5;
    frames(w, 1);
    EXPECT_EQ(w->item->ammo, 0);
}

TEST_F(tool_Weapon_Ammo, EmptyWeaponRefusesToPrepare) {
    HittingWeapon* w = weapon(u"Bow");
    w->item->ammo = 0;
    w->prepare(1);
    EXPECT_EQ(w->outOfAmmoTries, 1);
    EXPECT_FALSE((*w->skills)[0]->isCharging());
    EXPECT_FALSE(w->executeFromBackpack());
    EXPECT_EQ(w->outOfAmmoTries, 2);
    EXPECT_EQ(w->executions, 0);

    w->item->ammo = 1;  // preparing spends nothing: the concrete weapon does when it shoots
    w->prepare(1);
    EXPECT_TRUE((*w->skills)[0]->isCharging());
    EXPECT_EQ(w->item->ammo, 1);
}

TEST_F(tool_Weapon_Ammo, UnlimitedAmmunitionNeverSpendsOrRefuses) {
    HittingWeapon* w = weapon(u"Bow");
    w->item->ammo = 0;
    pr::Game::ME->data->cgData = new CustomGameData();
    pr::Game::ME->data->cgData->unlimitedAmmo = true;
    EXPECT_TRUE(w->consumeAmmo());
    EXPECT_EQ(w->item->ammo, 0);
    w->prepare(1);
    EXPECT_EQ(w->outOfAmmoTries, 0);
    EXPECT_TRUE((*w->skills)[0]->isCharging());
}

TEST_F(tool_Weapon_Ammo, WeaponsWithoutAmmunitionAlwaysShoot) {
    HittingWeapon* w = weapon(u"Sword");
    EXPECT_TRUE(w->consumeAmmo());
    EXPECT_EQ(w->item->ammo, 0);
    w->prepare(1);
    EXPECT_EQ(w->outOfAmmoTries, 0);
}
