#pragma once
// The general random source: one process-wide generator for every draw that need not repeat for a
// run seed. It seeds itself from the clock and the system's entropy at first use; tests seed it
// so that every run of a test draws the same numbers. Used from the main thread only.
#include "rt/Types.h"

namespace rt {

class Random {
public:
    // A double in [0, 1), with 53 random bits.
    static Float float01();
    // A random 32-bit Int, every bit random.
    static Int int32();
    // The general random integer function: 0 for n below 1, else the low 30 bits of int32()
    // modulo n, so a value in 0 .. n - 1 (slightly biased for n that do not divide 2^30, as the
    // game has always drawn it).
    static Int intBelow(Int n);
    // Restarts the sequence: the same seed gives the same draws.
    static void seed(UInt s);
};

}  // namespace rt
