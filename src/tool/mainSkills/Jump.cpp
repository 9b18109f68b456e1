#include "tool/mainSkills/Jump.h"

#include "Affect.h"
#include "ControlAction.h"
#include "Main.h"
#include "Options.h"
#include "User.h"
#include "binser/SavedClass.h"
#include "en/Hero.h"
#include "level/GameplayMod.h"
#include "level/LevelMap.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "tool/ControllerAccess.h"
#include "tool/Cooldown.h"
#include "tool/Inventory.h"
#include "tool/Tutorial.h"
#include "tool/signals/HeroSignals.h"
#include "ui/LightTip.h"

namespace tool::mainSkills {

namespace {
constexpr rt::Int CD_HOLD_JUMP_LOCK = Cooldown::key(u"holdJumpLock");
constexpr rt::Int CD_JUMP_LOCK = Cooldown::key(u"jumpLock");
constexpr rt::Int CD_WAS_ON_GROUND = Cooldown::key(u"wasOnGround");

bool holdToJump() { return Main::ME && Main::ME->options && Main::ME->options->holdToJump; }

tool::Tutorial* tutorials() {
    pr::Game* g = pr::Game::ME;
    return g && g->user ? g->user->tutorial : nullptr;
}
}  // namespace

void Jump::init() {
    HeroMainSkill::init();
    holdNormalJumpLock = 0.3;
    holdDoubleJumpLock = 0.2;
    if (!climbListener) climbListener = [this](rt::Int v) { onStartClimbing(v); };
    if (hero->heroSignals) hero->heroSignals->startClimbingSignal->add(climbListener);
}

void Jump::destroy() {
    HeroMainSkill::destroy();
    if (hero->heroSignals && climbListener) hero->heroSignals->startClimbingSignal->remove(climbListener);
}

bool Jump::isUsingInputs() {
    if (!isEnabled()) return false;
    tool::ControllerAccess* c = hero->controller;
    if (!c) return false;
    if (c->isPressed(ControlAction::JUMP)) return true;
    return c->isDown(ControlAction::JUMP) && holdToJump() && !cd->has(CD_HOLD_JUMP_LOCK) &&
           hero->collisionMode != CollisionMode::Ladder;
}

bool Jump::canUse() {
    if (!HeroMainSkill::canUse() || hero->moveBlocked() || hero->hasAffect(Affect::DiveAttack) ||
        hero->cd->has(CD_JUMP_LOCK))
        return false;
    // With the controls locked a weapon charge may give way to the jump; the weapons manager that
    // is asked comes with the weapons, so until then locked controls refuse it.
    if (hero->controlsLocked()) return false;
    return airJumps < airJumpLimit();
}

rt::Int Jump::airJumpLimit() {
    pr::Game* g = pr::Game::ME;
    if (g && g->hasGameplayMod(level::GameplayMod::SuperJumps)) return 4;
    tool::Inventory* inv = hero->inventory;
    if (inv && inv->hasEquipedAffix(u"QuadrupleJump")) return 3;
    if (inv && inv->hasEquipedAffix(u"TripleJump")) return 2;
    return 1;
}

bool Jump::canDropThrough() {
    pr::Level* l = hero->get_level();
    if (!l || !l->map) return false;
    // A one-way floor under the hero, with a free cell under it (inside the map) or the hero on a
    // slope.
    return l->map->isWorkingOneWay(hero->cx, hero->cy + 1);
}

void Jump::onStart() {
    bool ground = hero->onGround();
    bool wasOnGround = hero->cd->has(CD_WAS_ON_GROUND);
    bool down = hero->downIntent();
    if (down && (ground || wasOnGround) && canDropThrough()) {
        hero->cd->unset(CD_WAS_ON_GROUND);
        jumpDown();
        return;
    }
    CollisionMode mode = hero->collisionMode;
    if (ground || mode == CollisionMode::Ladder || mode == CollisionMode::WallGrab || wasOnGround) {
        if (hero->spotAt(level::LevelMap::SPOT_LADDER_TOP, hero->cx, hero->cy - 3)) {
            hero->exitLadderTop(hero->cy - 3);
        } else if (hero->hasAffect(Affect::CannotJump)) {
            cancel();
        } else {
            hero->cd->unset(CD_WAS_ON_GROUND);
            normalJump();
        }
        return;
    }
    if (!down && mode != CollisionMode::Ladder && mode != CollisionMode::WallGrab && hero->getCurFallHeight() < 1.7 &&
        !hero->hasAffect(Affect::CarnivorousPlantBump))
        doubleJump();
    else
        cancel();
}

void Jump::completeTutorial(const char16_t* id) {
    tool::Tutorial* t = tutorials();
    if (t && t->complete(rt::String::fromUnits(id)) && hero->tutoTip) hero->tutoTip->hide();
}

void Jump::jumpDown() {
    completeTutorial(u"jumpDown");
    if (holdToJump()) cd->setS(CD_HOLD_JUMP_LOCK, static_cast<rt::Float>(holdNormalJumpLock));
}

void Jump::normalJump() {
    if (hero->heroSignals) hero->heroSignals->jumpSignal->dispatch(false);
    completeTutorial(u"jump");
    if (holdToJump()) cd->setS(CD_HOLD_JUMP_LOCK, static_cast<rt::Float>(holdNormalJumpLock));
}

void Jump::doubleJump() {
    if (hero->heroSignals) hero->heroSignals->jumpSignal->dispatch(true);
    completeTutorial(u"doubleJump");
    airJumps++;
    if (holdToJump()) cd->setS(CD_HOLD_JUMP_LOCK, static_cast<rt::Float>(holdDoubleJumpLock));
}

void Jump::passivePreUpdate() {
    pr::Level* l = hero->get_level();
    if (l && l->map && hero->onGround()) airJumps = 0;
}

void Jump::passiveFixedUpdate() {
    // The first level's tips (the jump, then the drop through a platform) and the air-jump tip
    // of its hidden trigger are shown through the hero's tutorial tips, which come with the
    // hero's interface; until then no tip is shown.
}

}  // namespace tool::mainSkills

template <class V>
void tool::mainSkills::Jump::visitFields(V& v) {
    v(u"airJumps", airJumps);
}

VV_CLASS(tool::mainSkills::Jump, tool::HeroMainSkill);
