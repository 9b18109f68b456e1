#pragma once
// The loading screen's fallback picture of the special levels
// ("textures/loadingScreens/Collector.png", 640 x 180): a dark blue band with a lantern.
#include "rt/Bytes.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace gfxgen {

class LoadingScreens {
public:
    static void make(rt::Map<rt::String, rt::Bytes*>* files);
};

}  // namespace gfxgen
