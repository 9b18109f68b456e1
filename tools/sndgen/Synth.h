#pragma once
// Renders a recipe into 16-bit PCM, interleaved by channel: each note gets its share of the
// sound with a linear attack and release, so that notes join without clicks. The same recipe
// always gives the same samples (noise comes from a seeded generator).
#include "rt/Bytes.h"
#include "sndgen/Recipe.h"

namespace sndgen {

class Synth {
public:
    // frames x channels signed 16-bit samples, little-endian.
    static rt::Bytes* render(const Recipe* recipe);
    static rt::Int frameCount(const Recipe* recipe);
};

}  // namespace sndgen
