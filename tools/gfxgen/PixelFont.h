#pragma once
// The sample pack's pixel font: glyph pictures read from a text source (content/gfx/
// pixel_font.txt: "U+XXXX" then five rows of '#' and '.'), laid out on a page image at a whole
// scale, and written as a font file in the BMFont text layout or the engine's BFNT layout.
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace gfxgen {

class Canvas;

class PixelGlyph : public rt::Object {
public:
    rt::Int code = 0;
    rt::Int width = 0;  // pixels at scale 1
    rt::Array<rt::String>* rows = new rt::Array<rt::String>();
    // Where it lies on the page, at scale 1.
    rt::Int x = 0;
    rt::Int y = 0;
};

class PixelFont : public rt::Object {
public:
    static constexpr rt::Int ROWS = 5;
    static constexpr rt::Int PAGE_WIDTH = 96;  // at scale 1

    // Fails with a message naming the line for a malformed source.
    static PixelFont* parse(const rt::String& source);

    // Adds the page image and the font file: prefix + ".png" and prefix + ".fnt"; text chooses
    // the BMFont text layout, else BFNT. The nominal size written is 6 * scale unless one is
    // given (a font that stands in for another size keeps that size's name and number).
    void write(rt::Map<rt::String, rt::Bytes*>* files, const rt::String& prefix, rt::Int scale, bool text,
               rt::Int nominalSize = 0);

    // The glyph of a code, null when the font has none.
    PixelGlyph* glyph(rt::Int code) const;
    // Draws text (codes the font lacks are skipped) with its top left at (x, y), each glyph
    // pixel a scale x scale square, glyphs one pixel apart as the font files space them.
    void drawText(Canvas* c, const rt::String& text, rt::Int x, rt::Int y, rt::Int scale, rt::Int colour) const;
    // The width drawText covers, without the spacing after the last glyph.
    rt::Int textWidth(const rt::String& text, rt::Int scale) const;

    rt::Array<PixelGlyph*>* glyphs = new rt::Array<PixelGlyph*>();
    rt::Int pageHeight = 0;  // at scale 1

private:
    void layout();
};

}  // namespace gfxgen
