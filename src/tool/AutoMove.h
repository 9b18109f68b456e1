#pragma once
// The base of the movers that walk or fly an entity toward a cell (a monster's `move`). The owner
// calls `update` once per fixed step; each mover kind answers where it goes and whether it can.
// Saved with its owner.
#include "binser/Serializable.h"
#include "rt/Object.h"
#include "rt/Types.h"

class Entity;

namespace tool {

class CPoint;

class AutoMove : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    AutoMove() = default;  // blank, as loading makes it

    // -- the mover's kind answers these; the base refuses with "Not implemented" --
    // Sets out for a cell; false when the mover refuses it.
    virtual bool goto_(rt::Int cx, rt::Int cy);
    virtual bool gotoPixel(rt::Float x, rt::Float y);
    virtual void stop();
    // One fixed step of movement.
    virtual void update();
    virtual bool canGoto(rt::Int cx, rt::Int cy);
    virtual bool hasTarget();
    // The next cell on the way; none when there is nowhere to go.
    virtual CPoint* getNextPoint();
    // Called once by construct, after speed and parent are set.
    virtual void init() {}

    rt::Float speed = 1;
    Entity* parent = nullptr;  // the moved entity

protected:
    AutoMove* construct(Entity* parent);
};

}  // namespace tool
