#include "gcore/fmt/bfnt/FontParser.h"

#include <cmath>

#include "g2d/Font.h"
#include "g2d/FontChar.h"
#include "g2d/Tile.h"
#include "gcore/fmt/bfnt/Reader.h"
#include "rt/BytesInput.h"
#include "rt/Error.h"
#include "rt/Regex.h"
#include "rt/Trace.h"
#include "rt/Xml.h"

namespace gcore::fmt::bfnt {

namespace {

// First four bytes, little-endian.
constexpr rt::Int SIGN_XML_DECL = 0x6D783F3C;  // "<?xm"
constexpr rt::Int SIGN_XML_FONT = 0x6E6F663C;  // "<fon"
constexpr rt::Int SIGN_BMF3 = 0x03464D42;      // "BMF" 3
constexpr rt::Int SIGN_INFO = 0x6F666E69;      // "info"

constexpr char16_t ONE_PAGE_WARNING[] = u"Warning: BMF format only supports one page at the moment.";

rt::Int toInt(const rt::String& s) { return s.isNull() ? 0 : s.parseInt().value_or(0); }

rt::String hex8(rt::Int v) {
    static const char16_t digits[] = u"0123456789ABCDEF";
    char16_t out[8];
    auto u = static_cast<rt::UInt>(v);
    for (int k = 7; k >= 0; k--, u >>= 4) out[k] = digits[u & 0xF];
    return rt::String::fromUnits(out, 8);
}

// A glyph read from the file, cut once the page is known (a file may name its page after its
// characters).
struct GlyphRecord {
    rt::Int code, x, y, w, h, dx, dy, advance;
};
struct KerningRecord {
    rt::Int first, second, amount;
};

class Parse : public rt::Object {
public:
    Parse(const rt::String& path, rt::Fn<g2d::Tile*(const rt::String&)> resolveTile)
        : path(path), resolveTile(resolveTile) {
        font = new g2d::Font(rt::String(), 0);
        font->baseLine = 0;
    }

    // The page the file names, looked up beside the font file; when it is not there, the
    // font's own name with "png".
    g2d::Tile* resolvePage(const rt::String& name) {
        font->tilePath = name;
        rt::String dir = directory();
        try {
            return resolveTile(dir.length() > 0 ? dir + u"/" + name : name);
        } catch (const rt::Error&) {
            rt::Trace::write(u"Warning: Could not find referenced font texture at \"" + name +
                             u"\", trying to resolve same name as fnt!");
            return resolveSameName();
        }
    }
    g2d::Tile* resolveSameName() {
        rt::Int slash = path.lastIndexOf(u"/");
        rt::Int dot = path.lastIndexOf(u".");
        rt::String stem = dot > slash ? path.substring(0, dot) : path;
        font->tilePath = stem.substring(slash + 1) + u".png";
        return resolveTile(stem + u".png");
    }
    // The first page only: every glyph is cut from it.
    void page(const rt::String& name) {
        if (!pageTile) pageTile = resolvePage(name);
    }

    void glyph(const GlyphRecord& g) { glyphs->push(g); }
    void kerning(rt::Int first, rt::Int second, rt::Int amount) { kernings->push(KerningRecord{first, second, amount}); }

    // Cuts the glyphs, attaches the kerning pairs and fills in what the file left out.
    g2d::Font* finish() {
        if (!pageTile) throw rt::Error(u"Font file names no page image: " + path);
        for (const GlyphRecord& g : *glyphs)
            font->glyphs->set(g.code, new g2d::FontChar(pageTile->sub(g.x, g.y, g.w, g.h, g.dx, g.dy), g.advance));
        for (const KerningRecord& k : *kernings)
            if (g2d::FontChar* c = font->glyphs->get(k.second)) c->addKerning(k.first, k.amount);
        if (!font->glyphs->exists(32)) font->glyphs->set(32, new g2d::FontChar(pageTile->sub(0, 0, 0, 0), font->size / 2));
        font->tile = pageTile;
        if (font->baseLine == 0) {
            g2d::FontChar* space = font->glyphs->get(32);
            rt::Float p = space ? space->t->height / 2.0 : 0;
            g2d::FontChar* ref = nullptr;
            for (rt::Int code : {65, 97, 48})
                if ((ref = font->glyphs->get(code))) break;
            rt::Float base = ref ? ref->t->dy + ref->t->height - p : font->lineHeight - 2 - p;
            font->baseLine = static_cast<rt::Int>(std::trunc(base));
        }
        for (rt::Int code : {0xFFFD, 0x25A1, 63})
            if (g2d::FontChar* c = font->glyphs->get(code)) {
                font->defaultChar = c;
                break;
            }
        return font;
    }

    rt::String directory() const {
        rt::Int slash = path.lastIndexOf(u"/");
        return slash < 0 ? rt::String::empty() : path.substring(0, slash);
    }

    rt::String path;
    rt::Fn<g2d::Tile*(const rt::String&)> resolveTile;
    g2d::Font* font = nullptr;
    g2d::Tile* pageTile = nullptr;
    rt::Array<GlyphRecord>* glyphs = new rt::Array<GlyphRecord>();
    rt::Array<KerningRecord>* kernings = new rt::Array<KerningRecord>();
};

// -- BMFont text: "tag key=value key="quoted value" ..." per line --
void readText(Parse* p, const rt::Bytes* bytes) {
    rt::Regex* attribute = rt::Regex::create(u"\\s*([A-Za-z0-9]+)=(\"[^\"]*\"|[^ \\r]*)(?: |\\r|$)");
    for (const rt::String& line : *bytes->toText().split(u"\n")) {
        rt::Int space = line.indexOf(u" ");
        rt::String tag = space < 0 ? line : line.substring(0, space);
        rt::String rest = space < 0 ? rt::String::empty() : line.substring(space);
        auto* attrs = new rt::Map<rt::String, rt::String>();
        while (attribute->match(rest)) {
            rt::String value = attribute->matched(2);
            if (value.startsWith(u"\"")) value = value.substring(1, value.length() - 1);
            attrs->set(attribute->matched(1), value);
            rest = attribute->matchedRight();
        }
        auto num = [&](const char16_t* key) { return toInt(attrs->get(rt::String::fromUnits(key))); };
        if (tag == u"info") {
            if (attrs->exists(u"face")) p->font->name = attrs->get(u"face");
            p->font->size = p->font->initSize = num(u"size");
        } else if (tag == u"common") {
            p->font->baseLine = num(u"base");
            p->font->lineHeight = num(u"lineHeight");
            if (num(u"pages") != 1) rt::Trace::write(ONE_PAGE_WARNING);
        } else if (tag == u"page") {
            p->page(attrs->get(u"file"));
        } else if (tag == u"char") {
            p->glyph(GlyphRecord{num(u"id"), num(u"x"), num(u"y"), num(u"width"), num(u"height"), num(u"xoffset"),
                                 num(u"yoffset"), num(u"xadvance")});
        } else if (tag == u"kerning") {
            p->kerning(num(u"first"), num(u"second"), num(u"amount"));
        }
    }
}

// -- BMFont binary, version 3: typed blocks with their sizes --
rt::String zeroTerminated(rt::BytesInput& in) {
    auto* out = new rt::Array<std::uint8_t>();
    for (rt::Int b = in.readByte(); b != 0; b = in.readByte()) out->push(static_cast<std::uint8_t>(b));
    return rt::Bytes::ofData(out->begin(), static_cast<std::size_t>(out->length()))->toText();
}

void readBinary(Parse* p, const rt::Bytes* bytes) {
    rt::BytesInput in(bytes);
    in.skip(4);
    while (in.remaining() > 0) {
        rt::Int type = in.readByte();
        rt::Int size = in.readInt32();
        // The next block starts size bytes on: a size that points backwards or past the end
        // would loop or read outside the file.
        if (size < 0 || size > in.remaining()) throw rt::Error(u"Corrupted font file " + p->path);
        auto start = static_cast<rt::Int>(in.tell());
        switch (type) {
            case 1:
                p->font->size = p->font->initSize = in.readInt16();
                in.skip(12);
                p->font->name = zeroTerminated(in);
                break;
            case 2:
                p->font->lineHeight = in.readUInt16();
                p->font->baseLine = in.readUInt16();
                in.skip(4);
                if (in.readUInt16() != 1) rt::Trace::write(ONE_PAGE_WARNING);
                break;
            case 3:
                p->page(zeroTerminated(in));
                break;
            case 4:
                for (rt::Int k = 0; k < size / 20; k++) {
                    GlyphRecord g{};
                    g.code = in.readInt32();
                    g.x = in.readUInt16();
                    g.y = in.readUInt16();
                    g.w = in.readUInt16();
                    g.h = in.readUInt16();
                    g.dx = in.readInt16();
                    g.dy = in.readInt16();
                    g.advance = in.readInt16();
                    in.skip(2);  // page, channel
                    p->glyph(g);
                }
                break;
            case 5:
                for (rt::Int k = 0; k < size / 10; k++) {
                    rt::Int first = in.readInt32();
                    rt::Int second = in.readInt32();
                    p->kerning(first, second, in.readInt16());
                }
                break;
            default:
                break;
        }
        in.seek(start + size);
    }
}

// -- XML: the BMFont layout (with an "info" element) or one element per character --
rt::Int xmlCode(const rt::String& s) {
    if (s.startsWith(u"&#") && s.endsWith(u";")) return toInt(s.substring(2, s.length() - 1));
    return s.charCodeAt(0);
}

void readBMFontXml(Parse* p, rt::Xml* root) {
    rt::Xml* info = root->node(u"info");
    p->font->name = info->att(u"face");
    p->font->size = p->font->initSize = toInt(info->att(u"size"));
    rt::Xml* common = root->node(u"common");
    p->font->lineHeight = toInt(common->att(u"lineHeight"));
    p->font->baseLine = toInt(common->att(u"base"));
    for (rt::Xml* page : *root->node(u"pages")->elements()) {
        if (page->att(u"id") == u"0")
            p->page(page->att(u"file"));
        else
            rt::Trace::write(ONE_PAGE_WARNING);
    }
    for (rt::Xml* c : *root->node(u"chars")->elements())
        p->glyph(GlyphRecord{toInt(c->att(u"id")), toInt(c->att(u"x")), toInt(c->att(u"y")), toInt(c->att(u"width")),
                             toInt(c->att(u"height")), toInt(c->att(u"xoffset")), toInt(c->att(u"yoffset")),
                             toInt(c->att(u"xadvance"))});
    for (rt::Xml* k : *root->node(u"kernings")->elements())
        p->kerning(toInt(k->att(u"first")), toInt(k->att(u"second")), toInt(k->att(u"amount")));
}

void readPerCharXml(Parse* p, rt::Xml* root) {
    p->font->name = root->get(u"family");
    p->font->size = p->font->initSize = toInt(root->get(u"size"));
    p->font->lineHeight = toInt(root->get(u"height"));
    p->pageTile = p->resolveSameName();
    for (rt::Xml* g : *root->elements()) {
        rt::Array<rt::String>* rect = g->att(u"rect").split(u" ");
        rt::Array<rt::String>* offset = g->att(u"offset").split(u" ");
        rt::Int code = xmlCode(g->att(u"code"));
        p->glyph(GlyphRecord{code, toInt(rect->get(0)), toInt(rect->get(1)), toInt(rect->get(2)), toInt(rect->get(3)),
                             toInt(offset->get(0)), toInt(offset->get(1)), toInt(g->att(u"width"))});
        // A pair under glyph c naming k kerns k when it follows c; glyphs are cut at the end,
        // so a pair naming a later glyph waits for it like any other.
        for (rt::Xml* k : *g->elements()) p->kerning(code, xmlCode(k->att(u"id")), toInt(k->att(u"advance")));
    }
}

void readXml(Parse* p, const rt::Bytes* bytes) {
    rt::Xml* root = rt::Xml::parse(bytes->toText())->firstElement();
    if (!root) throw rt::Error(u"Font file has no root element: " + p->path);
    if (root->hasNode(u"info"))
        readBMFontXml(p, root);
    else
        readPerCharXml(p, root);
}

}  // namespace

g2d::Font* FontParser::parse(const rt::Bytes* bytes, const rt::String& path,
                             rt::Fn<g2d::Tile*(const rt::String&)> resolveTile) {
    Parse* p = new Parse(path, resolveTile);
    rt::Int sign = bytes->length() >= 4 ? bytes->getInt32(0) : 0;
    try {
        switch (sign) {
            case SIGN_XML_DECL:
            case SIGN_XML_FONT:
                readXml(p, bytes);
                return p->finish();
            case SIGN_BMF3:
                readBinary(p, bytes);
                return p->finish();
            case Reader::MAGIC: {
                g2d::Font* font = (new Reader(new rt::BytesInput(bytes)))->read([p](const rt::String& name) {
                    return p->resolvePage(name);
                });
                font->tilePath = p->font->tilePath;  // the name the page was found under
                return font;
            }
            case SIGN_INFO:
                readText(p, bytes);
                return p->finish();
            default:
                throw rt::Error(u"Unknown font signature " + hex8(sign));
        }
    } catch (const rt::Error& e) {
        if (e.message() == u"Eof") throw rt::Error(u"Truncated font file " + path);
        throw;
    }
}

}  // namespace gcore::fmt::bfnt
