#include "gcore/fmt/bfnt/Reader.h"

#include "g2d/Font.h"
#include "g2d/FontChar.h"
#include "g2d/Tile.h"
#include "rt/Error.h"

namespace gcore::fmt::bfnt {

g2d::Font* Reader::read(rt::Fn<g2d::Tile*(const rt::String&)> resolveTile) {
    i->bigEndian = false;
    if (i->readInt32() != MAGIC || i->readByte() != 0) throw rt::Error(u"Not a BFNT file!");
    rt::Int version = i->readByte();
    if (version != 1) throw rt::Error(u"Unknown BFNT version: " + rt::String::ofInt(version));
    rt::String name = i->readString(i->readUInt16());
    rt::Int size = i->readInt16();
    auto* font = new g2d::Font(name, size);
    rt::String tilePath = i->readString(i->readUInt16());
    font->tilePath = tilePath;
    g2d::Tile* page = resolveTile(tilePath);
    font->tile = page;
    font->lineHeight = i->readInt16();
    font->baseLine = i->readInt16();
    rt::Int defaultCode = i->readInt32();
    for (;;) {
        rt::Int code = i->readInt32();
        if (code == 0) break;
        rt::Int x = i->readUInt16(), y = i->readUInt16(), w = i->readUInt16(), h = i->readUInt16();
        rt::Int dx = i->readInt16(), dy = i->readInt16(), advance = i->readInt16();
        auto* glyph = new g2d::FontChar(page->sub(x, y, w, h, dx, dy), advance);
        font->glyphs->set(code, glyph);
        if (code == defaultCode) font->defaultChar = glyph;
        for (;;) {
            rt::Int prev = i->readInt32();
            if (prev == 0) break;
            glyph->addKerning(prev, i->readInt16());
        }
    }
    return font;
}

}  // namespace gcore::fmt::bfnt
