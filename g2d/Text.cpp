#include "g2d/Text.h"

#include "g2d/Font.h"
#include "g2d/FontChar.h"
#include "g2d/RenderContext.h"
#include "g2d/Tile.h"
#include "g2d/TileGroup.h"
#include "g2d/_TileGroup/TileLayerContent.h"
#include "g3d/Vector.h"
#include "gcore/Charset.h"

namespace g2d {

namespace {

// Text assembled code unit by code unit, without a new string per unit.
struct Units {
    rt::Array<char16_t>* buf = new rt::Array<char16_t>();
    rt::Int lines = 0;

    // Appends t[from, to) as a new line.
    void emit(const rt::String& t, rt::Int from, rt::Int to) {
        if (lines > 0) buf->push(u'\n');
        for (rt::Int k = from; k < to; k++) buf->push(t.unitAt(k));
        lines++;
    }
    rt::String str() const { return rt::String::fromUnits(buf->begin(), buf->length()); }
};

}  // namespace

Text* Text::construct(Font* font, Object* parent) {
    constraintWidth = -1;
    realMaxWidth = -1;
    Drawable::construct(parent);
    set_font(font);
    textAlign = Align::Left;
    letterSpacing = 1;
    lineSpacing = 0;
    set_text(u"");
    set_textColor(0xFFFFFF);
    return this;
}

Font* Text::set_font(Font* font) {
    if (this->font == font) return font;
    this->font = font;
    if (glyphs) glyphs->remove();
    glyphs = TileGroup::create(font ? font->tile : nullptr, this);
    glyphs->set_visible(false);
    rebuild();
    return font;
}

rt::String Text::set_text(const rt::String& t) {
    rt::String s = t.isNull() ? rt::String(u"null") : t;
    if (s == text) return s;
    text = s;
    rebuild();
    return s;
}

rt::Int Text::set_textColor(rt::Int c) {
    if (c == textColor) return c;
    textColor = c;
    color->x = ((c >> 16) & 0xFF) / 255.0;
    color->y = ((c >> 8) & 0xFF) / 255.0;
    color->z = (c & 0xFF) / 255.0;
    return c;
}

Align Text::set_textAlign(Align a) {
    if (a == textAlign) return a;
    textAlign = a;
    rebuild();
    return a;
}

rt::Int Text::set_letterSpacing(rt::Int s) {
    if (s == letterSpacing) return s;
    letterSpacing = s;
    rebuild();
    return s;
}

rt::Int Text::set_lineSpacing(rt::Int s) {
    if (s == lineSpacing) return s;
    lineSpacing = s;
    rebuild();
    return s;
}

std::optional<rt::Float> Text::set_maxWidth(std::optional<rt::Float> w) {
    if (w == maxWidth) return w;
    maxWidth = w;
    updateConstraint();
    return w;
}

void Text::initGlyphs(const rt::String& t, bool rebuild, bool handleAlign, rt::Array<rt::Int>* lines) {
    if (!font) {
        // Nothing to measure without a font: the text takes no room.
        calcXMin = calcYMin = calcWidth = calcHeight = calcSizeHeight = 0;
        calcDone = true;
        return;
    }
    if (rebuild) glyphs->clear();
    Align align = handleAlign ? textAlign : Align::Left;
    rt::Int dx = 0;
    if (align != Align::Left) {
        lines = lineOffsets(t, align);
        dx = lines->isEmpty() ? 0 : lines->shift();
    }
    rt::Int dl = font->lineHeight + lineSpacing;
    bool calcLines = !rebuild && !handleAlign && lines;
    rt::String s = splitText(t);
    rt::Int x = dx, y = 0, xMin = dx, xMax = 0, yMin = 0, prev = -1;
    g3d::Vector* c = glyphs->curColor;
    for (rt::Int i = 0; i < s.length(); i++) {
        rt::Int cc = s.unitAt(i);
        if (cc == 10) {
            if (x > xMax) xMax = x;
            if (calcLines) lines->push(x);
            if (align != Align::Left) {
                x = lines && !lines->isEmpty() ? lines->shift() : 0;
                if (x < xMin) xMin = x;
            } else {
                x = 0;
            }
            y += dl;
            prev = -1;
            continue;
        }
        FontChar* e = font->glyphFor(cc);
        rt::Int offs = e->getKerningOffset(prev);
        if (rebuild) glyphs->content->add(x + offs, y, e->t, c->x, c->y, c->z, c->w);
        if (y == 0 && e->t->dy < yMin) yMin = e->t->dy;
        x += offs + e->width + letterSpacing;
        prev = cc;
    }
    if (calcLines) lines->push(x);
    calcXMin = xMin;
    calcYMin = yMin;
    calcWidth = (x > xMax ? x : xMax) - xMin;
    calcHeight = y + font->lineHeight;
    calcSizeHeight = y + (font->baseLine > 0 ? font->baseLine : font->lineHeight);
    calcDone = true;
}

rt::String Text::splitText(const rt::String& t, rt::Int leftMargin, rt::Int afterData) {
    if (realMaxWidth < 0 || !font) return t;  // nothing to measure the lines with
    gcore::Charset* cs = font->charset;
    Units out;
    rt::Int restPos = 0, x = leftMargin, prev = -1, n = t.length();
    for (rt::Int i = 0; i < n; i++) {
        rt::Int cc = t.unitAt(i);
        FontChar* e = font->glyphFor(cc);
        rt::Int esize = e->width + e->getKerningOffset(prev);
        if (cc == 10) {
            // A line feed already ends the line: the next one starts at 0, as layout draws it,
            // and it is never a place to wrap (that would leave an empty line behind it).
            x = 0;
            prev = cc;
            continue;
        }
        if (cs->isBreakChar(prev, cc)) {
            if (out.lines == 0 && leftMargin > 0 && x > realMaxWidth) {
                out.emit(t, 0, 0);
                x -= leftMargin;
            }
            rt::Int size = x + esize + letterSpacing;
            bool breakFound = false;
            rt::Int p = cc;
            for (rt::Int k = i + 1; size <= realMaxWidth && k < n; k++) {
                rt::Int c2 = t.unitAt(k);
                if (cs->isBreakChar(p, c2) || c2 == 10) {
                    breakFound = true;
                    break;
                }
                FontChar* e2 = font->glyphFor(c2);
                size += e2->width + letterSpacing + e2->getKerningOffset(p);
                p = c2;
            }
            if (size > realMaxWidth || (!breakFound && size + afterData > realMaxWidth)) {
                out.emit(t, restPos, i);
                if (gcore::Charset::isSpace(cc)) {
                    if (leftMargin > 0 && i == n - 1) out.emit(t, 0, 0);
                    x = 0;
                    restPos = i + 1;  // the space at a wrap is dropped
                } else {
                    x = esize + letterSpacing;
                    restPos = i;  // cc starts the new line
                }
                prev = cc;
                continue;
            }
        }
        x += esize + letterSpacing;
        prev = cc;
    }
    if (restPos < n) {
        if (out.lines == 0 && leftMargin > 0 && x + afterData - letterSpacing > realMaxWidth) out.emit(t, 0, 0);
        out.emit(t, restPos, n);
    }
    return out.str();
}

rt::Int Text::calcTextWidth(const rt::String& t) {
    if (calcDone) {
        rt::Int xMin = calcXMin, yMin = calcYMin, w = calcWidth, h = calcHeight, sh = calcSizeHeight;
        initGlyphs(t, false);
        rt::Int width = calcWidth;
        calcXMin = xMin;
        calcYMin = yMin;
        calcWidth = w;
        calcHeight = h;
        calcSizeHeight = sh;
        return width;
    }
    initGlyphs(t, false);
    calcDone = false;
    return calcWidth;
}

rt::Int Text::get_textWidth() {
    if (!calcDone) initGlyphs(text, false);
    return calcWidth;
}

rt::Int Text::get_textHeight() {
    if (!calcDone) initGlyphs(text, false);
    return calcHeight;
}

void Text::rebuild() {
    calcDone = false;
    if (allocated && !text.isNull() && font) initGlyphs(text);
    if (parentContainer) parentContainer->contentChanged(this);
}

void Text::getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) {
    Drawable::getBoundsRec(relativeTo, out, forSize);
    if (!calcDone) initGlyphs(text, false);
    if (forSize)
        addBounds(relativeTo, out, calcXMin, 0, calcWidth, calcSizeHeight);
    else if (realMaxWidth >= 0)
        addBounds(relativeTo, out, 0, calcYMin, realMaxWidth, calcHeight - calcYMin);
    else
        addBounds(relativeTo, out, calcXMin, calcYMin, calcWidth, calcHeight - calcYMin);
}

void Text::onAdd() {
    Drawable::onAdd();
    rebuild();
}

void Text::draw(RenderContext* ctx) {
    if (!glyphs) {
        emitTile(ctx, Tile::fromColor(0xFF00FF, 16, 16));
        return;
    }
    if (!calcDone) initGlyphs(text, false);
    if (dropShadow) {
        rt::Float oldX = absX, oldY = absY;
        rt::Float r = color->x, g = color->y, b = color->z, a = color->w;
        absX += dropShadow->dx * matA + dropShadow->dy * matC;
        absY += dropShadow->dx * matB + dropShadow->dy * matD;
        color->set(((dropShadow->color >> 16) & 0xFF) / 255.0, ((dropShadow->color >> 8) & 0xFF) / 255.0,
                   (dropShadow->color & 0xFF) / 255.0, a * dropShadow->alpha);
        glyphs->drawWith(ctx, this);
        absX = oldX;
        absY = oldY;
        color->set(r, g, b, a);
    }
    glyphs->drawWith(ctx, this);
}

void Text::constraintSize(rt::Float width, rt::Float height) {
    constraintWidth = width;
    updateConstraint();
}

rt::Array<rt::Int>* Text::lineOffsets(const rt::String& t, Align align) {
    auto* offsets = new rt::Array<rt::Int>();
    initGlyphs(t, false, false, offsets);
    bool multiline = align == Align::MultilineRight || align == Align::MultilineCenter;
    bool center = align == Align::Center || align == Align::MultilineCenter;
    rt::Int max = multiline ? calcWidth : realMaxWidth < 0 ? 0 : static_cast<rt::Int>(realMaxWidth);
    for (rt::Int& w : *offsets) w = center ? (max - w) >> 1 : max - w;
    return offsets;
}

void Text::updateConstraint() {
    rt::Float old = realMaxWidth;
    if (!maxWidth)
        realMaxWidth = constraintWidth;
    else if (constraintWidth < 0)
        realMaxWidth = *maxWidth;
    else
        realMaxWidth = *maxWidth < constraintWidth ? *maxWidth : constraintWidth;
    if (realMaxWidth != old) rebuild();
}

}  // namespace g2d
