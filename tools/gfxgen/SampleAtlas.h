#pragma once
// The sample pack's atlases, drawn in code: "atlas/ui.atlas" in the packers' text layout and
// "atlas/icons.atlas" in the engine's binary layout, each with its page image. Same bytes on
// every run.
#include "rt/Bytes.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace gfxgen {

class SampleAtlas {
public:
    // Resource path -> file bytes, added to files.
    static void make(rt::Map<rt::String, rt::Bytes*>* files);
};

}  // namespace gfxgen
