#include "critter/Bat.h"

#include <cmath>

#include "Entity.h"
#include "libs/Cooldown.h"
#include "libs/MLib.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "pr/Level.h"
#include "rt/Random.h"
#include "tool/Team.h"

namespace critter {

namespace {

constexpr rt::Float SIGHT_DIST2 = 7 * 7;    // cells², a team member this near may scare it
constexpr rt::Float SPREAD_DIST2 = 10 * 10;  // cells², bats this near are scared in turn

rt::Float r() { return rt::Random::float01(); }
// v with a random sign.
rt::Float pm(rt::Float v) { return rt::Random::float01() < 0.5 ? -v : v; }
rt::Float wrapPi(rt::Float a) { return libs::MLib::hMod(a, M_PI); }

}  // namespace

// -- life cycle --

void Bat::init() {
    Critter::init();
    if (!flySounds) flySounds = loadSounds({u"sfx/env/bat_fly1.wav", u"sfx/env/bat_fly2.wav", u"sfx/env/bat_fly3.wav"});
    spd = 0.3 + r() * 0.1;
    scale = 0.25 + r() * 0.2;
    xr = 0.1 + r() * 0.8;
    yr = 0.05 + r() * 0.15;
    radius = 4.8;
    fleeing = false;
    ang = tang = accel = delayF = 0;
    foe = nullptr;

    // Up under the ceiling, when there is one within reach (the map's top counts as one).
    rt::Int d = 0;
    while (!isSolid(cx, cy - 1 - d) && d <= 9) d++;
    if (isSolid(cx, cy - 1 - d)) cy -= d;

    spr->pivot->setCenterRatio(0.5, 0.5);
    spr->updateTile();
    libs::gfx::slib::AnimManager* anim = spr->get_anim();
    anim->registerStateAnim(u"bat", 1, 0.25 + r() * 0.13, [this] { return fleeing; });
    anim->registerStateAnim(u"batSleep", 0);
    spr->r = spr->g = spr->b = 0;
}

void Bat::reset() {
    Critter::reset();
    sndSpace = nullptr;
}

void Bat::onLeaveScreen() {
    deactivate();
    if (fleeing) reset();
}

// -- per fixed step --

void Bat::fixedUpdate() {
    Critter::fixedUpdate();
    if (!level) return;  // disposed of: nothing more

    if (!fleeing && !cd->has(CD_SCAN)) {
        cd->setS(CD_SCAN, 0.15 + r() * 0.1);
        rt::Array<Entity*>* members = level->teamHero ? level->teamHero->members : nullptr;
        if (members) {
            for (Entity* e : *members) {
                if (bodyDist2(e->cx + e->xr, e->cy + e->yr - e->hei * 0.5 / 24) <= SIGHT_DIST2 &&
                    e->sightCheckCase(cx, cy)) {
                    flee(e);
                    break;
                }
            }
        }
    }
    if (!fleeing) return;  // a bat asleep under its ceiling does not move

    // The alarm spreads once, when the first fright has passed. A scared bat is woken up in
    // its turn even if it sleeps.
    if (!cd->has(CD_FLEE_DELAY) && !cd->has(CD_FLEE_SPREAD)) {
        cd->setS(CD_FLEE_SPREAD, 99999);
        rt::Float bx = cx + xr;
        rt::Float by = cy + yr - radius / 24;
        // A copy: nothing may change the level's list under the walk.
        rt::Array<Critter*>* others = level->critters->copy();
        for (Critter* c : *others) {
            auto* bat = dynamic_cast<Bat*>(c);
            if (bat && bat != this && bat->level && bat->bodyDist2(bx, by) <= SPREAD_DIST2) bat->flee(foe);
        }
    }

    rt::Float d = delayF;
    delayF -= 1;
    if (d > 0) {
        dx = pm(r() * 0.2);
        dy = 0.15 + r() * 0.02;
    } else {
        dx = spd * accel * std::cos(ang);
        dy = spd * accel * std::sin(ang);
        ang += 0.02 * wrapPi(wrapPi(tang) - wrapPi(ang));
        accel = std::fmin(1, accel + 0.15);
    }
    if (sndSpace) placeSound(sndSpace);
}

// -- flight --

void Bat::flee(Entity* foe) {
    if (fleeing || !level) return;
    fleeing = true;
    this->foe = foe;
    bool left = foe && pixelX() < (foe->cx + foe->xr) * 24;
    ang = (left ? 0.5 : 2.64) + pm(r() * 0.4);
    tang = (left ? -0.7 : -2.35) + pm(r() * 0.7);
    delayF = r() * 0.3 * 60;
    cd->setS(CD_FLEE_DELAY, 0.3 + r() * 0.2);
    if (!level->cd->has(LEVEL_CD_FLY_SOUND)) {
        sndSpace = newSoundSpace();
        playAmbient(flySounds, sndSpace);
        level->cd->setS(LEVEL_CD_FLY_SOUND, 0.5);
    }
}

}  // namespace critter
