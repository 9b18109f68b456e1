#pragma once
// A status effect lying on one cell of the level (fire, poison, oil, wet floor, electrified or
// frozen water). The level owns a fixed pool of these and a lookup from a cell to its active one;
// a new effect on an occupied cell combines with it by a small rule table (fire ignites oil,
// electricity and ice run through wet cells and through water), and an entity standing in the
// cell receives its status at a limited rate. The level counts the time down and draws it.
#include "ParameteredAffect.h"
#include "binser/Serializable.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

#include <optional>

class Entity;
namespace pr {
class Level;
}

namespace tool {

class LevelAreaAffect : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    static LevelAreaAffect* create(pr::Level* level);
    // The cell's id among every cell a map may have; its low 22 bits key the level's per-cell
    // cooldowns.
    static rt::Int cellKey(rt::Int cx, rt::Int cy) { return (cx + 1024) + (cy + 1024) * 2048; }

    bool isActive() const { return frames > 0; }
    // (Re)starts the object on a cell.
    void init(rt::Int cx, rt::Int cy, rt::Float durationS, ParameteredAffect affect, rt::Float aDurationS, rt::Float aValue,
              rt::Array<rt::String>* affixes);
    // A duration of 0 or less frees the slot and takes it out of the level's lookup.
    void setDurationS(rt::Float seconds);
    // Takes the slot out of the level's lookup when it is the cell's entry there.
    void unlist();
    // Combines a new effect with the one on the cell; most pairs leave the current one alone.
    void applyAnotherAffect(rt::Float durationS, ParameteredAffect affect, rt::Float aDurationS, rt::Float aValue,
                            rt::Array<rt::String>* affixes);
    void spreadAffectThroughWater(ParameteredAffect affect, rt::Float minS, rt::Float maxS, rt::Float aDurationS,
                                  rt::Float aValue, rt::Array<rt::String>* affixes);
    // Gives the cell's status to an entity standing in it, at most once per repeat delay.
    void applyTo(Entity* e);
    void applyToInternal(Entity* e);
    void dispose();

    // -- placement rules --
    static bool isValidPosFor(pr::Level* level, ParameteredAffect affect, rt::Int cx, rt::Int cy);
    // Spreads an effect along the run of water of a row, less likely with distance (never 16
    // cells or more away).
    static void waterPropagation(pr::Level* level, ParameteredAffect affect, rt::Int cx, rt::Int cy, rt::Float minS,
                                 rt::Float maxS, rt::Float aDurationS, rt::Float aValue);
    static void electricityWaterPropagation(pr::Level* level, rt::Int cx, rt::Int cy, rt::Float aDurationS, rt::Float aValue);
    static void iceWaterPropagation(pr::Level* level, rt::Int cx, rt::Int cy, rt::Float aDurationS, rt::Float aValue);
    static bool isWater(pr::Level* level, rt::Int cx, rt::Int cy);
    static bool isWaterSurface(pr::Level* level, rt::Int cx, rt::Int cy);

    pr::Level* level = nullptr;
    rt::Int cx = 0;
    rt::Int cy = 0;
    rt::Float frames = 0;  // remaining duration; active while above 0
    rt::Float initDurationF = 0;
    std::optional<ParameteredAffect> prevAffect;  // what the cell held before a combination
    ParameteredAffect a{};
    rt::Float aDurationS = 0;  // seconds of the status given to entities
    rt::Float aValue = 0;      // its strength
    rt::Array<rt::String>* affixes = nullptr;
};

}  // namespace tool
