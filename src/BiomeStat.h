#pragma once
// How many times the player arrived in one main level. One record per level reached, kept in the
// profile's statistics in the order of first arrival.
#include "binser/Serializable.h"
#include "rt/Object.h"
#include "rt/String.h"

class BiomeStat : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    // -- life cycle --
    BiomeStat() = default;  // a blank record, as loading makes it
    BiomeStat(const rt::String& id, rt::Int reached) : id(id), reached(reached) {}

    template <class V>
    void visitFields(V& v);

    rt::String id;        // row of the `level` sheet
    rt::Int reached = 0;  // arrivals in that level
};
