#pragma once
// Reads a bitmap font file into a g2d::Font, recognising the layout by its first four bytes:
// the BMFont text layout ("info"), the BMFont XML layout and a per-character XML layout ("<?xm"
// or "<fon"), the BMFont binary layout version 3 ("BMF" 3) and the engine's own "BFNT" layout.
// Glyph tiles are cut from one page image, which the caller's resolver turns into a tile.
#include "rt/Bytes.h"
#include "rt/Fn.h"
#include "rt/String.h"

namespace g2d {
class Font;
class Tile;
}  // namespace g2d

namespace gcore::fmt::bfnt {

class FontParser {
public:
    // path is the font file's resource path: page names are relative to its folder, and a page
    // that cannot be found falls back to the font's own name with "png". Fails with "Unknown font
    // signature " + 8 hexadecimal digits for a file of no known layout, and with an error naming
    // the file for one cut short, one whose records reach outside it, or one naming no page.
    static g2d::Font* parse(const rt::Bytes* bytes, const rt::String& path,
                            rt::Fn<g2d::Tile*(const rt::String&)> resolveTile);
};

}  // namespace gcore::fmt::bfnt
