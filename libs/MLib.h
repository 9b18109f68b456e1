#pragma once
// Numeric helpers used throughout the game. Conversions to int truncate toward zero
// (rt::toInt); integer arithmetic wraps at 32 bits.
#include "rt/Fn.h"
#include "rt/Types.h"

namespace libs {

class MLib {
public:
    // -- angles --
    static rt::Float toRad(rt::Float v) { return v * 0.017453292519943295; }
    static rt::Float toDeg(rt::Float v) { return v * 57.29577951308232; }

    // -- comparisons --
    static rt::Int min(rt::Int a, rt::Int b) { return a < b ? a : b; }
    static rt::Int max(rt::Int a, rt::Int b) { return a < b ? b : a; }
    // Both answer b when either is NaN.
    static rt::Float fmin(rt::Float a, rt::Float b) { return a < b ? a : b; }
    static rt::Float fmax(rt::Float a, rt::Float b) { return b < a ? a : b; }
    static rt::Float fabs(rt::Float v) { return v < 0 ? -v : v; }
    static rt::Float fclamp(rt::Float v, rt::Float min, rt::Float max);

    // -- wrapping --
    // Truncates toward zero: a value below min stays out of range (fwrap(-3, 0, 10) = -3).
    static rt::Float fwrap(rt::Float v, rt::Float min, rt::Float max);
    // Into [0, m) by repeated steps of m; a modulus of 0 or below, or a value that is not
    // finite, gives v unchanged.
    static rt::Float sMod(rt::Float v, rt::Float m);
    // Into [-m, m] by repeated steps of 2m; a modulus of 0 or below, or a value that is not
    // finite, gives v unchanged.
    static rt::Float hMod(rt::Float v, rt::Float m);

    // -- integers --
    // 1, -1, or 0 (also for NaN).
    static rt::Int sign(rt::Float v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
    static bool isEven(rt::Int v) { return (v & 1) == 0; }
    // Halves go away from zero.
    static rt::Int round(rt::Float v);
    static rt::Int ceil(rt::Float v);
    static rt::Int floor(rt::Float v);
    // 1 for n <= 0; wraps at 32 bits.
    static rt::Int factorial(rt::Int n);

    // -- interpolation and distance --
    static rt::Float lerp(rt::Float a, rt::Float b, rt::Float t) { return (b - a) * t + a; }
    static rt::Float dist2Sq(rt::Float a, rt::Float b) { return a * a + b * b; }

    // -- random: rnd answers [0, 1), the general random source when absent --
    static rt::Int rand(rt::Int max = 2147483647, rt::Fn<rt::Float()> rnd = nullptr);
    static rt::Float frandRange(rt::Float min, rt::Float max, rt::Fn<rt::Float()> rnd = nullptr);
};

}  // namespace libs
