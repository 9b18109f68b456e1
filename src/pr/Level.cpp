#include "pr/Level.h"

#include "Entity.h"
#include "Viewport.h"
#include "pr/LevelAnnotations.h"
#include "Power.h"
#include "Main.h"
#include "Options.h"
#include "g2d/Bitmap.h"
#include "g2d/Tile.h"
#include "level/LevelAudio.h"
#include "level/LevelDisp.h"
#include "rt/Error.h"
#include "level/SpotFlags.h"
#include "level/LevelMap.h"
#include "tool/LevelAreaAffect.h"
#include "binser/ClassInfo.h"
#include "binser/SavedClass.h"
#include "tool/signals/LevelSignals.h"

namespace pr {

Level* Level::construct(libs::Process* parent) {
    Process::construct(parent);
    // One list per indexed entity class; Entity's own list holds every registered entity.
    for (rt::Int id : *LevelAnnotations::entitiesByClassUsed()) entitiesByClass->set(id, new rt::Array<Entity*>());
    viewport = Viewport::create(this);
    initTeams();        // -- added for helpers --
    initAreaAffects();  // -- added for helpers --
    levelSignals = new tool::signals::LevelSignals();  // -- added for skill --
    return this;
}

void Level::pause() {
    Process::pause();
    if (lAudio) lAudio->pause();
}

void Level::resume() {
    Process::resume();
    if (lAudio) lAudio->resume();
    // -- added for touches --
    // The first activation starts the level's music; every one sets its biome's reverb (and
    // rebuilds its minimap, see LevelMusic.cpp).
    if (!musicStarted) {
        musicStarted = true;
        playMusic();
    }
    loadReverb();
}

// -- options --

void Level::onApplyOptions() {
    if (lDisp) lDisp->onApplyOptions();
    updateBgDarkenerVisibility();
    // By index: an entity's hook may register another one.
    for (rt::Int i = 0; i < entities->length(); i++) {
        Entity* e = (*entities)[i];
        if (!e->destroyed && e->initDone) e->onApplyOptions();
    }
}

void Level::updateBgDarkenerVisibility() {
    if (!Main::ME || !Main::ME->options) rt::throwNull(u"The level needs the root process's options");
    Options* o = Main::ME->options;
    bool show = o->backgroundDarkenerShow && o->backgroundDarkenerAlpha > 0;
    if (bgDarkener->visible != show) bgDarkener->set_visible(show);
    if (bgDarkener->visible)
        bgDarkener->tile = g2d::Tile::fromColor(o->backgroundDarkenerColor, 1, 1, o->backgroundDarkenerAlpha)->center();
}

// -- entities --

void Level::registerEntity(Entity* e) {
    if (e->_level) throw rt::Error(u"Entity already registered");
    (e->isInQuadTree() ? qTreeEntities : entities)->push(e);
    if (e->shouldSave()) savedEntities->push(e);
    for (rt::Int id : *e->getEntityCLIDS())
        if (rt::Array<Entity*>* list = entitiesByClass->get(id)) list->push(e);
}

void Level::unregisterEntity(Entity* e) {
    if (e->_level != this) throw rt::Error(u"Entity not registered on this level");
    // A disposed quad-tree entity must leave its list too, or culling would keep reaching it.
    if (!entities->remove(e)) qTreeEntities->remove(e);
    if (e->shouldSave()) savedEntities->remove(e);
    for (rt::Int id : *e->getEntityCLIDS())
        if (rt::Array<Entity*>* list = entitiesByClass->get(id)) list->remove(e);
}

void Level::runEntitiesGC() {
    // Each entity leaves the garbage list before its disposal runs, so an entity whose dispose
    // forgets to take it out cannot hold the loop for ever.
    while (!entitiesGC->isEmpty()) {
        Entity* e = (*entitiesGC)[0];
        entitiesGC->removeAt(0);
        e->dispose();
        if (e->_level == this) unregisterEntity(e);
    }
}

void Level::addTickAreaAffectS(rt::Int cx, rt::Int cy, ParameteredAffect a, rt::Float aDurationS, rt::Float aValue) {
    if (!map || !map->isValid(cx, cy)) return;
    if (tool::LevelAreaAffect* here = getAreaAffectAt(cx, cy)) {
        here->applyAnotherAffect(0, a, aDurationS, aValue, nullptr);
        return;
    }
    level::SpotFlags* sf = map->getSpotFlags(cx, cy);
    if (!sf || !sf->has(level::LevelMap::SPOT_WATER)) return;
    if (a == ParameteredAffect::Electricity)
        tool::LevelAreaAffect::waterPropagation(this, a, cx, map->getGroundY(cx, cy), 2, 6, aDurationS, aValue);
    else if (a == ParameteredAffect::FrozenWater)
        tool::LevelAreaAffect::waterPropagation(this, a, cx, map->getGroundY(cx, cy), 9, 12, aDurationS, aValue);
}

void Level::fixedStep() {
    // Touches and pushes first, so that every entity's step sees this step's pushes.
    resolveCircularCollisions();
    // By index: an entity's step may register another one, which then steps in this pass.
    for (rt::Int i = 0; i < entities->length(); i++) {
        Entity* e = (*entities)[i];
        if (!e->destroyed && e->canUpdate()) e->fixedUpdate();
    }
    // Breakables of the quad tree step only while in view, whatever their own state says.
    for (rt::Int i = 0; i < listCurrentQuadElements->length(); i++) {
        Entity* e = (*listCurrentQuadElements)[i];
        if (!e->destroyed) e->fixedUpdate();
    }
    // The elevators and lore managers join this step with the level process.
}

}  // namespace pr

// -- added for attack --
// -- powers --

namespace {
// Lifts the lock on the level's power list when a walk ends, however it ends, and carries out
// the removals asked for during the walk.
class PowersWalk {
public:
    explicit PowersWalk(pr::Level* level) : level(level), wasLocked(level->powersLocked) { level->powersLocked = true; }
    ~PowersWalk() {
        if (wasLocked) return;
        level->powersLocked = false;
        rt::Array<Power*>* pending = level->powersPendingUnregister;
        while (pending->length() > 0) {
            Power* p = (*pending)[0];
            pending->removeAt(0);
            level->powers->remove(p);
        }
    }
    PowersWalk(const PowersWalk&) = delete;
    PowersWalk& operator=(const PowersWalk&) = delete;

private:
    pr::Level* level;
    bool wasLocked;
};

bool leaving(pr::Level* level, Power* p) { return level->powersPendingUnregister->contains(p); }
}  // namespace

namespace pr {

void Level::updatePowers() {
    PowersWalk walk(this);
    // By index, re-reading the length: a power's update may start another power.
    for (rt::Int i = 0; i < powers->length(); i++) {
        Power* p = (*powers)[i];
        if (p->destroyed || leaving(this, p)) continue;
        p->preUpdate();
        if (!p->destroyed && !leaving(this, p)) p->update();
    }
}

void Level::postUpdatePowers() {
    PowersWalk walk(this);
    for (rt::Int i = 0; i < powers->length(); i++) {
        Power* p = (*powers)[i];
        if (!p->destroyed && !leaving(this, p)) p->postUpdate();
    }
    rt::Int i = 0;
    while (i < powers->length()) {
        Power* p = (*powers)[i];
        if (p->destroyed) {
            p->onDispose();
            powers->removeAt(i);
        } else {
            i++;
        }
    }
}

void Level::onReloadPowers() {
    for (rt::Int i = 0; i < powers->length(); i++) (*powers)[i]->onReload();
}

void Level::registerPower(Power* power) {
    // Moved out during a walk and back before it ended: it never left the list.
    if (powersPendingUnregister->remove(power)) return;
    powers->push(power);
}

void Level::unregisterPower(Power* power) {
    if (powersLocked) {
        if (!powersPendingUnregister->contains(power)) powersPendingUnregister->push(power);
        return;
    }
    powers->remove(power);
}

}  // namespace pr
// -- end of additions for attack --

// The level's own saved fields (its map, entities, powers and the rest) come with the level's
// save work; entities refer to their level through it already.
template <class V>
void pr::Level::visitFields(V&) {}

VV_CLASS(pr::Level);
