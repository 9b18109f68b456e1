#pragma once
// The seeded generator behind every draw that must repeat for a run seed (level generation, the
// game session, some entities): the same seed gives the same levels and draws on every machine.
// A minimal-standard multiplicative generator (16807, modulus 2^31 - 1) whose state is a double,
// so that state x 16807 (below 2^46) is exact and fmod takes the remainder.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs {

class Rand : public rt::Object {
public:
    // -- seeding --
    // Takes |seed| + 131 as the state without mixing (32-bit wrapping: the most negative seed
    // gives a negative state, which still draws, but another sequence).
    explicit Rand(rt::Int seed);
    // Mixes the seed through `rounds` rounds into a state in 131 .. 536,871,042.
    void initSeed(rt::Int seed, rt::Int rounds = 5);

    // -- draws: each takes one step of the state --
    // 0 .. |n| - 1; 0 when n is 0 (the step still happens).
    rt::Int random(rt::Int n);
    // [0, 1) in steps of 1/10007.
    rt::Float rand();
    // From min toward max; with randSign the whole value is negated on an even second step.
    rt::Float range(rt::Float min, rt::Float max, bool randSign = false);

    // -- picks: an empty array answers none (T{}) and leaves the state unchanged --
    template <class T>
    T arrayPick(rt::Array<T>* a) {
        if (a->length() == 0) return T{};
        return (*a)[drawValue() % a->length()];
    }
    // Removes the picked element; the later ones move down.
    template <class T>
    T arraySplice(rt::Array<T>* a) {
        if (a->length() == 0) return T{};
        rt::Int i = drawValue() % a->length();
        T v = (*a)[i];
        a->removeAt(i);
        return v;
    }
    // Over a fixed-size vector, as arrayPick.
    template <class T>
    T vectorPick(rt::Array<T>* v) {
        return arrayPick(v);
    }

    rt::Float seed = 0;  // the state: an integer value held in a double

private:
    void step();
    // Steps, then answers the low 30 bits of the new state.
    rt::Int drawValue();
};

}  // namespace libs
