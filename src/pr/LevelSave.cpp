// The level in a saved run: its saved fields, the checks on what a save brings back and the
// reload steps that rebuild everything a save does not keep.
#include "Entity.h"
#include "Lang.h"
#include "LaunchMode.h"
#include "LootType.h"
#include "Main.h"
#include "Power.h"
#include "Viewport.h"
#include "binser/ClassInfo.h"
#include "binser/SavedClass.h"
#include "en/Mob.h"
#include "en/Hero.h"
#include "libs/data/GetText.h"
#include "level/LevelMap.h"
#include "level/Marker.h"
#include "level/Room.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "rt/Bytes.h"
#include "rt/Error.h"
#include "tool/CRect.h"
#include "tool/LevelAreaAffect.h"
#include "tool/Team.h"
#include "tool/signals/LevelSignals.h"

namespace pr {

namespace {

[[noreturn]] void refuseMap(const rt::String& why) { throw rt::Error(u"Invalid saved level map: " + why); }

rt::String num(rt::Int v) { return rt::String::ofInt(v); }

}  // namespace

void Level::unserializeInit() {
    nbTeleportOpened = 0;
    needMapFow = false;
    localViewportLimits = new rt::Array<tool::CRect*>();
    isSubLevel = false;
    isBlur = false;
    listCurrentQuadElements = new rt::Array<Entity*>();
    currentCirColEntitiesCount = 0;
    currentCollisionData = CollisionData{};
}

bool Level::prepareSave() {
    for (Entity* e : *savedEntities)
        if (!e->prepareSave()) return false;
    // With the mini-map (it comes with the HUD), a level that is not paused refreshes mapFow here
    // when needMapFow is set: the PNG of the mini-map's fog-of-war pixels.
    return true;
}

void Level::checkLoadedMap(level::LevelMap* m) {
    if (!m) refuseMap(u"no map");
    if (m->wid <= 0 || m->hei <= 0 || m->wid > MAX_MAP_SIDE || m->hei > MAX_MAP_SIDE)
        refuseMap(u"size " + num(m->wid) + u" x " + num(m->hei));
    rt::Int cells = m->wid * m->hei;
    if (!m->collisions || m->collisions->length() != cells) refuseMap(u"collisions do not cover the map");
    if (!m->groundYr || m->groundYr->length() != cells) refuseMap(u"groundYr does not cover the map");
    if (!m->rooms) refuseMap(u"no room list");
    for (rt::Int i = 0; i < m->rooms->length(); i++) {
        level::Room* r = (*m->rooms)[i];
        if (!r) refuseMap(u"room " + num(i) + u" missing");
        if (r->id != i) refuseMap(u"room " + num(i) + u" has id " + num(r->id));
        if (r->wid <= 0 || r->hei <= 0 || r->x < 0 || r->y < 0 || r->wid > m->wid - r->x || r->hei > m->hei - r->y)
            refuseMap(u"room " + num(i) + u" lies outside the map");
        if (!r->markers) continue;
        for (level::Marker* mk : *r->markers)
            if (!mk || mk->width < 1 || mk->height < 1) refuseMap(u"a marker of room " + num(i) + u" has no size");
    }
}

void Level::initReload() {
    // Nothing of the level is rebuilt on a map that would take its per-cell tables out of bounds.
    checkLoadedMap(map);
    entities = new rt::Array<Entity*>();
    qTreeEntities = new rt::Array<Entity*>();
    for (Entity* e : *savedEntities) (e->isInQuadTree() ? qTreeEntities : entities)->push(e);
}

void Level::preDeserialize() {
    // Every level has its entity lists before any of them is rebuilt: nothing more to prepare.
}

void Level::onReload() {
    // What construction builds and a save does not keep. The level's display, lit layers, sound
    // scene and flash lights join this step with the level's own initialisation.
    // The process's own state (children, timers, hooks); it joins its game below.
    libs::Process::construct(nullptr);
    map->init();
    initEntitiesByClass();
    // Both lists: a quad-tree entity must stay reachable through its class (Entity's list too).
    for (Entity* e : *entities) fileByClass(e);
    for (Entity* e : *qTreeEntities) fileByClass(e);
    if (!levelSignals) levelSignals = new tool::signals::LevelSignals();
    initQuadTree();  // before the entities come back: quad-tree entities insert themselves
    // The challenge manager of a secret level and the ancient-temple manager are re-attached
    // here once their classes exist (they are not saved until then).
    initFastAoeAccess();
    if (game) game->addChild(this);
    onReloadTeams();
    if (viewport) viewport->onReload();
    for (rt::Int i = 0; i < entities->length(); i++) (*entities)[i]->onReload();
    for (rt::Int i = 0; i < qTreeEntities->length(); i++) (*qTreeEntities)[i]->onReload();
    onReloadPowers();
    // An activated level builds its render here (and the lore managers come back) once the
    // level's render set-up and the lore rooms exist.
    // Hidden until the game resumes it: paused, and every entity off screen and out of the game.
    if (!paused) pause();
    for (Entity* e : *entities) {
        e->isOnScreen = false;
        e->isOutOfGame = true;
    }
}

void Level::postDeserialize() {
    for (rt::Int i = 0; i < entities->length(); i++) (*entities)[i]->postDeserialize();
    for (rt::Int i = 0; i < qTreeEntities->length(); i++) (*qTreeEntities)[i]->postDeserialize();
}

void Level::onLevelAssetsReloaded() {
    if (Main::ME) Main::ME->writeSave();
}

void Level::quitBossRush(bool flag) {
    if (!Main::ME) rt::throwNull(u"Leaving a boss rush needs the root process");
    Main::ME->writeSave();
    Main::ME->launchGame(LaunchMode::of(LaunchMode::Kind::LoadSave));
    Main::ME->onNextLoad = [flag](Game* g) {
        if (g && g->curLevel) g->curLevel->afterBossRushEnd(flag);
    };
}

void Level::afterBossRushEnd(bool flag) {
    en::Hero* hero = game ? game->hero : nullptr;
    // A level that never held a challenge guy leaves the hero where the save put it.
    static const rt::Int guyClass = binser::ClassInfo::nameId(u"en.inter.npc.ChallengeGuy");
    rt::Array<Entity*>* guys = entitiesByClass->get(guyClass);
    if (!flag && hero && guys && !guys->isEmpty()) {
        Entity* guy = (*guys)[0];
        hero->setPosPixel((guy->cx + guy->xr) * level::LevelMap::GRID - 96,
                          (hero->cy + hero->yr) * level::LevelMap::GRID - 1);
        if (viewport) viewport->jumpToTarget();
        hero->lookAt(guy);
    }
    // The unlock cinematic of a new-game mode of the boss rush starts here once cinematics exist.
}

void Level::afterBossRuneReload() {
    en::Hero* hero = game ? game->hero : nullptr;
    if (!hero) return;
    if (viewport) {
        viewport->track(hero, true);
        viewport->shakeS(0, 1, 2);
    }
    rt::String id = rt::String::fromUnits(BOSS_RUNE_RETURN_TEXT);
    rt::String text = Lang::t ? rt::String(Lang::t->get(id)) : id;
    // The bubble's shorter cooldown, hidden background and white text follow once speech
    // bubbles exist.
    if (hero->isAlive()) hero->say(text);
}

}  // namespace pr

// The saved fields in saving order. The boss is saved as the monster it is until the boss class
// exists. Not saved yet, as their classes do not exist: the lore managers (after
// nbTeleportOpened), the challenge manager (after mapFow) and the ancient-temple manager (after
// activated); lastHeroCX and lastHeroCY come after `from` with the hero. A save without them still loads when they arrive (missing fields take their
// initial values).
template <class V>
void pr::Level::visitFields(V& v) {
    v(u"map", map);
    v(u"game", game);
    v(u"teamHero", teamHero);
    v(u"teamMob", teamMob);
    v(u"teamProp", teamProp);
    v(u"boss", boss);
    v(u"nbTotalMobs", nbTotalMobs);
    v(u"nbMobsLeft", nbMobsLeft);
    v(u"savedEntities", savedEntities);
    v(u"nbTeleportOpened", nbTeleportOpened);
    v(u"areaAffects", areaAffects);
    v(u"from", from);
    v(u"lastHeroCX", lastHeroCX);
    v(u"lastHeroCY", lastHeroCY);
    v(u"powers", powers);
    v(u"newLoots", newLoots);
    v(u"mapFow", mapFow);
    v(u"isSecret", isSecret);
    v(u"activated", activated);
    v(u"viewport", viewport);
    v(u"localViewportLimits", localViewportLimits);
    v(u"isSubLevel", isSubLevel);
}

VV_CLASS(pr::Level);
