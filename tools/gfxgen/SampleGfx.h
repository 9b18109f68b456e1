#pragma once
// Every picture file of the sample pack that is drawn in code (atlases and fonts with their
// pages), as resource path -> bytes, in a fixed order and with the same bytes on every run.
#include "rt/Bytes.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace gfxgen {

class SampleGfx {
public:
    static rt::Map<rt::String, rt::Bytes*>* files();
};

}  // namespace gfxgen
