#pragma once
// One level of the run, a process under the game. So far: its registered entities (the plain
// list, the quad-tree list, the saved list, the lists by entity class and the garbage list of
// destroyed entities) and the fixed step that moves them, the
// background darkener (an optional veil between the back walls and the play area), what its
// scenery display reads of it (map, lit layers, sprite library, camera area, kind of level), and
// how the player's options reach them while the level runs.
#include "binser/Serializable.h"
#include "libs/Process.h"
#include "rt/Array.h"
#include "rt/Map.h"

#include "ParameteredAffect.h"
#include "rt/String.h"

class Entity;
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
class InventItem;
class Team;
}  // namespace tool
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
    template <class V>
    void visitFields(V& v);

    // What the scenery reads of the camera: the centre of the view and its size, in level
    // pixels, and the native stage size the parallax layers project onto. The camera writes it.
    class ViewArea : public rt::Object {
    public:
        rt::Float x = 0;
        rt::Float y = 0;
        rt::Int wid = 0;
        rt::Int hei = 0;
        rt::Int nativeWid = 683;
        rt::Int nativeHei = 384;
    };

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
    level::LevelMap* map = nullptr;
    Fx* fx = nullptr;                                // the level's effects process, once made
    light::LightedLayers* scroller = nullptr;       // the lit layers everything of the level draws in
    libs::gfx::slib::SpriteLib* slib = nullptr;      // the level's own atlas
    ViewArea* viewport = new ViewArea();
    level::LevelAudio* lAudio = nullptr;             // the sound scene, once made
    level::LevelDisp* lDisp = nullptr;               // the scenery display, once made
    bool isSubLevel = false;                         // entered through a door of another level
    bool isSecret = false;

    // -- added for attack --
    // -- powers: the timed effects running in this level, in creation order --
    // The level's frame: its powers run (the rest of the level's frame comes with the level
    // process).
    void update() override;
    void postUpdate() override;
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
    rt::Map<rt::Int, tool::LevelAreaAffect*>* fastAoeAccess = new rt::Map<rt::Int, tool::LevelAreaAffect*>();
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

    // -- added for hero --
    rt::Int lastHeroCX = 0;  // the hero's cell when it last left the level
    rt::Int lastHeroCY = 0;
    // -- end of additions for hero --

protected:
    Level* construct(libs::Process* parent);
};

}  // namespace pr
