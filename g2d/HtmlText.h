#pragma once
// A text whose string is a small markup language: line breaks ("br"), runs in another colour,
// opacity or font ("font" with "color", "opacity", "face") and inline images ("img" with
// "src"); the entities "lt", "gt" and "nbsp" are decoded and white space collapses as in a web
// page. The game's rich text with colour tags and icons is built on it. The markup is parsed
// on every layout; word wrapping looks across element boundaries, so a word split over several
// elements is never broken. Runs in other fonts and images are children of their own (drawn by
// the scene walk, without shadow); the text's own font stays in the hidden glyph group.
#include "g2d/Text.h"
#include "rt/Fn.h"

namespace g3d::shader {
class ColorMatrix;
}
namespace rt {
class Xml;
}

namespace g2d {

class HtmlText : public Text {
public:
    // -- life cycle --
    HtmlText() = default;
    static HtmlText* create(Font* font, Object* parent = nullptr) {
        return (new HtmlText())->construct(font, parent);
    }

    // -- markup --
    // Collapses every run of carriage returns, line feeds, tabs and spaces to one space, then
    // decodes "&lt;", "&gt;" and "&nbsp;" (U+00A0); other entities stay as written.
    static rt::String htmlToText(const rt::String& s);

    // -- overridden --
    // Colours are part of the vertices here: a new colour lays the text out again.
    rt::Int set_textColor(rt::Int c) override;
    // Raises "Could not parse " + the text + " (" + the parser's error + ")" for malformed markup.
    void initGlyphs(const rt::String& t, bool rebuild = true, bool handleAlign = true,
                    rt::Array<rt::Int>* lines = nullptr) override;
    // With forSize, images are left out: they never enlarge the size layouts use.
    void getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) override;
    void draw(RenderContext* ctx) override;

    rt::Array<Object*>* elements = new rt::Array<Object*>();  // groups of other fonts and images
    rt::Int xPos = 0;  // the pen during layout: left edge and top of the current line
    rt::Int yPos = 0;
    rt::Int xMax = 0;  // largest line end and smallest line start seen
    rt::Int xMin = 0;
    rt::Int sizePos = 0;  // node-width entry of the node after the one being laid out
    g3d::shader::ColorMatrix* dropMatrix = nullptr;  // paints the drop shadow
    rt::Int prevChar = -1;  // for kerning; -1 at a line start
    rt::Fn<Tile*(const rt::String&)> loadImage;  // the tile of an image's "src"; none: a magenta square
    rt::Fn<Font*(const rt::String&)> loadFont;   // the font of a "face"; by default the text's own

protected:
    HtmlText* construct(Font* font, Object* parent);

    // The sum of the node widths from sizePos up to and including the first break opportunity.
    rt::Int remainingSize(rt::Array<rt::Int>* sizes);
    // Appends the node-width entries of node and its subtree, measured in font.
    void buildSizes(rt::Xml* node, Font* font, rt::Array<rt::Int>* sizes);
    // Lays out node and its subtree in font.
    void addNode(rt::Xml* node, Font* font, bool rebuild, bool handleAlign, rt::Array<rt::Int>* sizes,
                 rt::Array<rt::Int>* lines);

    // Where the current line started: its alignment offset, 0 for a left-aligned line. Wrapping
    // is decided from there, as the measuring run (which aligns nothing) decided it.
    rt::Int lineStart = 0;
};

}  // namespace g2d
