#pragma once
// Every picture file of the sample pack that is drawn in code (atlases and fonts with their
// pages), as resource path -> bytes, in a fixed order and with the same bytes on every run.
#include "rt/Bytes.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace gfxgen {

class SampleGfx {
public:
    // fontSource: the pixel font's glyph pictures (content/gfx/pixel_font.txt).
    static rt::Map<rt::String, rt::Bytes*>* files(const rt::String& fontSource);
};

}  // namespace gfxgen
