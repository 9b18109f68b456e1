#include "rt/Random.h"

#include <chrono>
#include <cstdint>
#include <random>

namespace rt {

namespace {

// xoshiro256**: small, fast, and good enough that no game draw can tell it from true chance.
struct State {
    std::uint64_t s[4] = {0, 0, 0, 0};
    bool seeded = false;
};
State state;

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// splitmix64 spreads one seed over the four words, and never leaves them all zero.
void seedWith(std::uint64_t x) {
    for (auto& w : state.s) {
        x += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        w = z ^ (z >> 31);
    }
    state.seeded = true;
}

std::uint64_t next() {
    if (!state.seeded) {
        std::uint64_t entropy = static_cast<std::uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count());
        try {
            std::random_device device;
            entropy ^= (static_cast<std::uint64_t>(device()) << 32) ^ device();
        } catch (...) {
            // No entropy device: the clock alone still varies from run to run.
        }
        seedWith(entropy);
    }
    std::uint64_t* s = state.s;
    std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

}  // namespace

Float Random::float01() { return static_cast<Float>(next() >> 11) * 0x1.0p-53; }

Int Random::int32() { return static_cast<Int>(static_cast<UInt>(next() >> 32)); }

Int Random::intBelow(Int n) {
    if (n < 1) return 0;
    return (int32() & 0x3FFFFFFF) % n;
}

void Random::seed(UInt s) { seedWith(s); }

}  // namespace rt
