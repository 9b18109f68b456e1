#include "libs/MLib.h"

#include <cmath>

#include "rt/Num.h"
#include "rt/Random.h"

namespace libs {

namespace {

rt::Float draw01(const rt::Fn<rt::Float()>& rnd) { return rnd ? rnd() : rt::Random::float01(); }

}  // namespace

rt::Float MLib::fclamp(rt::Float v, rt::Float min, rt::Float max) {
    if (v < min) return min;
    if (max < v) return max;
    return v;
}

rt::Float MLib::fwrap(rt::Float v, rt::Float min, rt::Float max) {
    rt::Float span = max - min;
    return v - span * rt::toInt((v - min) / span);
}

// Steps rather than fmod: the result must be the same double the game has always computed.
rt::Float MLib::sMod(rt::Float v, rt::Float m) {
    if (m <= 0 || !std::isfinite(v)) return v;
    while (v >= m) v -= m;
    while (v < 0) v += m;
    return v;
}

rt::Float MLib::hMod(rt::Float v, rt::Float m) {
    if (m <= 0 || !std::isfinite(v)) return v;
    while (v > m) v -= 2 * m;
    while (v < -m) v += 2 * m;
    return v;
}

rt::Int MLib::round(rt::Float v) {
    if (v > 0) return rt::toInt(v + 0.5);
    if (v < 0) return rt::toInt(v - 0.5);
    return 0;
}

rt::Int MLib::ceil(rt::Float v) {
    rt::Int r = round(v);
    return r < v ? r + 1 : r;
}

rt::Int MLib::floor(rt::Float v) {
    rt::Int t = rt::toInt(v);
    return (v < 0 && t != v) ? t - 1 : t;
}

rt::Int MLib::factorial(rt::Int n) {
    rt::UInt f = 1;
    // From 34! on the product holds 32 factors of two and stays 0: stop there, which also keeps
    // the counter from wrapping for the largest n.
    for (rt::Int i = 2; i <= n && f != 0; i++) f *= static_cast<rt::UInt>(i);
    return static_cast<rt::Int>(f);
}

rt::Int MLib::rand(rt::Int max, rt::Fn<rt::Float()> rnd) { return rt::toInt(draw01(rnd) * max); }

rt::Float MLib::frandRange(rt::Float min, rt::Float max, rt::Fn<rt::Float()> rnd) {
    return (max - min) * draw01(rnd) + min;
}

}  // namespace libs
