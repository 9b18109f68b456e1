#pragma once
// A string drawn in a bitmap font: every label of the game's screens. The text lays its string
// out into a hidden tile group of glyph quads (one vertex buffer, one draw call), wraps it at a
// width, aligns its lines, measures itself for layout containers and can draw a drop shadow.
//
// Layout is lazy: a change of text, font, alignment, spacing or width only marks the text; the
// quads are rebuilt while the text hangs in a scene (when it gets there and at every change),
// and sizes are measured when asked for, in a scene or not. Every change reports to the layout
// container above, so a flow re-lays out when a label changes.
#include <optional>

#include "g2d/Align.h"
#include "g2d/Drawable.h"
#include "rt/String.h"

namespace g2d {

class Font;
class TileGroup;

class Text : public Drawable {
public:
    // The shadow drawn under the glyphs.
    struct DropShadow {
        rt::Float dx = 0;  // local units
        rt::Float dy = 0;
        rt::Int color = 0;  // 0xRRGGBB
        rt::Float alpha = 1;
    };

    // -- life cycle --
    Text() = default;
    static Text* create(Font* font, Object* parent = nullptr) { return (new Text())->construct(font, parent); }

    // -- content --
    // A new glyph group on the font's texture replaces the old one.
    virtual Font* set_font(Font* font);
    // None is shown as "null"; the same characters change nothing.
    virtual rt::String set_text(const rt::String& t);
    // Tints the drawable colour (red, green, blue; alpha untouched).
    virtual rt::Int set_textColor(rt::Int c);
    Align set_textAlign(Align a);
    rt::Int set_letterSpacing(rt::Int s);
    rt::Int set_lineSpacing(rt::Int s);
    // The width the owner wraps the text at; absent: only a layout container may wrap it.
    std::optional<rt::Float> set_maxWidth(std::optional<rt::Float> w);

    // -- layout --
    // Lays out t: with rebuild, fills the glyph group; without, only measures. handleAlign false
    // lays every line out from 0; a measuring run without alignment appends each line's width to
    // lines.
    virtual void initGlyphs(const rt::String& t, bool rebuild = true, bool handleAlign = true,
                            rt::Array<rt::Int>* lines = nullptr);
    // t with a line feed at every automatic wrap. leftMargin is where the pen starts on the first
    // line; afterData the width of what follows t up to its next break opportunity.
    rt::String splitText(const rt::String& t, rt::Int leftMargin = 0, rt::Int afterData = 0);
    // The width t would take with this text's font, spacing and wrapping width; the text's own
    // measurement is kept.
    rt::Int calcTextWidth(const rt::String& t);
    rt::Int get_textWidth();
    rt::Int get_textHeight();
    // Marks the layout stale, lays out again when in a scene, and tells the container above.
    void rebuild();

    // -- overridden --
    // With forSize, the laid-out text from its origin down to the baseline of the last line;
    // without, the rectangle its glyphs can cover (the whole wrapping width when it wraps).
    void getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) override;
    void onAdd() override;
    void draw(RenderContext* ctx) override;
    // The height is ignored: only the width wraps.
    void constraintSize(rt::Float width, rt::Float height) override;

    Font* font = nullptr;  // write it through set_font
    rt::String text = u"";
    rt::Int textColor = 0xFFFFFF;
    std::optional<rt::Float> maxWidth;
    std::optional<DropShadow> dropShadow;
    Align textAlign = Align::Left;
    rt::Int letterSpacing = 1;  // pixels after every glyph, the last of a line included
    rt::Int lineSpacing = 0;    // pixels added to the font's line height
    TileGroup* glyphs = nullptr;  // hidden child drawn by the text itself
    bool calcDone = false;        // the calc fields describe the current layout
    rt::Int calcXMin = 0;         // smallest line start
    rt::Int calcYMin = 0;         // smallest glyph offset on the first line
    rt::Int calcWidth = 0;        // of the widest line, from calcXMin
    rt::Int calcHeight = 0;       // last line's top + line height
    rt::Int calcSizeHeight = 0;   // last line's top + baseline (line height without a baseline)
    rt::Float constraintWidth = -1;  // given by a layout container; negative: none
    rt::Float realMaxWidth = -1;     // the width wrapped at; negative: no wrapping

protected:
    Text* construct(Font* font, Object* parent);
    // The start of every line of t under an alignment other than Left, from a measuring run
    // (through the most derived initGlyphs, so a subclass measures its own way).
    rt::Array<rt::Int>* lineOffsets(const rt::String& t, Align align);
    // realMaxWidth from maxWidth and constraintWidth; lays out again when it changed.
    void updateConstraint();
};

}  // namespace g2d
