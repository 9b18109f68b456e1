#pragma once
// One glyph of a bitmap font: its image (a tile of the font's texture, with the offset at which
// it draws from the pen position at the top of the line), its advance and its kerning pairs.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d {

class Kerning;
class Tile;

class FontChar : public rt::Object {
public:
    FontChar(Tile* t, rt::Int width) : t(t), width(width) {}

    // Puts the pair first: a later entry for the same prevChar hides an earlier one.
    void addKerning(rt::Int prevChar, rt::Int offset);
    // The offset of the first entry for prevChar, else 0 (a line's first character is looked up
    // with -1, which no entry carries).
    rt::Int getKerningOffset(rt::Int prevChar);

    Tile* t = nullptr;
    rt::Int width = 0;  // the advance, pixels
    Kerning* kerning = nullptr;
};

}  // namespace g2d
