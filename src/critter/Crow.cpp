#include "critter/Crow.h"

#include <cmath>

#include "Entity.h"
#include "gcore/snd/Channel.h"
#include "libs/Cooldown.h"
#include "libs/MLib.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "pr/Level.h"
#include "rt/Random.h"
#include "tool/Team.h"

namespace critter {

namespace {

rt::Float r() { return rt::Random::float01(); }
// True with a chance of `percent` in 100.
bool chance(rt::Int percent) { return rt::Random::intBelow(100) < percent; }

}  // namespace

// -- life cycle --

void Crow::init() {
    Critter::init();
    if (!flySounds) flySounds = loadSounds({u"sfx/env/bird_fly1.wav", u"sfx/env/bird_fly2.wav"});
    rt::Float d = 5 + r() * 3;
    fleeDist2 = d * d;
    spd = 1 + r() * 0.4;
    fleeSpd = 0;
    scale = 0.75 + r() * 0.25;
    xr = 0.1 + r() * 0.8;
    jumps = 0;
    fleeing = false;
    cd->setS(CD_REST, r());
    cd->setS(CD_TURN, 2 + r() * 8);
    cd->setS(CD_SCAN, r() * 0.3);

    spr->pivot->setCenterRatio(0.5, 0.5);
    spr->updateTile();
    libs::gfx::slib::AnimManager* anim = spr->get_anim();
    anim->registerStateAnim(u"critterCrowFly", 3, spd * 0.4, [this] { return fleeing; });
    anim->registerStateAnim(u"critterCrowPick", 2, 1, [this] { return cd && cd->has(CD_PECK); });
    anim->registerStateAnim(u"critterCrowIdleBack", 1, 1, [this] { return cd && cd->has(CD_LOOK_BACK); });
    anim->registerStateAnim(u"critterCrowIdle", 0);
    spr->r = spr->g = spr->b = 0;
}

void Crow::onLeaveScreen() {
    deactivate();
    if (fleeing) reset();
}

// -- per frame --

void Crow::postUpdate() {
    Critter::postUpdate();
    if (!fleeing || !spr) return;
    rt::Float tmod = gameTmod();
    scale = std::fmax(0, scale - 0.003 * tmod);
    spr->a = std::fmax(0, spr->a - 0.002 * tmod);
    rt::Float target = dir > 0 ? -0.4 : 0.4;
    spr->rotation += libs::MLib::hMod(target - spr->rotation, M_PI) * 0.35;
}

// -- per fixed step --

void Crow::fixedUpdate() {
    Critter::fixedUpdate();
    if (!level) return;  // disposed of: nothing more

    if (fleeing) {
        rt::Float s = spd * 0.4 * fleeSpd;
        dx = s * std::cos(tang);
        dy = s * std::sin(tang);
        fleeSpd = std::fmin(1, fleeSpd + 0.07);
        if (sndSpace) placeSound(sndSpace);
        return;
    }

    if (fixed || cd->has(CD_REST)) {
        // Resting: looks back now and then, pecks now and then.
        if (!cd->has(CD_NEXT_LOOK_BACK)) {
            cd->setS(CD_LOOK_BACK, 0.3 + r() * 0.3);
            cd->setS(CD_NEXT_LOOK_BACK, cd->getF(CD_LOOK_BACK) / 60 + 0.5 + r() * 2);
        }
        if (!cd->has(CD_LOOK_BACK) && !cd->has(CD_NEXT_PECK)) {
            cd->setS(CD_PECK, 0.15 + r() * 0.25);
            if (chance(15))
                cd->setS(CD_NEXT_PECK, 3 + r() * 3);
            else
                cd->setS(CD_NEXT_PECK, cd->getF(CD_PECK) / 60 + 0.2 + r() * 1.8);
        }
    } else {
        // Hopping along its platform.
        rt::Int toEnd = distToPlatformEnd();
        if (toEnd >= 0 && toEnd <= 1) {
            jumps = 0;
            dir = -dir;
            cd->setS(CD_TURN, 3 + r() * 5);
        }
        if (!cd->has(CD_TURN)) {
            cd->setS(CD_TURN, 3 + r() * 5);
            dir = -dir;
        }
        if (jumps >= 1 && isOnGround() && !cd->has(CD_HOP)) {
            jumps--;
            dx = spd * dir * (0.1 + r() * 0.1);
            dy = -(0.1 + r() * 0.06);
            cd->setS(CD_HOP, 0.3 + r() * 0.3);
        }
        if (isOnGround() && jumps <= 0) {
            jumps = 1 + rt::Random::intBelow(4);
            cd->setS(CD_REST, 1 + r() * 2);
        }
    }

    if (isOnGround() || fixed)
        dx *= 0.6;
    else
        dy += 0.04;

    if (!cd->has(CD_SCAN)) {
        cd->setS(CD_SCAN, 0.3);
        rt::Array<Entity*>* members = level->teamHero ? level->teamHero->members : nullptr;
        if (members) {
            for (Entity* e : *members) {
                if (bodyDist2(e->cx + e->xr, e->cy + e->yr - e->hei * 0.5 / 24) <= fleeDist2 && e->canBeDetected()) {
                    // Mostly away from it, else the way it faces.
                    flee(chance(70) ? (pixelX() < (e->cx + e->xr) * 24 ? -1 : 1) : dir);
                    break;
                }
            }
        }
    }
    if (sndSpace) placeSound(sndSpace);
}

void Crow::onStepY() {
    if (dy >= 0 && yr >= 1 && isSolid(cx, cy + 1)) {
        yr = 1;
        dy = 0;
    }
}

// -- flight --

void Crow::flee(rt::Int direction) {
    if (fleeing || fixed || !level) return;
    if (direction != 0) dir = direction > 0 ? 1 : -1;
    fleeing = true;
    fleeSpd = 0.2;
    rt::Float a = 0.15 + r() * 1.05;
    tang = dir > 0 ? -a : a - 3.14;
    dx = dy = 0;
    yr = 0.7 + r() * 0.1;
    onScreenPersistenceS = 1;
    if (!level->cd->has(LEVEL_CD_FLY_SOUND)) {
        sndSpace = newSoundSpace();
        if (gcore::snd::Channel* ch = playAmbient(flySounds, sndSpace)) {
            ch->set_volume(0);
            ch->fadeTo(0.5, 0.25);
        }
        level->cd->setS(LEVEL_CD_FLY_SOUND, 0.66);
    }
}

}  // namespace critter
