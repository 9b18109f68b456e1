#include "gfxgen/PixelFont.h"

#include "gfxgen/ByteWriter.h"
#include "gfxgen/Canvas.h"
#include "rt/Error.h"

namespace gfxgen {

namespace {

constexpr rt::Int INK = static_cast<rt::Int>(0xFFFFFFFFu);
constexpr rt::Int SPACE_ADVANCE = 3;  // at scale 1
constexpr rt::Int DEFAULT_CHAR = 0x25A1;

// Pairs (first, second, pixels at scale 1) drawn closer than their advances place them.
struct Pair {
    char16_t first, second;
    rt::Int amount;
};
constexpr Pair KERNING[] = {{u'A', u'V', -1}, {u'V', u'A', -1}, {u'L', u'T', -1}, {u'T', u'A', -1}, {u'A', u'T', -1}};

rt::String num(rt::Int v) { return rt::String::ofInt(v); }

// Lower-case letters reuse the capitals' pictures: each entry is (code, glyph).
struct Entry {
    rt::Int code;
    PixelGlyph* glyph;
};

rt::Array<Entry>* entries(rt::Array<PixelGlyph*>* glyphs) {
    auto* out = new rt::Array<Entry>();
    for (PixelGlyph* g : *glyphs) out->push(Entry{g->code, g});
    for (PixelGlyph* g : *glyphs)
        if (g->code >= 'A' && g->code <= 'Z') out->push(Entry{g->code + 32, g});
    return out;
}

}  // namespace

PixelFont* PixelFont::parse(const rt::String& source) {
    auto* font = new PixelFont();
    PixelGlyph* current = nullptr;
    rt::Int lineNo = 0;
    for (const rt::String& raw : *source.split(u"\n")) {
        lineNo++;
        rt::String line = raw.trim();
        auto fail = [&](const rt::String& what) {
            throw rt::Error(u"pixel font line " + num(lineNo) + u": " + what);
        };
        bool inGlyph = current && current->rows->length() < ROWS;
        // Inside a glyph every line is a row (a row may be a single '#'); elsewhere '#' starts
        // a comment.
        if (line.length() == 0 || (!inGlyph && line.startsWith(u"#"))) continue;
        if (line.startsWith(u"U+")) {
            if (inGlyph) fail(u"the glyph before has not five rows");
            current = new PixelGlyph();
            current->code = (u"0x" + line.substring(2)).parseInt().value_or(-1);
            if (current->code <= 32 || current->code > 0xFFFF) fail(u"bad code " + line);
            font->glyphs->push(current);
            continue;
        }
        if (!inGlyph) fail(u"a row outside a glyph");
        for (rt::Int i = 0; i < line.length(); i++)
            if (line.charCodeAt(i) != '#' && line.charCodeAt(i) != '.') fail(u"rows hold only '#' and '.'");
        if (current->rows->length() == 0) {
            if (line.length() > 5) fail(u"a glyph is 1 to 5 pixels wide");
            current->width = line.length();
        } else if (line.length() != current->width) {
            fail(u"rows of one glyph differ in width");
        }
        current->rows->push(line);
    }
    if (current && current->rows->length() != ROWS) throw rt::Error(u"pixel font: the last glyph has not five rows");
    font->layout();
    return font;
}

void PixelFont::layout() {
    // Left to right in source order with one clear pixel around each glyph.
    rt::Int x = 1, y = 1;
    for (PixelGlyph* g : *glyphs) {
        if (x + g->width + 1 > PAGE_WIDTH) {
            x = 1;
            y += ROWS + 1;
        }
        g->x = x;
        g->y = y;
        x += g->width + 1;
    }
    pageHeight = (y + ROWS + 1 + 7) / 8 * 8;
}

void PixelFont::write(rt::Map<rt::String, rt::Bytes*>* files, const rt::String& prefix, rt::Int scale, bool text,
                      rt::Int nominalSize) {
    Canvas* page = new Canvas(PAGE_WIDTH * scale, pageHeight * scale);
    for (PixelGlyph* g : *glyphs)
        for (rt::Int row = 0; row < ROWS; row++)
            for (rt::Int col = 0; col < g->width; col++)
                if ((*g->rows)[row].charCodeAt(col) == '#')
                    page->fill((g->x + col) * scale, (g->y + row) * scale, scale, scale, INK);
    rt::String name = prefix.substring(prefix.lastIndexOf(u"/") + 1);
    rt::String pageName = name + u".png";
    // A line is 8 pixels at scale 1: a pixel of air above the 5-pixel glyphs, the baseline
    // under them, and two pixels for descenders and spacing.
    rt::Int size = nominalSize > 0 ? nominalSize : 6 * scale, lineHeight = 8 * scale, base = 6 * scale, yOffset = scale;
    rt::Array<Entry>* all = entries(glyphs);
    if (text) {
        rt::String out = u"info face=\"Pixel\" size=" + num(size) +
                         u" bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=0 aa=1 padding=0,0,0,0 spacing=1,1\n";
        out += u"common lineHeight=" + num(lineHeight) + u" base=" + num(base) + u" scaleW=" + num(page->width) +
               u" scaleH=" + num(page->height) + u" pages=1 packed=0\n";
        out += u"page id=0 file=\"" + pageName + u"\"\n";
        out += u"chars count=" + num(all->length() + 1) + u"\n";
        out += u"char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=" + num(SPACE_ADVANCE * scale) +
               u" page=0 chnl=15\n";
        for (const Entry& e : *all) {
            PixelGlyph* g = e.glyph;
            out += u"char id=" + num(e.code) + u" x=" + num(g->x * scale) + u" y=" + num(g->y * scale) + u" width=" +
                   num(g->width * scale) + u" height=" + num(ROWS * scale) + u" xoffset=0 yoffset=" + num(yOffset) +
                   u" xadvance=" + num((g->width + 1) * scale) + u" page=0 chnl=15\n";
        }
        out += u"kernings count=" + num(static_cast<rt::Int>(sizeof KERNING / sizeof KERNING[0])) + u"\n";
        for (const Pair& k : KERNING)
            out += u"kerning first=" + num(k.first) + u" second=" + num(k.second) + u" amount=" + num(k.amount * scale) +
                   u"\n";
        files->set(prefix + u".fnt", rt::Bytes::ofText(out));
    } else {
        auto* w = new ByteWriter();
        auto str16 = [&](const rt::String& s) {
            rt::Bytes* b = rt::Bytes::ofText(s);
            w->u16(b->length());
            w->raw(b);
        };
        w->text(u"BFNT");
        w->u8(0);
        w->u8(1);
        str16(u"Pixel");
        w->u16(size);
        str16(pageName);
        w->u16(lineHeight);
        w->u16(base);
        w->u32(DEFAULT_CHAR);
        auto record = [&](rt::Int code, rt::Int x, rt::Int y, rt::Int width, rt::Int height, rt::Int advance) {
            w->u32(code);
            for (rt::Int v : {x, y, width, height, static_cast<rt::Int>(0), yOffset, advance}) w->u16(v);
            for (const Pair& k : KERNING)
                if (k.second == code) {
                    w->u32(k.first);
                    w->u16(k.amount * scale);
                }
            w->u32(0);
        };
        record(32, 0, 0, 0, 0, SPACE_ADVANCE * scale);
        for (const Entry& e : *all) {
            PixelGlyph* g = e.glyph;
            record(e.code, g->x * scale, g->y * scale, g->width * scale, ROWS * scale, (g->width + 1) * scale);
        }
        w->u32(0);
        files->set(prefix + u".fnt", w->bytes());
    }
    files->set(prefix + u".png", page->toPNG());
}

PixelGlyph* PixelFont::glyph(rt::Int code) const {
    for (PixelGlyph* g : *glyphs)
        if (g->code == code) return g;
    return nullptr;
}

void PixelFont::drawText(Canvas* c, const rt::String& text, rt::Int x, rt::Int y, rt::Int scale, rt::Int colour) const {
    for (rt::Int i = 0; i < text.length(); i++) {
        PixelGlyph* g = glyph(text.charCodeAt(i));
        if (!g) continue;
        for (rt::Int row = 0; row < ROWS; row++)
            for (rt::Int col = 0; col < g->width; col++)
                if ((*g->rows)[row].charCodeAt(col) == u'#') c->fill(x + col * scale, y + row * scale, scale, scale, colour);
        x += (g->width + 1) * scale;
    }
}

rt::Int PixelFont::textWidth(const rt::String& text, rt::Int scale) const {
    rt::Int w = 0;
    for (rt::Int i = 0; i < text.length(); i++)
        if (PixelGlyph* g = glyph(text.charCodeAt(i))) w += (g->width + 1) * scale;
    return w > 0 ? w - scale : 0;
}

}  // namespace gfxgen
