#pragma once
// The engine's own compact font layout ("BFNT", little-endian): the font's name, size, page
// image path and line metrics, then glyph records (each with its kerning pairs) up to a record
// whose code is 0.
#include "rt/Fn.h"
#include "rt/Input.h"
#include "rt/Object.h"

namespace g2d {
class Font;
class Tile;
}  // namespace g2d

namespace gcore::fmt::bfnt {

class Reader : public rt::Object {
public:
    explicit Reader(rt::Input* i) : i(i) {}

    // The font, its glyph tiles cut from the page resolveTile gives for the path the file names.
    // "Not a BFNT file!" for a wrong magic or zero byte, "Unknown BFNT version: " + version.
    g2d::Font* read(rt::Fn<g2d::Tile*(const rt::String&)> resolveTile);

    static constexpr rt::Int MAGIC = 0x544E4642;  // "BFNT"

    rt::Input* i = nullptr;
};

}  // namespace gcore::fmt::bfnt
