#pragma once
// The work list of flood fills over level cells: a stack of ints whose storage is made once, for
// 128 entries, so that the common fills never allocate while they run. Callers push by writing
// v[length] and incrementing length, and pop by decrementing length and reading v[length]
// (push and pop below do exactly that); the array grows when a push goes beyond its size.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace level {

class CustomStack : public rt::Object {
public:
    // -- life cycle --
    CustomStack();

    // -- use --
    void push(rt::Int value) { v->set(length++, value); }
    // The last value pushed; only valid while length > 0.
    rt::Int pop() { return (*v)[--length]; }

    rt::Array<rt::Int>* v = nullptr;  // entries 0 .. length - 1 are in use
    rt::Int length = 0;
};

}  // namespace level
