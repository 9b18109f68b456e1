#pragma once
// The sample pack's game atlases and pictures, drawn in code: the shared libraries of the
// interface, effects, game elements, level cards, achievements and the loading screen, the
// on-demand effect and lore libraries, the level common libraries, a mob, a hero (with the
// animation tracks beside its atlas) and a level atlas, the card-icon image, the noise
// textures (PNG and KTX), the hero's colour map and the loading-screen banners of a level.
// Same bytes on every run.
#include "rt/Bytes.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace gfxgen {

class GameAtlases {
public:
    // Resource path -> file bytes, added to files.
    static void make(rt::Map<rt::String, rt::Bytes*>* files);
};

}  // namespace gfxgen
