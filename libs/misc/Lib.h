#pragma once
// Small helpers of the game code: random draws from the general random source, in-place shuffles
// with a given integer source (rnd(n) answering 0 .. n - 1), distances.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Types.h"

namespace g2d {
class Console;
}

namespace libs::misc {

class Lib {
public:
    // -- random, from the general random source --
    // From min toward max; with randSign, negated when a second draw is even.
    static rt::Float rnd(rt::Float min, rt::Float max, bool randSign = false);
    // min .. max inclusive, min when max < min; the sign is drawn after the value.
    static rt::Int irnd(rt::Int min, rt::Int max, bool randSign = false);

    // -- shuffles --
    // From the end down: swaps element k - 1 with rnd(k), the last call being rnd(1).
    template <class T>
    static void shuffleArray(rt::Array<T>* a, rt::Fn<rt::Int(rt::Int)> rnd) {
        for (rt::Int k = a->length(); k >= 1; k--) {
            rt::Int j = rnd(k);
            T t = (*a)[k - 1];
            (*a)[k - 1] = (*a)[j];
            (*a)[j] = t;
        }
    }
    template <class T>
    static void shuffleVector(rt::Array<T>* v, rt::Fn<rt::Int(rt::Int)> rnd) {
        shuffleArray(v, rnd);
    }

    // -- geometry --
    static rt::Float distance(rt::Float ax, rt::Float ay, rt::Float bx, rt::Float by);
    // From now on the program's trace output is written by the console.
    static void redirectTracesToH2dConsole(g2d::Console* console);
};

}  // namespace libs::misc
