#pragma once
// A one-dimensional random density map: weighted sine layers with random phases, normalised to
// 0 .. 1, and the threshold that leaves a wanted fraction of the cells at or above it. The
// threshold search is quadratic in the number of cells: keep maps small.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs {

class RandMap : public rt::Object {
public:
    // -- life cycle --
    // freqs are in periods over the whole map, one per layer, each with its weight; rnd answers
    // [0, 1) (the general random source without one). Computes the map at once.
    RandMap(rt::Int size, rt::Array<rt::Float>* freqs, rt::Array<rt::Float>* weights,
            rt::Fn<rt::Float()> rnd = nullptr);
    // Recomputes the map with new random phases.
    void shuffle();

    // -- queries --
    // The value at or above which about `ratio` of the cells lie; 1 when none qualifies.
    rt::Float getDensityThreshold(rt::Float ratio);
    // Orders two cells by decreasing value: -1, 1, or 0 when equal.
    rt::Int sortIndices(rt::Int a, rt::Int b);

    rt::Array<rt::Float>* data = nullptr;                   // one value per cell, 0 .. 1
    rt::Array<rt::Float>* freqs = nullptr;                  // of each layer
    rt::Array<rt::Float>* weights = nullptr;                // of each layer
    rt::Array<rt::Array<rt::Float>*>* noises = nullptr;     // per layer, one value per cell
    rt::Fn<rt::Float()> rnd;                                // source of the phases
};

}  // namespace libs
