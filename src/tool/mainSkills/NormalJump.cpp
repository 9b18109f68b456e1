#include "tool/mainSkills/NormalJump.h"

#include "Affect.h"
#include "ControlAction.h"
#include "Data.h"
#include "Entity.h"
#include "Fx.h"
#include "binser/SavedClass.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "en/Hero.h"
#include "gcore/Res.h"
#include "gcore/res/Loader.h"
#include "gcore/res/Sound.h"
#include "level/LevelAudio.h"
#include "libs/gfx/HParticle.h"
#include "pr/Level.h"
#include "tool/ControllerAccess.h"
#include "tool/Cooldown.h"

namespace tool::mainSkills {

namespace {
constexpr rt::Int CD_WALL_GRAB_LOCK = Cooldown::key(u"wallGrabLock");
constexpr rt::Int CD_WALL_CLIMB_MOMENTUM = Cooldown::key(u"wallClimbMomentum");
constexpr rt::Int CD_WALL_RUN_ONION_SKIN = Cooldown::key(u"wallRunOnionSkin");
constexpr rt::Int CD_CLIMB_LOCK = Cooldown::key(u"climbLock");

bool isXmasSkin(en::Hero* hero) {
    rt::DynRecord* skin = hero->getSkinInfo();
    return skin && cdb::Row::getString(skin, u"consoleCmdId") == u"zembrak";
}

void playSound(en::Hero* hero, const char16_t* path) {
    pr::Level* l = hero->get_level();
    if (l && l->lAudio)
        l->lAudio->playEvent(gcore::Res::get_loader()->loadCache<gcore::res::Sound>(rt::String::fromUnits(path)), 0.5f);
}

// A number of an item row's props; 0 without the row or the column.
double itemProp(const char16_t* item, const char16_t* column) {
    rt::DynRecord* row = Data::item ? Data::item->resolve(rt::String::fromUnits(item), true) : nullptr;
    rt::DynRecord* props = row ? cdb::Row::getRecord(row, u"props") : nullptr;
    rt::Dyn v = props ? props->get(rt::String::fromUnits(column)) : rt::Dyn();
    return v.isNumber() ? v.asFloat() : 0;
}

// The upward bonuses of flight and of the collector's spin.
void flightBonuses(en::Hero* hero) {
    if (hero->hasAffect(Affect::WingFlight)) hero->dy -= itemProp(u"Wings", u"bonus");
    if (hero->hasAffect(Affect::CollectorSpinning)) hero->dy -= itemProp(u"CollectorSpin", u"speed2");
}

HeroMainSkill::Props* propsOf(HeroMainSkill* s) {
    static HeroMainSkill::Props* none = new HeroMainSkill::Props();
    return s->skillInfos && s->skillInfos->props ? s->skillInfos->props : none;
}
}  // namespace

void NormalJump::normalJump() {
    Jump::normalJump();
    CollisionMode mode = hero->collisionMode;
    rt::Int d = hero->dir;
    if (mode == CollisionMode::Ladder || mode == CollisionMode::WallGrab) hero->stopClimbing();
    Props* p = propsOf(this);
    jumpExtra = Props::num(p->count);
    if (hero->bdy < 0) hero->bdy = 0;
    hero->dy = -Props::num(p->power);
    flightBonuses(hero);
    // Elevators moving up add their speed to the jump once the level's mechanisms exist.
    playSound(hero, isXmasSkin(hero) ? u"sfx/hero/xmas_jump.wav" : u"sfx/hero/jump.wav");

    tool::ControllerAccess* c = hero->controller;
    if (mode == CollisionMode::Ladder && c) {
        if (c->isDown(ControlAction::UP)) hero->cd->setS(CD_CLIMB_LOCK, 0.25);
        if (c->isDown(ControlAction::DOWN)) hero->cd->setS(CD_CLIMB_LOCK, 0.35);
        if (c->isDown(ControlAction::LEFT)) {
            hero->dx -= 0.3;
            hero->cd->setS(CD_CLIMB_LOCK, 0.4);
        }
        if (c->isDown(ControlAction::RIGHT)) {
            hero->dx += 0.3;
            hero->cd->setS(CD_CLIMB_LOCK, 0.4);
        }
    }
    if (mode == CollisionMode::WallGrab) {
        hero->cd->unset(Cooldown::withSubIndex(CD_WALL_GRAB_LOCK, -d));
        hero->cd->setS(Cooldown::withSubIndex(CD_WALL_GRAB_LOCK, d), 0.7);
        double momentum = hero->cd->has(CD_WALL_CLIMB_MOMENTUM) ? hero->cd->_getRatio(CD_WALL_CLIMB_MOMENTUM) : 0;
        hero->bump(-d * 0.6, -0.2 * momentum);
        hero->set_dir(d >= 1 ? -1 : 1);
        hero->cd->setS(CD_WALL_RUN_ONION_SKIN, 0.3);
    }
}

void NormalJump::passiveFixedUpdate() {
    Jump::passiveFixedUpdate();
    tool::ControllerAccess* c = hero->controller;
    if (!hero->controlsLocked() && c && c->isDown(ControlAction::JUMP) && jumpExtra >= 1) {
        jumpExtra--;
        hero->dy -= Props::num(propsOf(this)->buff);
    }
    if (jumpExtra >= 1 && hero->onGround()) jumpExtra = 0;
}

void NormalJump::jumpDown() {
    Jump::jumpDown();
    hero->dy = -0.1;
    playSound(hero, u"sfx/hero/jump_down.wav");
    hero->ignoreGround = new Entity::IgnoreGround(hero->cx, hero->cy + 2);
}

void NormalJump::doubleJump() {
    double m = airJumps == 0 ? 1.0 : 0.6;
    holdDoubleJumpLock = 0.2 * m;
    Jump::doubleJump();
    hero->ignoreGround = nullptr;
    hero->fallStartY = (hero->yr + hero->cy) * Entity::GRID;
    if (hero->bdy < 0) hero->bdy = 0;
    hero->dy = -m * Props::num(propsOf(this)->power2);
    flightBonuses(hero);
    if (hero->hasAffect(Affect::IgnoreGravity)) hero->removeAffect(Affect::IgnoreGravity);

    pr::Level* l = hero->get_level();
    if (l && l->fx) {
        libs::gfx::HParticle* p = l->fx->playAnim(u"fxAirDash", static_cast<rt::Float>((hero->xr + hero->cx) * Entity::GRID),
                                                  static_cast<rt::Float>((hero->yr + hero->cy) * Entity::GRID), 1, 0.5f, 1.0f);
        if (p) {
            if (airJumps >= 2) {
                p->r = 0;
                p->g = 1;
                p->b = 1;
            }
            p->a = 0.4f;
            p->setCenterRatio(0.5f, 0.7f);
        }
    }
    playSound(hero, isXmasSkin(hero) ? u"sfx/hero/xmas_jump2.wav" : u"sfx/hero/jump.wav");
    // Open carnivorous plants near the hero's feet throw it once the traps exist.
}

}  // namespace tool::mainSkills

template <class V>
void tool::mainSkills::NormalJump::visitFields(V& v) {
    v(u"jumpExtra", jumpExtra);
}

VV_CLASS(tool::mainSkills::NormalJump, tool::mainSkills::Jump);
