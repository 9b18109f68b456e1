#include "tool/Weapon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "src/tool/WeaponFixture.h"
#include "g2d/Object.h"
#include "g2d/Tile.h"
#include "g3d/mat/Texture.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "tool/Area.h"

using fixture::HittingWeapon;
using tool::Cooldown;

namespace {
constexpr rt::Int CD_ATK_CYCLE_LOSS = Cooldown::key(u"atkCycleLoss");
constexpr rt::Int CD_SHIELD_ON_USE = Cooldown::key(u"shieldOnUseCooldown");

class tool_Weapon : public fixture::WeaponTest {};
}  // namespace

TEST_F(tool_Weapon, BuildsOneSkillAndAreaPerStrike) {
    HittingWeapon* w = weapon(u"Combo");
    ASSERT_EQ(w->skills->length(), 3);
    EXPECT_EQ((*w->skills)[0]->id, rt::String(u"w_Combo_0"));
    EXPECT_EQ((*w->skills)[2]->id, rt::String(u"w_Combo_2"));
    EXPECT_EQ((*w->skills)[1]->weapon, w);
    EXPECT_EQ((*w->skills)[0]->hitFrame, 6);  // animation frames at 30 a second, doubled

    tool::Area* circle = (*w->areas)[0];
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->isCircle);
    EXPECT_EQ(circle->widPx, 48);
    EXPECT_EQ(circle->x, 24);  // starts at the owner and reaches 2 cells ahead
    EXPECT_EQ(circle->relativeTo, hero);

    tool::Area* rect = (*w->areas)[1];
    ASSERT_NE(rect, nullptr);
    EXPECT_FALSE(rect->isCircle);
    EXPECT_EQ(rect->widPx, 72);
    EXPECT_EQ(rect->heiPx, 24);
    EXPECT_EQ(rect->x, 36 - 24);
    EXPECT_EQ(rect->y, 12);
    EXPECT_EQ((*w->areas)[2], nullptr);  // width 0: no area
    EXPECT_FALSE(w->destroyed);
    EXPECT_TRUE(w->canCancel());
}

TEST_F(tool_Weapon, ComboCyclesThroughItsStrikesAndWraps) {
    HittingWeapon* w = weapon(u"Combo");
    for (int expected : {1, 2, 0}) {
        strike(w);
        EXPECT_EQ(w->get_cycle(), expected);
        frames(w, 10);  // the strike's cooldown (6 frames) runs out, well inside the combo window
    }
    EXPECT_EQ(w->executions, 3);
}

TEST_F(tool_Weapon, ComboIsLostAfterItsWindow) {
    struct Case {
        const char16_t* id;
        int waitFrames;
        int cycle;
    };
    // The frame of the execution counts: 60 frames (90 with the longer window) end it.
    for (Case c : {Case{u"Combo", 58, 1}, Case{u"Combo", 59, 0}, Case{u"LongCombo", 59, 1},
                   Case{u"LongCombo", 88, 1}, Case{u"LongCombo", 89, 0}}) {
        HittingWeapon* w = weapon(c.id);
        strike(w);
        frames(w, c.waitFrames);
        EXPECT_EQ(w->get_cycle(), c.cycle) << rt::String::fromUnits(c.id).toStdString() << " " << c.waitFrames;
    }
}

TEST_F(tool_Weapon, EarlyComboWindowOpensOnlyBeforeTheControlLockEnds) {
    HittingWeapon* w = weapon(u"Sword");  // earlyCombo 0.2 s, lockCtrlAfter 0.4 s
    EXPECT_TRUE(w->canComboNextSkillEarly());
    strike(w);  // the frame of the execution counts toward both timers
    EXPECT_FALSE(w->canStartChargeEarly());
    frames(w, 10);
    EXPECT_FALSE(w->canStartChargeEarly());
    frames(w, 1);
    EXPECT_TRUE(w->canStartChargeEarly());
    frames(w, 47);
    EXPECT_TRUE(w->canStartChargeEarly());
    frames(w, 1);
    EXPECT_FALSE(w->canStartChargeEarly());

    // The second strike of the combo has earlyCombo = lockCtrlAfter, the third none: no window.
    HittingWeapon* c = weapon(u"Combo");
    strike(c);
    frames(c, 10);
    EXPECT_FALSE(c->canComboNextSkillEarly());
    strike(c);
    EXPECT_FALSE(c->canComboNextSkillEarly());
}

TEST_F(tool_Weapon, AttackSpeedShortensTheChargeOfThePreparedStrikeOnly) {
    HittingWeapon* w = weapon(u"Combo");
    EXPECT_EQ(strike(w, 1.5), 8);  // 12 frames at 1.5 a frame
    frames(w, 10);
    EXPECT_EQ(strike(w, 1.0), 12);
    EXPECT_DOUBLE_EQ((*w->skills)[0]->getCastSpeed(), 1.0);
    hero->setAffectS(Affect::SlowCast, 10);
    w->set_attackSpeed(1.5);
    EXPECT_DOUBLE_EQ((*w->skills)[0]->getCastSpeed(), 0.75);
}

TEST_F(tool_Weapon, ReadinessFollowsChargeAndCooldown) {
    HittingWeapon* w = weapon(u"Sword");
    EXPECT_TRUE(w->isReady());
    w->prepare(1);
    EXPECT_FALSE(w->isReady());
    frames(w, 12);
    EXPECT_EQ(w->executions, 1);
    EXPECT_FALSE(w->isReady());  // cooling down
    frames(w, 6);
    EXPECT_TRUE(w->isReady());
    EXPECT_TRUE(w->isLastCycle());
}

TEST_F(tool_Weapon, InterruptAndCancel) {
    HittingWeapon* w = weapon(u"Sword");
    rt::Float cooldown = (*w->skills)[0]->coolDownF;
    w->interrupt();  // nothing charges: nothing happens
    EXPECT_EQ((*w->skills)[0]->coolDownF, cooldown);
    EXPECT_FALSE(w->tryToCancel(false));

    w->prepare(1);
    frames(w, 3);
    EXPECT_TRUE(w->tryToCancel(true));
    EXPECT_FALSE((*w->skills)[0]->isCharging());
    EXPECT_EQ(w->executions, 0);

    HittingWeapon* g = weapon(u"Guarded");
    g->prepare(1);
    EXPECT_FALSE(g->tryToCancel(true));
    EXPECT_TRUE(g->tryToCancel(false));

    HittingWeapon* c = weapon(u"Combo");
    strike(c);
    frames(c, 10);
    c->prepare(1);
    c->cancelChain();
    EXPECT_EQ(c->get_cycle(), 0);
    EXPECT_FALSE((*c->skills)[1]->isCharging());
}

TEST_F(tool_Weapon, HitsWhatTheStrikeReachesAndSees) {
    en::Mob* near = mob(6);
    en::Mob* far = mob(9);
    HittingWeapon* w = weapon(u"Sword");
    strike(w);
    ASSERT_EQ(w->hits->length(), 1);
    EXPECT_EQ((*w->hits)[0], near);
    EXPECT_FALSE(w->canHit(far));
    near->setAffectS(Affect::CannotBeHit, 10);
    EXPECT_FALSE(w->canHit(near));
}

TEST_F(tool_Weapon, OverlapFollowsTheTargetsHitbox) {
    // A circle 2 cells wide (48 px) centred 24 px ahead of the hero.
    HittingWeapon* w = weapon(u"Sword");
    tool::Area* a = (*w->areas)[0];
    struct Case {
        bool box;
        double dx;  // target foot x - area centre, pixels
        bool hit;
    };
    for (Case c : {Case{true, 27.9, true}, Case{true, 28.1, false}, Case{true, -27.9, true}, Case{false, 33.9, true},
                   Case{false, 34.1, false}}) {
        en::Mob* m = mob(10);
        m->radius = 10;
        m->hei = 20;
        m->useRectHitbox = c.box;
        double x = a->getAnchorX() + c.dx;
        m->cx = static_cast<rt::Int>(std::floor(x / 24));
        m->xr = x / 24 - m->cx;
        m->yr = hero->yr - (hero->hei - m->hei) / 2 / 24;  // centres at the same height
        m->cy = hero->cy;
        EXPECT_EQ(w->canHit(m), c.hit) << c.box << " " << c.dx;
        m->destroyed = true;
    }
}

TEST_F(tool_Weapon, WallsBlockSightUnlessSeeThroughOrStandingInside) {
    struct Case {
        rt::Int wallWord;
        bool throughWalls;
        bool hit;
    };
    for (Case c : {Case{0, false, true}, Case{1, false, false}, Case{1 | 4, false, true}, Case{1, true, true}}) {
        SetUp();
        HittingWeapon* w = weapon(u"Spear");  // 3 cells ahead
        en::Mob* m = mob(7);
        lvl.setColl(6, 5, c.wallWord);
        if (c.throughWalls) hero->setAffectS(Affect::CanHitThroughWalls, 10);
        EXPECT_EQ(w->canHit(m), c.hit) << c.wallWord << " " << c.throughWalls;
    }
    // A target standing in a solid cell is hit through the wall before it.
    HittingWeapon* w = weapon(u"Spear");
    en::Mob* inside = mob(7);
    lvl.setColl(6, 5, 1);
    lvl.setColl(7, 5, 1);
    EXPECT_TRUE(w->canHit(inside));
}

TEST_F(tool_Weapon, StrikeWithoutAreaHitsNothingUnlessGivenOne) {
    en::Mob* m = mob(6);
    HittingWeapon* w = weapon(u"Combo");
    w->set_cycle(2);
    EXPECT_FALSE(w->canHit(m));
    EXPECT_TRUE(w->canHit(m, (*w->areas)[0]));
}

TEST_F(tool_Weapon, SoundKindsAreChecked) {
    HittingWeapon* w = weapon(u"Sword");
    for (const char16_t* kind : {u"Charge", u"Hit", u"Release"}) EXPECT_NO_THROW(w->customPlaySfx(rt::String::fromUnits(kind)));
    for (const char16_t* kind : {u"Custom", u"charge", u"Boom"}) {
        try {
            w->customPlaySfx(rt::String::fromUnits(kind));
            ADD_FAILURE() << "accepted " << rt::String::fromUnits(kind).toStdString();
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.message(),
                      rt::String(u"Illegal SFX type (should be 'Charge', 'Release', 'Hit' or 'Custom' with a sfx precised)."));
        }
    }
}

TEST_F(tool_Weapon, AffixesFireOncePerAttack) {
    HittingWeapon* w = weapon(u"Sword");
    w->item->addAffix(u"GlobalShieldOnUse", true);
    strike(w);
    EXPECT_TRUE(hero->hasAffect(Affect::GlobalShield));
    EXPECT_TRUE(hero->cd->has(CD_SHIELD_ON_USE));
    hero->removeAffect(Affect::GlobalShield);
    hero->cd->unset(CD_SHIELD_ON_USE);
    w->onExecute();  // a second execution of the same attack
    EXPECT_FALSE(hero->hasAffect(Affect::GlobalShield));
    frames(w, 10);
    strike(w);  // a new attack
    EXPECT_TRUE(hero->hasAffect(Affect::GlobalShield));
}

TEST_F(tool_Weapon, CritFeedbackNeedsItsOptionAndEndsWithItsTimer) {
    HittingWeapon* w = weapon(u"Sword");
    w->setCritFeedback(1);  // no options loaded: the option counts as off
    EXPECT_FALSE(w->critFeedback);
    EXPECT_TRUE(w->cd->cdList->isEmpty());
    w->critFeedback = true;
    w->onCooldownEnd(u"critFeedback");
    EXPECT_FALSE(w->critFeedback);
}

TEST_F(tool_Weapon, BackpackExecutionMarksItsFrame) {
    en::Mob* m = mob(6);
    HittingWeapon* w = weapon(u"Sword");
    EXPECT_TRUE(w->executeFromBackpack());
    EXPECT_EQ(w->hits->length(), 1);
    EXPECT_EQ((*w->hits)[0], m);
    EXPECT_TRUE(w->cd->has(Cooldown::key(u"executeFromBackpack")));
    w->cd->update(1);
    EXPECT_FALSE(w->cd->has(Cooldown::key(u"executeFromBackpack")));
}

TEST_F(tool_Weapon, DisposedWeaponIgnoresItsHooks) {
    en::Mob* m = mob(6);
    HittingWeapon* w = weapon(u"Sword");
    tool::WeaponSkill* s = (*w->skills)[0];
    w->dispose();
    EXPECT_TRUE(w->destroyed);
    EXPECT_TRUE(s->destroyed);
    EXPECT_EQ(w->skills, nullptr);
    EXPECT_FALSE(w->canHit(m, new tool::Area(24)));
    w->interrupt();
    w->_executeImpl();
    EXPECT_EQ(w->executions, 0);
}

TEST_F(tool_Weapon, FactoryRefusesNonWeaponsAndUnknownKinds) {
    struct Case {
        const char16_t* id;
        bool suffix;  // the item's text comes first
    };
    for (Case c : {Case{u"Flask", true}, Case{u"Whip", false}}) {
        tool::InventItem* item = tool::InventItem::fromItem(rt::String::fromUnits(c.id));
        rt::String expected = c.suffix ? item->toString() + u" is not a weapon" : u"No constructor for weapon " + item->toString();
        try {
            tool::Weapon::create(hero, item);
            ADD_FAILURE() << "made a weapon of " << item->toString().toStdString();
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.message(), expected);
        }
    }
}

TEST_F(tool_Weapon, AnInterruptedChargeTakesItsEffectAway) {
    struct Case {
        int framesBefore;  // of the 12-frame charge
        bool dynamicEnd;   // held at the end of a dynamic charge
        bool kept;
    };
    for (Case c : {Case{8, false, false}, Case{12, true, true}}) {
        HittingWeapon* w = weapon(u"Sword");
        tool::WeaponSkill* s = (*w->skills)[0];
        s->hasDynamicCharge = c.dynamicEnd;
        auto* scene = g2d::Object::create();
        auto* pages = new rt::Array<g2d::Tile*>();
        pages->push(new g2d::Tile(new g3d::mat::Texture(16, 16, {g3d::mat::TextureFlags::NoAlloc}), 0, 0, 16, 16));
        auto* lib = new libs::gfx::slib::SpriteLib(pages);
        lib->sliceCustom(u"fxSlash", 0, 0, 0, 0, 16, 8, 0, 0, 16, 8);
        libs::gfx::slib::HSprite* fx = libs::gfx::slib::HSprite::create(lib, u"fxSlash", 0, scene);
        w->prepare(1);
        frames(w, c.framesBefore);
        ASSERT_TRUE(s->isCharging());
        w->lastFx = fx;
        w->interrupt();
        EXPECT_EQ(w->lastFx != nullptr, c.kept) << c.framesBefore;
        EXPECT_EQ(fx->parent != nullptr, c.kept) << c.framesBefore;
    }
}
