#pragma once
// A lightweight element of a sprite batch: a tile at a position with a colour, and with a scale
// and rotation when its batch uses them. Elements are plain records outside the scene tree,
// linked in their batch's list; particles derive from them.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d {

class SpriteBatch;
class Tile;

class BatchElement : public rt::Object {
public:
    explicit BatchElement(Tile* t) : t(t) {}

    // Runs each sync of a batch with hasUpdate, with the frame's seconds; false drops the element.
    virtual bool update(rt::Float et);
    // Unlinks the element from its batch; nothing when it is in none.
    virtual void remove();

    rt::Float x = 0;  // in the batch's local space
    rt::Float y = 0;
    rt::Float scaleX = 1;  // only with the batch's hasRotationScale
    rt::Float scaleY = 1;
    rt::Float rotation = 0;  // radians, same condition
    rt::Float r = 1;  // vertex colour multipliers
    rt::Float g = 1;
    rt::Float b = 1;
    rt::Float a = 1;
    Tile* t = nullptr;  // must share the batch tile's texture
    bool visible = true;
    SpriteBatch* batch = nullptr;
    BatchElement* prev = nullptr;
    BatchElement* next = nullptr;
};

}  // namespace g2d
