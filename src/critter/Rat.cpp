#include "critter/Rat.h"

#include "Entity.h"
#include "level/LevelMap.h"
#include "libs/Cooldown.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSpriteBE.h"
#include "pr/Level.h"
#include "rt/Random.h"
#include "tool/Team.h"

namespace critter {

namespace {

rt::Float r() { return rt::Random::float01(); }

}  // namespace

// -- life cycle --

void Rat::init() {
    Critter::init();
    spd = 1;
    frict = 0.65;
    scale = 0.75 + r() * 0.25;
    xr = 0.1 + r() * 0.8;
    rt::Float d = 2 + r() * 2;
    fleeDist2 = d * d;

    libs::gfx::slib::AnimManager* anim = spr->get_anim();
    anim->registerStateAnim(u"critterRatRun", 3, 1, [this] { return cd && (cd->has(CD_RUN) || isSolid(cx, cy)); });
    anim->registerStateAnim(u"critterRatSitBack", 2, 1, [this] { return cd && cd->has(CD_LOOK_BACK); });
    anim->registerStateAnim(u"critterRatSit", 1, 1, [this] { return cd && cd->has(CD_SIT); });
    anim->registerStateAnim(u"critterRatRun", 0);
    anim->registerTransition(u"critterRatRun", u"critterRatSit", u"critterRatTransition", 1, false);
    anim->registerTransition(u"critterRatRun", u"critterRatSitBack", u"critterRatTransition", 1, false);
    anim->registerTransition(u"critterRatSit", u"critterRatRun", u"critterRatTransition");
    anim->registerTransition(u"critterRatSitBack", u"critterRatRun", u"critterRatTransition");
    spr->pivot->setCenterRatio(0.5, 1);
    spr->updateTile();
    spr->r = spr->g = spr->b = 0;
}

// -- per frame --

void Rat::postUpdate() {
    Critter::postUpdate();
    if (!spr) return;
    if (dx != 0) spr->y -= 1 + r();
    if (isSolid(cx, cy)) spr->y += 1;
}

// -- per fixed step --

void Rat::fixedUpdate() {
    Critter::fixedUpdate();
    if (!level) return;  // disposed of: nothing more
    if (!fall()) return;
    if (!cd->has(CD_FLEE_RUN) && !cd->has(CD_DETECT)) watch();
    if (cd->has(CD_RUN))
        run();
    else
        idle();
}

bool Rat::fall() {
    if (isOnGround()) return true;
    level::LevelMap* map = level->map;
    // Down its column from two cells below to the first solid cell; the map's bottom counts as
    // ground.
    rt::Int y = cy + 2;
    while (!isSolid(cx, y)) y++;
    rt::Int ground = y - 1;
    if (!map || cx < 0 || cx >= map->wid || cy < -1 || ground > map->hei - 1) {
        dispose();
        return false;
    }
    relocate(cx, ground);
    return true;
}

void Rat::watch() {
    cd->setS(CD_DETECT, 0.1);
    rt::Array<Entity*>* members = level->teamHero ? level->teamHero->members : nullptr;
    if (!members) return;
    for (Entity* e : *members) {
        if (bodyDist2(e->cx + e->xr, e->cy + e->yr - e->hei * 0.5 / 24) > fleeDist2 || !e->canBeDetected()) continue;
        foe = e;
        rt::Float t = 0.5 + r() * 0.6;
        cd->setS(CD_RUN, t);
        if (cd->getF(CD_FLEE_RUN) < t * 60) cd->setS(CD_FLEE_RUN, t);
        dir = pixelX() < (e->cx + e->xr) * 24 ? -1 : 1;
        spd = 1 + r() * 0.2;
        rt::Int toEnd = distToPlatformEnd();
        if (toEnd >= 0 && toEnd <= 2) cd->setS(CD_FLEE_RUN, 1.5);
        return;
    }
}

void Rat::run() {
    bool fleeRun = cd->has(CD_FLEE_RUN);
    dx += dir * 0.04 * spd * (fleeRun ? 1.6 : 1);
    rt::Int toEnd = distToPlatformEnd();
    if (toEnd >= 0) {
        if (fleeRun && toEnd <= 1) {
            dir = -dir;
            return;
        }
        if (toEnd == 0) {
            dir = -dir;
            cd->unset(CD_RUN);
            return;
        }
    }
    // Random turns belong to its wanderings: a rat in flight keeps running away from the
    // member that scared it.
    if (!fleeRun && !cd->has(CD_TURN)) {
        dir = -dir;
        cd->setS(CD_TURN, 2 + r() * 4);
    }
}

void Rat::idle() {
    if (!cd->has(CD_NEXT_LOOK_BACK)) {
        cd->setS(CD_LOOK_BACK, 0.3 + r() * 0.3);
        cd->setS(CD_NEXT_LOOK_BACK, cd->getF(CD_LOOK_BACK) / 60 + 0.5 + r() * 2);
    }
    if (!cd->has(CD_NEXT_SIT)) {
        cd->setS(CD_SIT, 0.5 + r() * 1.5);
        cd->setS(CD_NEXT_SIT, cd->getF(CD_SIT) / 60 + r() * 0.6);
    }
    if (!cd->has(CD_NEXT_RUN)) {
        spd = 0.6 + r() * 0.7;
        cd->setS(CD_RUN, 0.1 + r() * 1.1);
        cd->setS(CD_NEXT_RUN, cd->getF(CD_RUN) / 60 + 0.4 + r() * 5.1);
        cd->setS(CD_NEXT_SIT, cd->getF(CD_RUN) / 60 + r() * 0.5);
    }
}

}  // namespace critter
