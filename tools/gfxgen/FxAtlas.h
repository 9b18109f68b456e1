#pragma once
// The sample common effects atlas ("atlas/fxCommon.atlas" with its one page): every group the
// effect-tile cache and the effects read, drawn in code as simple shapes (disks, rings, bars,
// squares, an empty picture), on a single 256-pixel-wide page. Same bytes on every run.
#include "rt/Bytes.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace gfxgen {

class FxAtlas {
public:
    // Adds the atlas text and its page to files.
    static void make(rt::Map<rt::String, rt::Bytes*>* files);
};

}  // namespace gfxgen
