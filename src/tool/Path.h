#pragma once
// A route of cells kept as a growable ring buffer: walkers and some monsters keep their waypoints
// here and work on the ring directly (`offset`, `length`, `data`). The k-th cell of the route is
// data[(offset + k) mod capacity], the capacity being the size of `data`.
#include "binser/Serializable.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"
#include "tool/CPoint.h"

namespace tool {

class Path : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    // A new path: storage for two cells at (0, 0), no route. (The C++ constructor leaves a blank
    // object for loading.)
    static Path* create();

    // -- the ring --
    rt::Int capacity() const { return data ? data->length() : 0; }
    // Doubles the capacity; every stored cell keeps its place in the route.
    void grow();
    void clear() { offset = length = 0; }
    // Adds a cell in front of the route, growing the ring when it is full; the slot's point is
    // rewritten in place, nothing is allocated unless the ring grows.
    void addFirst(rt::Int cx, rt::Int cy);
    // The k-th cell of the route (0 is the current one), or null outside the route.
    CPoint* at(rt::Int k) const;
    CPoint* last() const { return length > 0 ? at(length - 1) : nullptr; }

    // A loaded ring must be usable: capacity at least 1, offset inside it, length within it, every
    // slot a cell. A save that breaks this (hand-edited, corrupted) leaves an empty path instead.
    bool isValid() const;
    void resetEmpty();

    rt::Int length = 0;                   // cells in the route
    rt::Array<CPoint*>* data = nullptr;   // the ring's storage
    rt::Int offset = 0;                   // index in data of the route's first cell
};

}  // namespace tool
