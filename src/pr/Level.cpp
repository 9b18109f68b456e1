#include "pr/Level.h"

#include "Entity.h"
#include "Main.h"
#include "Options.h"
#include "g2d/Bitmap.h"
#include "g2d/Tile.h"
#include "level/LevelAudio.h"
#include "level/LevelDisp.h"
#include "rt/Error.h"
#include "binser/ClassInfo.h"
#include "binser/SavedClass.h"

namespace pr {

Level* Level::construct(libs::Process* parent) {
    Process::construct(parent);
    // The full table of indexed entity classes comes with the class-id chains of every entity
    // class; Entity's own list holds every registered entity.
    entitiesByClass->set(binser::ClassInfo::nameId(u"Entity"), new rt::Array<Entity*>());
    return this;
}

void Level::pause() {
    Process::pause();
    if (lAudio) lAudio->pause();
}

void Level::resume() {
    Process::resume();
    if (lAudio) lAudio->resume();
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
    entities->remove(e);
    if (e->shouldSave()) savedEntities->remove(e);
    for (rt::Int id : *e->getEntityCLIDS())
        if (rt::Array<Entity*>* list = entitiesByClass->get(id)) list->remove(e);
}

void Level::runEntitiesGC() {
    while (!entitiesGC->isEmpty()) {
        Entity* e = (*entitiesGC)[0];
        e->dispose();
        unregisterEntity(e);
    }
}

void Level::fixedStep() {
    // By index: an entity's step may register another one, which then steps in this pass.
    for (rt::Int i = 0; i < entities->length(); i++) {
        Entity* e = (*entities)[i];
        if (!e->destroyed && e->canUpdate()) e->fixedUpdate();
    }
}

}  // namespace pr

// The level's own saved fields (its map, entities, powers and the rest) come with the level's
// save work; entities refer to their level through it already.
template <class V>
void pr::Level::visitFields(V&) {}

VV_CLASS(pr::Level);
