#pragma once
// What the profile remembers of one monster kind: how many the player killed, how many of those
// were elites, and how many times one of them killed the hero. One record per kind met, kept in
// the profile's statistics in the order the kinds were first met.
#include "binser/Serializable.h"
#include "rt/Object.h"
#include "rt/String.h"

class MonsterStat : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    // -- life cycle --
    MonsterStat() = default;  // a blank record, as loading makes it
    MonsterStat(const rt::String& id, rt::Int killed, rt::Int killedBy, rt::Int elites)
        : id(id), killed(killed), killedBy(killedBy), elites(elites) {}

    template <class V>
    void visitFields(V& v);

    rt::String id;         // row of the `mob` sheet
    rt::Int killed = 0;    // monsters of this kind the player killed
    rt::Int killedBy = 0;  // times one of them killed the hero
    rt::Int elites = 0;    // elites of this kind the player killed (counted in `killed` too)
};
