// The level's frame: per-frame hooks, the fixed steps of the simulation, the late hooks and the
// camera's limits.
#include <cmath>

#include "Critter.h"
#include "Entity.h"
#include "FlashLight.h"
#include "Main.h"
#include "Splatter.h"
#include "Viewport.h"
#include "binser/ClassInfo.h"
#include "g2d/Bitmap.h"
#include "level/LevelMap.h"
#include "libs/Cooldown.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "light/LightedLayers.h"
#include "pr/Level.h"
#include "rt/Error.h"
#include "rt/Num.h"
#include "tool/CPoint.h"
#include "tool/CRect.h"
#include "tool/EntityLight.h"
#include "tool/LevelAreaAffect.h"

namespace pr {

namespace {

constexpr rt::Float CELL = 24;
constexpr rt::Float FIXED_STEP = 2;  // frame units of 1/60 s in one fixed step
// The level's cooldown whose end lifts a timed freeze.
constexpr rt::Int CD_FREEZE = libs::Cooldown::key(u"applyFreezeState");

bool isOfAny(Entity* e, rt::Array<const binser::ClassInfo*>* classes) {
    for (const binser::ClassInfo* c : *classes)
        if (e->getClassInfo()->isA(c)) return true;
    return false;
}

}  // namespace

void Level::update() {
    reparsePlatforms();
    // The quad-tree entities in view: one rectangle query around the camera, in cells.
    if (viewport) {
        rt::Int w = static_cast<rt::Int>(std::ceil(viewport->wid / CELL));
        rt::Int h = static_cast<rt::Int>(std::ceil(viewport->hei / CELL));
        queryQuadElements(rt::toInt(viewport->x / CELL - w / 2.0), rt::toInt(viewport->y / CELL - h / 2.0), w, h);
    }
    preUpdateCritters();
    for (rt::Int i = 0; i < qTreeEntities->length(); i++) (*qTreeEntities)[i]->updateCulling();
    for (rt::Array<Entity*>* list : {listCurrentQuadElements, entities})
        for (rt::Int i = 0; i < list->length(); i++) {
            Entity* e = (*list)[i];
            if (!e->destroyed) e->preUpdate();
        }
    // As many fixed steps as the frame holds whole pairs of frame units; the rest waits for the
    // next frame.
    accu += tmod;
    while (accu >= FIXED_STEP) {
        fixedStep();
        fixedUpdateCritters();
        for (rt::Int i = 0; i < splatters->length(); i++) {
            Splatter* s = (*splatters)[i];
            s->fixedUpdate();
            // A decal that ended left the list: the next one now stands at its place.
            if (i < splatters->length() && (*splatters)[i] != s) i--;
        }
        accu -= FIXED_STEP;
    }
    updateAreaAffects(tmod);
    updatePowers();
    if (flashLights)
        for (FlashLight* fl : *flashLights) fl->update();
    updateViewportLimits();
}

void Level::postUpdate() {
    if (scroller && viewport) {
        rt::Float pixelScale = Main::ME ? Main::ME->pixelScale : 1;
        rt::Float s = pixelScale * viewport->zoom;
        scroller->minScale = pixelScale * viewport->minZoom;
        scroller->set_scaleX(s);
        scroller->set_scaleY(s);
        scroller->set_x(-(viewport->realX - viewport->wid / 2.0) * s);
        scroller->set_y(-(viewport->realY - viewport->hei / 2.0) * s);
    }
    needMapFow = true;
    for (rt::Array<Entity*>* list : {entities, listCurrentQuadElements})
        for (rt::Int i = 0; i < list->length(); i++) {
            Entity* e = (*list)[i];
            if (e->destroyed) continue;
            if (e->canUpdate()) {
                e->postUpdate();
                e->beforeRender();
            } else {
                e->outOfGameUpdate();
            }
        }
    postUpdateCritters();
    postUpdatePowers();
    runEntitiesGC();
    for (rt::Int i = 0; i < entityLights->length(); i++) (*entityLights)[i]->update(tmod);
    // The darkener covers the view with five pixels to spare on each side.
    if (bgDarkener && bgDarkener->visible && viewport) {
        bgDarkener->set_scaleX(viewport->wid + 10);
        bgDarkener->set_scaleY(viewport->hei + 10);
        bgDarkener->setPosition(viewport->x - (viewport->wid + 10) / 2.0, viewport->y - (viewport->hei + 10) / 2.0);
    }
}

void Level::onDispose() {
    Process::onDispose();
    disposeCritters();
    while (!splatters->isEmpty()) (*splatters)[0]->dispose();
    if (flashLights)
        for (FlashLight* fl : *flashLights) fl->dispose();
}

// -- platforms --

void Level::needReparsePlatforms(tool::CPoint* point) {
    if (!reparsePlatformPointsNeeded) return;  // a full reparse is pending already
    if (point)
        reparsePlatformPointsNeeded->push(point);
    else
        reparsePlatformPointsNeeded = nullptr;
}

void Level::reparsePlatforms() {
    if (reparsePlatformPointsNeeded && reparsePlatformPointsNeeded->isEmpty()) return;
    if (!map) return;
    if (reparsePlatformPointsNeeded) {
        for (tool::CPoint* p : *reparsePlatformPointsNeeded) map->parsePlatformAt(p->cx, p->cy);
    } else {
        map->parseAllPlatforms();
        if (areaAffects)
            for (tool::LevelAreaAffect* a : *areaAffects)
                if (a->frames > 0 && !tool::LevelAreaAffect::isValidPosFor(this, a->a, a->cx, a->cy))
                    a->setDurationS(0);  // leaves the cell's lookup too, or a later tick could revive it
    }
    reparsePlatformPointsNeeded = new rt::Array<tool::CPoint*>();
    if (rt::Array<Entity*>* all = entitiesByClass->get(binser::ClassInfo::nameId(u"Entity")))
        for (rt::Int i = 0; i < all->length(); i++) (*all)[i]->onPlatformParse();
}

// -- freezing --

void Level::freezeEntities(std::optional<rt::Float> durationS, rt::Array<const binser::ClassInfo*>* only,
                           rt::Array<const binser::ClassInfo*>* except, bool stopAnims) {
    auto* targets = new rt::Array<Entity*>();
    for (Entity* e : *entities)
        if (only ? isOfAny(e, only) : (!except || !isOfAny(e, except))) targets->push(e);
    rt::Float d = durationS && *durationS != 0 ? *durationS : 99999;
    for (Entity* e : *targets) {
        if (stopAnims && e->spr) {
            libs::gfx::slib::AnimManager* anim = e->spr->get_anim();
            anim->suspended = true;
            anim->suspendF = d * 60 + 1;
        }
        e->isFreeze = true;
    }
    if (d <= 0 || d >= 99999) return;
    cd->setS(CD_FREEZE, d, [targets, stopAnims] {
        for (Entity* e : *targets) {
            if (stopAnims && e->spr) {
                libs::gfx::slib::AnimManager* anim = e->spr->get_anim();
                anim->suspended = true;
                anim->suspendF = 1;
            }
            e->isFreeze = false;
        }
    });
}

// -- the camera's limits --

void Level::updateViewportLimits() {
    if (!map || !viewport) return;
    // Written in place each frame once the map has one: the frame allocates nothing here.
    level::LevelMap::ViewportRect* r = map->dynamicViewportRect;
    if (!r) r = map->dynamicViewportRect = new level::LevelMap::ViewportRect();
    r->xMin = 0;
    r->yMin = 0;
    r->xMax = 99999;
    r->yMax = 99999;
    Viewport* v = viewport;
    rt::Float l = v->realX - v->wid / 2.0, rr = v->realX + v->wid / 2.0;
    rt::Float t = v->realY - v->hei / 2.0, b = v->realY + v->hei / 2.0;
    rt::Float l0 = v->oldRealX - v->wid / 2.0, r0 = v->oldRealX + v->wid / 2.0;
    rt::Float t0 = v->oldRealY - v->hei / 2.0, b0 = v->oldRealY + v->hei / 2.0;
    for (tool::CRect* w : *localViewportLimits) {
        rt::Float wl = w->cx * CELL, wr = (w->cx + w->wid) * CELL - CELL;
        rt::Float wt = w->cy * CELL, wb = (w->cy + w->hei) * CELL - CELL;
        rt::Float mx = rt::toInt(w->cx + w->wid / 2.0) * CELL, my = rt::toInt(w->cy + w->hei / 2.0) * CELL;
        // A wall stops the view on the side from which the view came in the previous frame.
        if ((t >= wt && t <= wb) || (b >= wt && b <= wb) || (t <= my && my <= b)) {
            if (l0 < wr) {
                if (r0 <= wl && rr >= wl - CELL) r->xMax = std::min(r->xMax, w->cx);
            } else if (l <= wr + CELL) {
                r->xMin = std::max(r->xMin, w->cx + w->wid - 1);
            }
        }
        if ((l >= wl && l <= wr) || (rr >= wl && rr <= wr) || (l <= mx && mx <= rr)) {
            if (t0 < wb) {
                if (b0 <= wt && b >= wt - CELL) r->yMax = std::min(r->yMax, w->cy);
            } else if (t <= wb + CELL) {
                r->yMin = std::max(r->yMin, w->cy + w->hei - 1);
            }
        }
    }
}

}  // namespace pr
