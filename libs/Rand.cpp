#include "libs/Rand.h"

#include <cmath>

#include "rt/Num.h"

namespace libs {

namespace {

// |s| in 32-bit wrapping arithmetic: the most negative Int stays itself.
rt::UInt wrappingAbs(rt::Int s) {
    rt::UInt u = static_cast<rt::UInt>(s);
    return s < 0 ? 0u - u : u;
}

}  // namespace

Rand::Rand(rt::Int s) { seed = static_cast<rt::Int>(wrappingAbs(s) + 131u); }

void Rand::initSeed(rt::Int s, rt::Int rounds) {
    rt::UInt h = static_cast<rt::UInt>(s);
    for (rt::Int i = 0; i < rounds; i++) {
        h ^= (h << 7) & 0x2B5B2500u;
        h ^= (h << 15) & 0x1B8B0000u;
        h = (h ^ (h >> 16)) & 0x3FFFFFFFu;
        rt::UInt d = 5381;
        d = d * 33 + (h & 0xFF);
        d = d * 33 + ((h >> 8) & 0xFF);
        d = d * 33 + ((h >> 16) & 0xFF);
        d = d * 33 + (h >> 24);
        h = d & 0x3FFFFFFFu;
    }
    seed = static_cast<rt::Int>((h & 0x1FFFFFFFu) + 131u);
}

rt::Int Rand::random(rt::Int n) {
    rt::Int v = drawValue();
    if (n == 0) return 0;
    return v % n;  // v >= 0: the remainder is never negative, whatever the sign of n
}

rt::Float Rand::rand() { return (drawValue() % 10007) / 10007.0; }

rt::Float Rand::range(rt::Float min, rt::Float max, bool randSign) {
    rt::Float r = (drawValue() % 10007) / 10007.0;
    rt::Float x = (max - min) * r + min;
    if (!randSign) return x;
    step();
    return (rt::toInt(seed) & 1) != 0 ? x : -x;
}

void Rand::step() { seed = std::fmod(seed * 16807.0, 2147483647.0); }

rt::Int Rand::drawValue() {
    step();
    return rt::toInt(seed) & 0x3FFFFFFF;
}

}  // namespace libs
