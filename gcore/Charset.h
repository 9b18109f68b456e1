#pragma once
// The character set of a font. It does two jobs for text layout: it finds a look-alike glyph
// when the font lacks a character (accented Latin letters fall back to plain ones, full-width
// ASCII to ASCII, typographic quotes to straight ones), and it decides where a line of text may
// break. This default set breaks at spaces and around Chinese and Japanese characters; the
// East-Asian sets (gcore::CJKCharset and its subclasses) add those scripts' prohibitions.
// Codes are UTF-16 code units; surrogate pairs are never combined.
#include "rt/Map.h"
#include "rt/Object.h"

namespace g2d {
class FontChar;
}

namespace gcore {

class Charset : public rt::Object {
public:
    // -- life cycle --
    // Builds the substitution table.
    Charset();
    // The one default set, shared by every font; made on first use.
    static Charset* getDefault();

    // -- glyphs --
    // The glyph for code, else for its replacement, following replacements to their end; null
    // when the chain ends without a glyph.
    g2d::FontChar* resolveChar(rt::Int code, rt::Map<rt::Int, g2d::FontChar*>* glyphs);

    // -- line breaking --
    // Ideographs (U+4E00..U+9FFF), hiragana and katakana (U+3040..U+30FF).
    static bool isCJK(rt::Int code);
    // A space or an ideographic space.
    static bool isSpace(rt::Int code);
    // Whether a line may break between prev and code (prev is -1 at the start of a text). Here:
    // before an ideograph, a kana or a space, whatever comes before.
    virtual bool isBreakChar(rt::Int prev, rt::Int code);

    rt::Map<rt::Int, rt::Int>* map = new rt::Map<rt::Int, rt::Int>();  // code -> look-alike
};

}  // namespace gcore
