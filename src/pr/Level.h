#pragma once
// One level of the run, a process under the game. So far: its registered entities (the plain
// list, the quad-tree list, the saved list, the lists by entity class and the garbage list of
// destroyed entities) and the fixed step that moves them, the
// background darkener (an optional veil between the back walls and the play area), what its
// scenery display reads of it (map, lit layers, sprite library, camera area, kind of level), and
// how the player's options reach them while the level runs.
#include <optional>

#include "binser/Serializable.h"
#include "libs/Process.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Map.h"

#include "ParameteredAffect.h"
#include "rt/String.h"

class Critter;
class Entity;
class FlashLight;
class Viewport;
class Splatter;
class Fx;
class Power;
namespace g2d {
class Bitmap;
}
namespace level {
class LevelAudio;
class LevelDisp;
class LevelMap;
}  // namespace level
namespace tool {
class CPoint;
class CRect;
class InventItem;
class Team;
}  // namespace tool
namespace binser {
class ClassInfo;
}
namespace libs::gfx::slib {
class HSpriteBatch;
class SpriteLib;
}
namespace tool {
class EntityLight;
}
namespace ui {
class Process;
}
namespace light {
class LightedLayers;
}

namespace en {
class Mob;
}
namespace gcore::snd::effect {
class ReverbPreset;
}

namespace tool {
class LevelAreaAffect;
class Team;
}  // namespace tool
namespace tool::quadTree {
class QuadTree;
}

namespace tool::signals {
class LevelSignals;
}

namespace pr {

class Level : public libs::Process, public binser::Serializable {
    VV_SERIALIZABLE
public:
    // Most circular collisions between entities resolved in one fixed step.
    static constexpr rt::Int cirColBufferMaxCount = 1024;

    template <class V>
    void visitFields(V& v);

    // -- life cycle --
    static Level* create(libs::Process* parent = nullptr) { return (new Level())->construct(parent); }

    // The level's sounds pause and resume with it.
    void pause() override;
    void resume() override;

    // -- entities --
    // Files a new entity in the lists; refuses one that already has a level ("Entity already
    // registered"). Called by Entity::set_level before the entity's level is set.
    void registerEntity(Entity* e);
    // Takes an entity of this level out of the lists ("Entity not registered on this level"
    // otherwise). Called by Entity::set_level while the entity's level is still this one.
    void unregisterEntity(Entity* e);
    // Disposes of the destroyed entities, then unregisters each.
    void runEntitiesGC();
    // A one-tick status on a cell: refreshes the cell's area of effect with the status, or lets
    // electricity and frozen water run along the water from a water cell; nothing elsewhere
    // (never a new area on a dry empty cell).
    void addTickAreaAffectS(rt::Int cx, rt::Int cy, ParameteredAffect a, rt::Float aDurationS, rt::Float aValue);
    // One fixed step (1/30 s) of the simulation: every entity not destroyed whose canUpdate()
    // holds moves once, then every quad-tree entity in view. The frame update runs it as many
    // times as its accumulator holds.
    void fixedStep();

    // -- options --
    // Re-applies the player's options: the scenery display first, then the background
    // darkener, then every entity that is set up and not destroyed.
    void onApplyOptions();
    // Shows the darkener exactly when the options ask for it with an alpha above 0, in the
    // options' colour and alpha.
    void updateBgDarkenerVisibility();

    rt::Array<Entity*>* entities = new rt::Array<Entity*>();  // registered, not in the quad tree
    rt::Array<Entity*>* qTreeEntities = new rt::Array<Entity*>();   // registered, in the quad tree
    rt::Array<Entity*>* savedEntities = new rt::Array<Entity*>();   // shouldSave() at registration
    rt::Array<Entity*>* entitiesGC = new rt::Array<Entity*>();      // destroyed, not yet disposed
    // Entity class id to the level's entities of that class. Only the indexed classes have a
    // list; Entity's holds every registered entity.
    rt::Map<rt::Int, rt::Array<Entity*>*>* entitiesByClass = new rt::Map<rt::Int, rt::Array<Entity*>*>();
    rt::Float accu = 0;  // fixed-step accumulator, frame units of 1/60 s
    g2d::Bitmap* bgDarkener = nullptr;
    rt::Array<FlashLight*>* flashLights = nullptr;  // the pool of flashes, made when the level starts
    rt::Array<Splatter*>* splatters = new rt::Array<Splatter*>();  // blood decals, run by the fixed step
    rt::Map<rt::Int, Splatter*>* splatterGrid = new rt::Map<rt::Int, Splatter*>();  // one decal per slot
    libs::gfx::slib::HSpriteBatch* sbSplatters = nullptr;  // draws every decal
    level::LevelMap* map = nullptr;
    Fx* fx = nullptr;                                // the level's effects process, once made
    light::LightedLayers* scroller = nullptr;       // the lit layers everything of the level draws in
    libs::gfx::slib::SpriteLib* slib = nullptr;      // the level's own atlas
    Viewport* viewport = nullptr;                    // the camera, a child process made with the level
    level::LevelAudio* lAudio = nullptr;             // the sound scene, once made
    level::LevelDisp* lDisp = nullptr;               // the scenery display, once made
    bool isSubLevel = false;                         // entered through a door of another level
    bool isSecret = false;

    // -- the frame --
    // Per-frame hooks of the entities and critters, the simulation in fixed steps of two frame
    // units (1/30 s) however many the frame holds, then areas of effect, powers and flash lights,
    // and the camera's limits from the camera walls.
    void update() override;
    // The lit layers placed under the camera, the entities' late hooks, the disposal of destroyed
    // entities and powers, entity lights, and the background darkener kept over the view.
    void postUpdate() override;
    void onDispose() override;
    // Queues a cell for a platform reparse; without one, asks for a full reparse.
    void needReparsePlatforms(tool::CPoint* point = nullptr);
    // Runs the pending reparse: the queued cells, or every platform of the map.
    void reparsePlatforms();
    // Freezes the entities (those of the classes in `only`, or all but those in `except`) for
    // durationS seconds, or until unfrozen elsewhere when absent or 0; with stopAnims their
    // sprites' animations hold too.
    void freezeEntities(std::optional<rt::Float> durationS = std::nullopt,
                        rt::Array<const binser::ClassInfo*>* only = nullptr,
                        rt::Array<const binser::ClassInfo*>* except = nullptr, bool stopAnims = false);
    // The view's limits from the camera walls, written to the map for the camera to read.
    void updateViewportLimits();

    // Cells waiting for a platform reparse; null asks for a full one.
    rt::Array<tool::CPoint*>* reparsePlatformPointsNeeded = new rt::Array<tool::CPoint*>();
    rt::Array<tool::CRect*>* localViewportLimits = new rt::Array<tool::CRect*>();  // camera walls, cells
    bool needMapFow = false;  // set by the first late update

    // -- added for attack --
    // -- powers: the timed effects running in this level, in creation order --
    // Once a frame: preUpdate, then the fixed steps, of every power not destroyed.
    void updatePowers();
    // In the late update: postUpdate of every live power, then the destroyed ones are disposed
    // and dropped from the list.
    void postUpdatePowers();
    // After loading: every power re-arms its timers.
    void onReloadPowers();
    void registerPower(Power* power);
    // While the list is being walked the removal waits until the walk ends (a power that moves
    // with the hero may be moved from inside another power's update); the power gets no more
    // updates here meanwhile.
    void unregisterPower(Power* power);
    // The powers of class P owned by `owner` and, when `item` is given, made by it, in list
    // order; `out` is refilled and returned.
    template <class P>
    rt::Array<P*>* getRunningPowers(Entity* owner, tool::InventItem* item, rt::Array<P*>* out) {
        out->clear();
        for (rt::Int i = 0; i < powers->length(); i++) {
            P* p = dynamic_cast<P*>((*powers)[i]);
            if (p && p->owner == owner && (!item || p->item == item)) out->push(p);
        }
        return out;
    }
    rt::Array<Power*>* powers = new rt::Array<Power*>();  // saved with the level as "powers"
    bool powersLocked = false;  // true while the list is walked
    // (teamHero and teamMob, which hits compare an entity's team with, are declared with the
    // level's teams below.)
    rt::Array<Power*>* powersPendingUnregister = new rt::Array<Power*>();  // moves waiting for the walk's end
    // -- end of additions for attack --

    // -- added for helpers --
    // -- teams, the quad tree of breakables, the area affects of cells --
    // The three teams, created in this order, each with the teams it opposes (the prop team
    // opposes itself too). Called once when the level is built.
    void initTeams();
    // After loading: each team drops members the level no longer holds and rebuilds its
    // opponents' candidate lists.
    void onReloadTeams();
    // The tree over the map's cells (a square of the larger side), capacity 4, splitting down to
    // one cell. Called once the map exists.
    void initQuadTree();
    // The breakables near the camera, a fresh list each frame.
    rt::Array<Entity*>* queryQuadElements(rt::Int x, rt::Int y, rt::Int w, rt::Int h);
    // The pool of area affects, all inactive. Called once when the level is built.
    void initAreaAffects();
    // Places a status effect on a cell: combines with the cell's active effect, else takes the
    // first free object of the pool; nothing on a refused cell or when the pool is used up.
    void addAreaAffectS(rt::Int cx, rt::Int cy, rt::Float durationS, ParameteredAffect affect, rt::Float aDurationS,
                        rt::Float aValue, rt::Array<rt::String>* affixes);
    // Rebuilds the cell lookup from the active pool objects (after loading).
    void initFastAoeAccess();
    // Counts every active area affect down by tmod; an ended one leaves the lookup.
    void updateAreaAffects(rt::Float tmod);

    static constexpr rt::Int AREA_AFFECT_POOL = 512;
    tool::Team* teamHero = nullptr;
    tool::Team* teamMob = nullptr;
    tool::Team* teamProp = nullptr;
    tool::quadTree::QuadTree* qTree = nullptr;
    rt::Array<Entity*>* listCurrentQuadElements = new rt::Array<Entity*>();
    rt::Array<tool::LevelAreaAffect*>* areaAffects = nullptr;  // the pool, made with the level
    // The active area of effect of each map cell, at cx + cy * map.wid; made for the map by
    // initFastAoeAccess.
    rt::Array<tool::LevelAreaAffect*>* fastAoeAccess = nullptr;
    // -- end of additions for helpers --

    // -- added for skill --
    tool::signals::LevelSignals* levelSignals = nullptr;  // made by construct; not saved
    // -- end of additions for skill --

    // -- added for entpres --
    libs::gfx::slib::HSpriteBatch* sbUi = nullptr;      // the level's interface batch (icons, life bars)
    rt::Array<tool::EntityLight*>* entityLights = new rt::Array<tool::EntityLight*>();  // updated once a frame
    rt::Array<ui::Process*>* uiProcesses = new rt::Array<ui::Process*>();  // screens living in the level
    bool isBlur = false;  // the level is blurred behind a screen: its new screens blur too
    // -- end of additions for entpres --

    // -- added for critters --
    // The level's frame drives its ambient critters: each frame `preUpdate` of the awake ones
    // (before the fixed steps), in each fixed step the awake ones step and the others test
    // whether to wake, and after the frame `postUpdate` of the awake ones. A critter may leave
    // the list while it is driven (a rat with no ground under it); the walk goes on with the
    // next one.
    void preUpdateCritters();
    void fixedUpdateCritters();
    void postUpdateCritters();
    // With the level: every critter is disposed of, always the first of the list.
    void disposeCritters();
    rt::Array<Critter*>* critters = new rt::Array<Critter*>();
    libs::gfx::slib::HSpriteBatch* sbCritters = nullptr;  // draws every critter
    // -- end of additions for critters --

    // -- added for touches --
    // -- touches and pushes between entities; cells' areas of effect; music, reverb, minimap --
    // The result of the pair of entities last examined by resolveCircularCollisions.
    struct CollisionData {
        bool hasCollision = false;
        double combinedSquareDistance = 0;  // square pixels
        double combinedRadius = 0;          // pixels
        double distX = 0;
        double distY = 0;
    };
    // First thing in each fixed step: every pair of candidates (live, touch-checking, updatable
    // entities, then the quad-tree ones in view) whose layers meet and whose bodies overlap is
    // told of the touch; two circles then push the later one sideways out of the earlier one.
    void resolveCircularCollisions();
    // Appends the candidates of `list` to the buffer; beyond its capacity, a warning and the
    // rest of the list is left out.
    void fillCircularCollisionEntitiesBuffer(rt::Array<Entity*>* list);
    // The key a pushed entity carries for 0.1 s on its own cooldowns: pushed by `pusher`.
    static rt::Int pushedByKey(const Entity* pusher);
    rt::Array<Entity*>* cirColEntitiesBuffer = nullptr;  // made once, reused every step
    rt::Int currentCirColEntitiesCount = 0;
    CollisionData currentCollisionData;

    // The active area of effect of a map cell; null outside the map or on a free cell.
    tool::LevelAreaAffect* getAreaAffectAt(rt::Int cx, rt::Int cy);
    // Files (or with null, clears) the cell's active area of effect; ignored outside the map.
    void setAreaAffectAt(rt::Int cx, rt::Int cy, tool::LevelAreaAffect* a);
    // The flash light of a burning cell; the kind's sprites join with the effects catalogue.
    void drawAreaAffect(tool::LevelAreaAffect* a);
    // addTickAreaAffectS on the cells of a line between two points in level pixels, the cells
    // above and below each included.
    void addTickLineAreaAffectS(rt::Float x1, rt::Float y1, rt::Float x2, rt::Float y2, ParameteredAffect a,
                                rt::Float aDurationS, rt::Float aValue);

    // Starts the level's music unless its loop already plays, then calls onMusicInitialized.
    void playMusic();
    // The biome's reverb (none switches it off), mixed by its reverbMix (0.5 when none).
    void loadReverb();
    // Preset `kind` of the standard reverb list (0 the generic one), null outside 0..112.
    static const gcore::snd::effect::ReverbPreset* getReverbPreset(rt::Int kind);
    rt::Fn<void()> onMusicInitialized = [] {};
    en::Mob* boss = nullptr;  // the level's boss, when it has one
    bool musicStarted = false;  // playMusic ran at the first activation
    // -- end of additions for touches --

protected:
    Level* construct(libs::Process* parent);
};

}  // namespace pr
