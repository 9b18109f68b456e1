#pragma once
// Which circular-collision layers push each other. Every entity sits on one layer (a single bit,
// its `colLayer`); the level pushes two overlapping entities apart when the mask of one's layer
// holds the other's bit. A layer missing from the table meets nothing.
#include "rt/Map.h"
#include "rt/Types.h"

class CollisionLayersData {
public:
    // layer -> mask of the layers it meets; filled once, never changed.
    static rt::Map<rt::Int, rt::Int>* collisionLayers();
    // The mask of a layer, 0 for a layer the table does not know.
    static rt::Int maskOf(rt::Int layer);
};
