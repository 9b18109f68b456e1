#pragma once
// The state of one run that outlives its levels: seed, current main level, counters, money,
// infection, the hero's items, blueprints, cells, healing charges, life and tiers, where the bank
// stands, the game time spent per level and free-form run flags. The profile's newGame makes it;
// the running game keeps it as `data`. At each main-level load the save container keeps a
// detached copy of it, with a copy of the profile in `sUser`, in the profile's `mainGameData`:
// the run restarts from that copy, at the start of its main level, when the running game itself
// cannot be restored.
#include "binser/Serializable.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "tool/Inventory.h"
#include "tool/TierDistribution.h"

class CustomGameData;
class User;
namespace pr {
class Game;
}

namespace tool {

class GameData : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    // The run's game time when a level was last left. Saved as an anonymous record.
    class LevelTime : public rt::Object {
    public:
        LevelTime() = default;
        LevelTime(const rt::String& id, rt::Float t) : id(id), t(t) {}
        template <class V>
        void visitFields(V& v) {
            v(u"id", id);
            v(u"t", t);
        }
        rt::String id;  // `level` row id
        rt::Float t = 0;  // seconds of game time
    };

    // -- life cycle --
    GameData() = default;  // blank, as loading makes it: declared initial values only
    // The data of a new run of `user` from the start level `level` (a `level` row): a custom
    // run loads and checks the slot's custom settings, which may fix the seed and the starting
    // money; the run starts with the profile's starting items and permanent items.
    static GameData* create(User* user, rt::Int seed, rt::DynRecord* level, bool isCustom);
    // After loading: the inventory, then the profile copy.
    void onReload();

    // -- counters --
    // The next permanent item id.
    rt::Int getNextItemPermanentId() { return itemPermaId++; }
    // Keeps the run's game time for the level being left (one entry per level).
    void saveLevelGameTime(const rt::String& levelId);
    // At each main-level load: `levelId` becomes the main level and the game's hero's state is
    // copied in (a copy of its blueprints, a clone of its inventory, cells, life, maximum life,
    // the three tiers and the curse counter). Without a hero only the main level changes; a hero
    // without an inventory leaves the run's one as it is.
    void sync(pr::Game* game, const rt::String& levelId);

    template <class V>
    void visitFields(V& v);

    rt::Int gameSeed = 0;
    rt::String mainLevel;     // `level` row id of the current main level
    rt::Int uniq = 0;         // run-unique numbers handed out so far
    rt::Int curRunId = 0;     // the profile's run count when the run started
    rt::Int itemPermaId = 0;  // the next item permanent id
    TierDistribution* tierDistribution = new TierDistribution();
    bool stopGameTime = false;  // while set the game time does not run
    rt::Float gameTimeS = 0;    // game time of the run, seconds
    rt::Array<LevelTime*>* gameTimePerLevel = new rt::Array<LevelTime*>();
    rt::Int money = 0;
    rt::Float heroInfection = 0;
    rt::Int infectionTier = 0;
    rt::Float legendaryMobBonus = 0;
    rt::Float legendaryAltarBonus = 0;
    rt::Int trapHitCount = 0;
    rt::Int killCount = 0;
    rt::Int maxKillCount = 0;
    rt::Int corruptedHealingKillCount = 0;
    bool _twitchMode = false;
    bool isCustom = false;
    CustomGameData* cgData = nullptr;  // the run's custom-game settings; null outside custom games
    // The run's copy of the hero's inventory, taken at each main-level load.
    Inventory* inventory = new Inventory();
    rt::Array<rt::String>* blueprints = new rt::Array<rt::String>();  // picked up in the run
    rt::Int deziz = 0;     // cells carried
    rt::Int healings = 0;  // healing-flask charges
    rt::Int life = 1;
    rt::Int maxLife = 1;
    rt::Int tacticTier = 1;
    rt::Int brutalityTier = 1;
    rt::Int survivalTier = 1;
    rt::Int curseCounter = 0;
    rt::Int debt = 0;
    bool hasBankAppeared = false;
    rt::String bankEntranceLevel;  // level where the bank's entrance appeared; null when none
    rt::String bankReplacedLevel;  // level whose place the bank took; null when none
    rt::Int continueCount = 0;
    rt::Int perkResetCount = 0;
    rt::Map<rt::String, rt::Int>* gameFlags = new rt::Map<rt::String, rt::Int>();  // named run flags

    // Not saved: the detached copy of the profile that belongs with this copy of the run data.
    User* sUser = nullptr;
};

}  // namespace tool
