#pragma once
// The game's fonts of the Latin charset in the default and legacy families, drawn with the sample
// pixel font at the whole scale nearest to each nominal size: the game reads them by family,
// charset and size ("fonts/exported/latin_18.fnt", "fonts/nova_flat_book_8.fnt").
#include "rt/Bytes.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace gfxgen {

class PixelFont;

class GameFonts {
public:
    static void make(rt::Map<rt::String, rt::Bytes*>* files, PixelFont* font);
};

}  // namespace gfxgen
