#pragma once
// A bitmap font: character codes (UTF-16 code units) mapped to glyphs cut from one texture, with
// the line metrics every text layout reads. The font-file readers (gcore::fmt::bfnt) fill it;
// text drawables only read it. A character the font lacks is drawn with the look-alike its
// character set (gcore::Charset) names, else with the font's default glyph.
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace gcore {
class Charset;
}

namespace g2d {

class FontChar;
class Tile;

class Font : public rt::Object {
public:
    // -- life cycle --
    // An empty font with the shared default character set: no glyph yet, nullChar and
    // defaultChar one empty glyph of advance 0. A name gives tilePath: the name with its
    // extension replaced by "png".
    Font(const rt::String& name, rt::Int size);

    // -- glyphs --
    // Whether the font has its own glyph for the code (substitutes not considered).
    bool hasChar(rt::Int code);
    // The glyph every text layout draws for code: the font's own, else the charset's
    // substitute, else nullChar for a carriage return or line feed and defaultChar for any other
    // code. Never null for a font made by the constructor.
    FontChar* glyphFor(rt::Int code);

    rt::String name;
    rt::Int size = 0;      // nominal, pixels
    rt::Int baseLine = 0;  // from the top of a line to the baseline, pixels; 0 when the file gives none
    rt::Int lineHeight = 0;
    Tile* tile = nullptr;  // the whole texture; glyph tiles are cut from it
    rt::String tilePath;
    gcore::Charset* charset = nullptr;  // the shared default set unless the font loader gives another
    rt::Map<rt::Int, FontChar*>* glyphs = new rt::Map<rt::Int, FontChar*>();
    FontChar* nullChar = nullptr;     // for carriage return and line feed when the font has none
    FontChar* defaultChar = nullptr;  // for any other missing code
    rt::Int initSize = 0;             // the size the font was made with
};

}  // namespace g2d
