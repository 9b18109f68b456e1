#include "g2d/HtmlText.h"

#include <cmath>

#include "g2d/Bitmap.h"
#include "g2d/Font.h"
#include "g2d/FontChar.h"
#include "g2d/RenderContext.h"
#include "g2d/Tile.h"
#include "g2d/TileGroup.h"
#include "g2d/_TileGroup/TileLayerContent.h"
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/shader/ColorMatrix.h"
#include "gcore/Charset.h"
#include "rt/Error.h"
#include "rt/Xml.h"

namespace g2d {

namespace {

bool isLetter(rt::Int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "#f00" -> "#ff0000"; anything else as it is.
rt::String expandShortColor(const rt::String& v) {
    if (!v.startsWith(u"#") || v.length() != 4) return v;
    char16_t u[7] = {u'#', v.unitAt(1), v.unitAt(1), v.unitAt(2), v.unitAt(2), v.unitAt(3), v.unitAt(3)};
    return rt::String::fromUnits(u, 7);
}

}  // namespace

HtmlText* HtmlText::construct(Font* font, Object* parent) {
    if (!loadImage) loadImage = [](const rt::String&) -> Tile* { return nullptr; };
    if (!loadFont) loadFont = [this](const rt::String&) -> Font* { return this->font; };
    elements = new rt::Array<Object*>();
    Text::construct(font, parent);
    return this;
}

rt::String HtmlText::htmlToText(const rt::String& s) {
    auto* buf = new rt::Array<char16_t>();
    bool inSpace = false;
    for (rt::Int i = 0; i < s.length(); i++) {
        char16_t c = s.unitAt(i);
        bool space = c == u'\r' || c == u'\n' || c == u'\t' || c == u' ';
        if (!space) buf->push(c);
        else if (!inSpace) buf->push(u' ');
        inSpace = space;
    }
    auto* out = new rt::Array<char16_t>();
    rt::Int n = buf->length();
    for (rt::Int i = 0; i < n;) {
        char16_t c = (*buf)[i];
        rt::Int end = i + 1;
        if (c == u'&')
            while (end < n && isLetter((*buf)[end])) end++;
        if (c != u'&' || end == i + 1 || end >= n || (*buf)[end] != u';') {
            out->push(c);
            i++;
            continue;
        }
        rt::String name = rt::String::fromUnits(buf->begin() + i + 1, end - i - 1);
        if (name == u"lt")
            out->push(u'<');
        else if (name == u"gt")
            out->push(u'>');
        else if (name == u"nbsp")
            out->push(u'\u00A0');
        else
            for (rt::Int k = i; k <= end; k++) out->push((*buf)[k]);  // not ours: kept as written
        i = end + 1;
    }
    return rt::String::fromUnits(out->begin(), out->length());
}

rt::Int HtmlText::set_textColor(rt::Int c) {
    if (c == textColor) return c;
    textColor = c;
    rebuild();
    return c;
}

void HtmlText::initGlyphs(const rt::String& t, bool rebuild, bool handleAlign, rt::Array<rt::Int>* lines) {
    if (!font) {
        Text::initGlyphs(t, rebuild, handleAlign, lines);
        return;
    }
    if (rebuild) {
        glyphs->clear();
        for (Object* e : *elements) e->remove();
        elements = new rt::Array<Object*>();
    }
    glyphs->setDefaultColor(textColor);
    xPos = xMin = 0;
    Align align = handleAlign ? textAlign : Align::Left;
    if (align != Align::Left) {
        lines = lineOffsets(t, align);
        xPos = xMin = lines->isEmpty() ? 0 : lines->shift();
    }
    lineStart = xPos;
    xMax = 0;
    yPos = 0;
    sizePos = 0;
    calcYMin = 0;
    rt::Xml* doc = nullptr;
    try {
        doc = rt::Xml::parse(t);
    } catch (const rt::Error& e) {
        throw rt::Error(u"Could not parse " + t + u" (" + e.message() + u")");
    }
    auto* sizes = new rt::Array<rt::Int>();
    prevChar = -1;
    for (rt::Xml* e : *doc->children) buildSizes(e, font, sizes);
    prevChar = -1;
    for (rt::Xml* e : *doc->children) addNode(e, font, rebuild, handleAlign, sizes, lines);
    if (!rebuild && !handleAlign && lines) lines->push(xPos);
    if (xPos > xMax) xMax = xPos;
    calcXMin = xMin;
    calcWidth = xMax - xMin;
    calcHeight = yPos + font->lineHeight;
    calcSizeHeight = yPos + (font->baseLine > 0 ? font->baseLine : font->lineHeight);
    calcDone = true;
}

void HtmlText::getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) {
    if (!forSize) {
        Text::getBoundsRec(relativeTo, out, forSize);
        return;
    }
    // The field, not set_visible: a change undone at once is no news for the container above.
    for (Object* e : *elements)
        if (dynamic_cast<Bitmap*>(e)) e->visible = false;
    Text::getBoundsRec(relativeTo, out, forSize);
    for (Object* e : *elements) e->visible = true;
}

void HtmlText::draw(RenderContext* ctx) {
    if (!glyphs) {
        Text::draw(ctx);  // the placeholder of a text without font
        return;
    }
    if (dropShadow) {
        if (!dropMatrix) dropMatrix = new g3d::shader::ColorMatrix();
        rt::Float oldX = absX, oldY = absY;
        absX += dropShadow->dx * matA + dropShadow->dy * matC;
        absY += dropShadow->dx * matB + dropShadow->dy * matD;
        addShader(dropMatrix);
        // Every glyph pixel takes the shadow colour, its alpha scaled by the shadow's.
        g3d::Matrix* m = dropMatrix->matrix__;
        m->zero();
        m->_41 = ((dropShadow->color >> 16) & 0xFF) / 255.0;
        m->_42 = ((dropShadow->color >> 8) & 0xFF) / 255.0;
        m->_43 = (dropShadow->color & 0xFF) / 255.0;
        m->_44 = dropShadow->alpha;
        glyphs->drawWith(ctx, this);
        removeShader(dropMatrix);
        absX = oldX;
        absY = oldY;
    } else {
        dropMatrix = nullptr;
    }
    glyphs->drawWith(ctx, this);
}

rt::Int HtmlText::remainingSize(rt::Array<rt::Int>* sizes) {
    rt::Int s = 0;
    for (rt::Int i = sizePos; i < sizes->length(); i++) {
        rt::Int w = (*sizes)[i];
        if (w < 0) return s - w - 1;
        s += w;
    }
    return s;
}

void HtmlText::buildSizes(rt::Xml* node, Font* font, rt::Array<rt::Int>* sizes) {
    if (node->kind == rt::Xml::Kind::Text) {
        rt::String t = htmlToText(node->nodeValue);
        rt::Int width = 0, prev = prevChar;
        for (rt::Int i = 0; i < t.length(); i++) {
            rt::Int cc = t.unitAt(i);
            FontChar* e = font->glyphFor(cc);
            rt::Int k = e->getKerningOffset(prev);
            if (cc == 10 || font->charset->isBreakChar(prev, cc)) {
                sizes->push(-width - 1);
                return;
            }
            width += k + e->width + letterSpacing;
            prev = cc;
        }
        sizes->push(width);
        return;
    }
    if (node->kind == rt::Xml::Kind::Element) {
        const rt::String& name = node->nodeName;
        if (name == u"br") {
            sizes->push(-1);
        } else if (name == u"font") {
            for (const auto& a : *node->attributes)
                if (a.key == u"face") {
                    // A face nobody knows keeps the font around it.
                    if (Font* f = loadFont(a.value)) font = f;
                }
            sizes->push(0);
        } else if (name == u"img") {
            Tile* tile = loadImage(node->get(u"src"));
            sizes->push((tile ? tile->width : 8) + letterSpacing);
        } else {
            sizes->push(0);
        }
    }
    for (rt::Xml* c : *node->children) buildSizes(c, font, sizes);
}

void HtmlText::addNode(rt::Xml* node, Font* font, bool rebuild, bool handleAlign, rt::Array<rt::Int>* sizes,
                       rt::Array<rt::Int>* lines) {
    sizePos++;
    bool calcLines = !rebuild && !handleAlign && lines;
    Align align = handleAlign ? textAlign : Align::Left;
    auto lineBreak = [&] {
        if (xPos > xMax) xMax = xPos;
        if (calcLines) lines->push(xPos);
        if (align != Align::Left) {
            xPos = lines && !lines->isEmpty() ? lines->shift() : 0;
            if (xPos < xMin) xMin = xPos;
        } else {
            xPos = 0;
        }
        lineStart = xPos;
        yPos += font->lineHeight + lineSpacing;
        prevChar = -1;
    };
    if (node->kind == rt::Xml::Kind::Text) {
        rt::String t = splitText(htmlToText(node->nodeValue), xPos - lineStart, remainingSize(sizes));
        // Runs in another font share the text's baseline.
        rt::Int dy = this->font->baseLine - font->baseLine;
        for (rt::Int i = 0; i < t.length(); i++) {
            rt::Int cc = t.unitAt(i);
            if (cc == 10) {
                lineBreak();
                continue;
            }
            FontChar* e = font->glyphFor(cc);
            xPos += e->getKerningOffset(prevChar);
            if (rebuild) {
                g3d::Vector* c = glyphs->curColor;
                glyphs->content->add(xPos, yPos + dy, e->t, c->x, c->y, c->z, c->w);
            }
            if (yPos == 0 && e->t->dy + dy < calcYMin) calcYMin = e->t->dy + dy;
            xPos += e->width + letterSpacing;
            prevChar = cc;
        }
        return;
    }
    TileGroup* savedGroup = nullptr;
    g3d::Vector* savedColor = nullptr;
    if (node->kind == rt::Xml::Kind::Element) {
        const rt::String& name = node->nodeName;
        if (name == u"br") {
            lineBreak();
        } else if (name == u"font") {
            // The attributes apply in the order they are written.
            for (const auto& a : *node->attributes) {
                g3d::Vector* cur = glyphs->curColor;
                if (a.key == u"color") {
                    if (!savedColor) savedColor = new g3d::Vector(cur->x, cur->y, cur->z, cur->w);
                    rt::String v = expandShortColor(a.value);
                    glyphs->setDefaultColor((u"0x" + v.substring(1)).parseInt().value_or(0));
                } else if (a.key == u"opacity") {
                    if (!savedColor) savedColor = new g3d::Vector(cur->x, cur->y, cur->z, cur->w);
                    // An opacity that is no number leaves the alpha alone rather than poisoning it.
                    rt::Float o = a.value.parseFloat();
                    if (!std::isnan(o)) cur->w *= o;
                } else if (a.key == u"face") {
                    if (Font* f = loadFont(a.value)) font = f;
                    // Only a layout that builds glyphs needs the run's own group; a measurement
                    // leaves the tree alone.
                    if (rebuild) {
                        if (!savedGroup) savedGroup = glyphs;
                        TileGroup* g = TileGroup::create(font->tile, this);
                        g->curColor->set(cur->x, cur->y, cur->z, cur->w);
                        elements->push(g);
                        glyphs = g;
                    }
                }
            }
        } else if (name == u"img") {
            Tile* tile = loadImage(node->get(u"src"));
            // The magenta square's texture is made only when something is drawn.
            if (!tile) tile = rebuild ? Tile::fromColor(0xFF00FF, 8, 8) : new Tile(nullptr, 0, 0, 8, 8);
            if (realMaxWidth >= 0 && xPos > 0 && xPos + tile->width + letterSpacing + remainingSize(sizes) > realMaxWidth) {
                // A new line without alignment: the image starts at the left edge. The line still
                // counts, so that the lines before and after it keep their own offsets.
                if (xPos > xMax) xMax = xPos;
                if (calcLines) lines->push(xPos);
                if (align != Align::Left && lines && !lines->isEmpty()) lines->shift();
                xPos = lineStart = 0;
                yPos += font->lineHeight + lineSpacing;
            }
            rt::Int y = yPos + font->baseLine - tile->height;  // the image stands on the baseline
            if (tile->dy + y < calcYMin) calcYMin = tile->dy + y;
            if (rebuild) {
                Bitmap* b = Bitmap::create(tile, this);
                b->setPosition(xPos, y);
                elements->push(b);
            }
            xPos += tile->width + letterSpacing;
        }
    }
    for (rt::Xml* c : *node->children) addNode(c, font, rebuild, handleAlign, sizes, lines);
    if (savedGroup) glyphs = savedGroup;
    if (savedColor) glyphs->curColor->set(savedColor->x, savedColor->y, savedColor->z, savedColor->w);
}

}  // namespace g2d
