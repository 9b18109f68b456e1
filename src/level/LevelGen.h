#pragma once
// Turns a level row and a seed into the finished level maps of one main level: the level's
// recipe builds a room graph, the map generator tries GENMAP_TRY layouts of it, the best valid
// one is built into one level map per map of the layout, and background doors are linked across
// maps. A seed whose layouts all fail is replaced by a fresh one (which becomes the run's seed);
// after 99 replacements generation gives up with a SeedErrorException.
//
// One seeded generator, started at |seed| + 131, serves the graph, every layout attempt and the
// map building, in that order: one seed gives one level, bit for bit.
//
// The monster passes run by the monster generator once the maps exist; until that generator is
// part of the game, the session places no monsters after generate().
#include "level/GenContext.h"
#include "level/LevelMap.h"
#include "level/RoomNode.h"
#include "level/gen/MapResult.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace libs {
class Rand;
}

namespace level {

namespace gen {
class MapBuilder;
class TemplateCatalog;
}  // namespace gen

// A level whose layouts failed for 100 seeds in a row: the message, the placement errors of
// every room over the failed attempts of the last seed, and its room graph.
class SeedErrorException : public rt::Object {
public:
    SeedErrorException(const rt::String& text, rt::Map<rt::String, rt::Int>* roomErrors, RoomNode* root)
        : text(text), roomErrors(roomErrors), root(root) {}
    // The message, the room errors and the graph in Graphviz form, failing rooms in red.
    rt::String toString() const;

    rt::String text;
    rt::Map<rt::String, rt::Int>* roomErrors = nullptr;
    RoomNode* root = nullptr;
};

class LevelGen : public rt::Object {
public:
    static constexpr rt::Int GENMAP_TRY = 5;  // layout attempts per seed

    // -- life cycle --
    // ltick keeps the loading screen alive between steps. Loads the game database when the room
    // sheet is not there yet.
    explicit LevelGen(gen::TemplateCatalog* catalog, rt::Fn<void()> ltick = nullptr);

    // -- generation --
    // The maps of the best layout, in map order. Throws rt::Error of kind Value with a
    // SeedErrorException payload when 100 seeds in a row failed.
    rt::Array<LevelMap*>* generate(GenContext* user, rt::Int seed, rt::DynRecord* levelRow, bool resetTries = true);
    // The recipe's graph, numbered breadth first, children ordered most constrained first.
    RoomNode* generateGraph(GenContext* user, rt::DynRecord* levelRow, libs::Rand* rng);
    gen::LayoutAttempt* generateMaps(rt::DynRecord* levelRow, RoomNode* root, libs::Rand* rng);
    void generateMap(rt::DynRecord* levelRow, RoomNode* root, libs::Rand* rng, gen::LayoutAttempt* attempt);
    rt::Array<LevelMap*>* buildData(GenContext* user, rt::DynRecord* levelRow, rt::Int seed,
                                    gen::LayoutAttempt* attempt, libs::Rand* rng);
    LevelMap* buildLevelMap(GenContext* user, rt::DynRecord* levelRow, rt::Int seed, gen::MapResult* mapResult,
                            libs::Rand* rng);

    rt::Fn<void()> ltick;
    rt::Int countTryWithDifferentSeed = 0;
    gen::TemplateCatalog* catalog = nullptr;

protected:
    // The map builder of a level id.
    virtual gen::MapBuilder* createMapBuilder(const rt::String& levelId, GenContext* user, rt::DynRecord* levelRow,
                                              rt::Int seed, gen::MapResult* mapResult, libs::Rand* rng);
};

}  // namespace level
