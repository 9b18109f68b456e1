#include "gcore/fmt/bfnt/FontParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "g2d/Font.h"
#include "g2d/FontChar.h"
#include "g2d/Kerning.h"
#include "g2d/Tile.h"
#include "gcore/ResTestSupport.h"
#include "gcore/res/PackFixture.h"
#include "rt/Trace.h"

using namespace vvtest;
using gcore::fmt::bfnt::FontParser;

namespace {

// Page images by path; any other path fails like a missing resource. Remembers what was asked.
struct Pages {
    rt::Map<rt::String, g2d::Tile*>* tiles = new rt::Map<rt::String, g2d::Tile*>();
    rt::Array<rt::String>* asked = new rt::Array<rt::String>();
    rt::Array<rt::String>* trace = new rt::Array<rt::String>();
    rt::Fn<void(const rt::String&)> savedOutput = rt::Trace::output;

    Pages() {
        rt::Array<rt::String>* t = trace;
        rt::Trace::output = [t](const rt::String& line) { t->push(line); };
    }
    ~Pages() { rt::Trace::output = savedOutput; }
    g2d::Tile* add(const char* path) {
        auto* t = new g2d::Tile(nullptr, 0, 0, 256, 256);
        tiles->set(rt::String::fromUtf8(path), t);
        return t;
    }
    rt::Fn<g2d::Tile*(const rt::String&)> resolver() {
        auto* m = tiles;
        auto* a = asked;
        return [m, a](const rt::String& path) {
            a->push(path);
            if (!m->exists(path)) throw rt::Error(u"Resource file not found '" + path + u"'");
            return m->get(path);
        };
    }
    g2d::Font* parse(rt::Bytes* bytes, const char* path = "fonts/exported/t_12.fnt") {
        return FontParser::parse(bytes, rt::String::fromUtf8(path), resolver());
    }
    std::string askedPaths() const { return rt::join(asked, u" ").toStdString(); }
    std::string traced() const { return rt::join(trace, u"|").toStdString(); }
};

std::string text(const rt::String& s) { return s.isNull() ? "(null)" : s.toStdString(); }

// Everything a text layout reads of a font, glyphs by code with their kerning lists in order.
std::string describe(g2d::Font* f) {
    std::string out = text(f->name) + " size " + std::to_string(f->size) + "/" + std::to_string(f->initSize) + " line " +
                      std::to_string(f->lineHeight) + " base " + std::to_string(f->baseLine) + " page " +
                      text(f->tilePath) + "\n";
    std::vector<int> codes;
    for (rt::Int c : *f->glyphs->keys()) codes.push_back(c);
    std::sort(codes.begin(), codes.end());
    for (int c : codes) {
        g2d::FontChar* g = f->glyphs->get(c);
        out += std::to_string(c) + ": " + std::to_string(g->t->x) + "," + std::to_string(g->t->y) + " " +
               std::to_string(g->t->width) + "x" + std::to_string(g->t->height) + " +" + std::to_string(g->t->dx) + "," +
               std::to_string(g->t->dy) + " adv " + std::to_string(g->width);
        for (g2d::Kerning* k = g->kerning; k; k = k->next)
            out += " k" + std::to_string(k->prevChar) + "=" + std::to_string(k->offset);
        if (g == f->defaultChar) out += " default";
        out += "\n";
    }
    return out;
}

// One font in every layout: "A" (8x20 at dy 4), "V", "?", the euro sign and a 10-pixel-high
// space; kerning V after A -1, A after V -2, and a pair naming a glyph that does not exist.
const char* EXPECTED =
    "Pixel Sans size 12/12 line 14 base 19 page t_12.png\n"
    "32: 0,0 0x10 +0,0 adv 4\n"
    "63: 30,0 6x12 +0,2 adv 7 default\n"
    "65: 10,20 8x20 +1,4 adv 9 k86=-2\n"
    "86: 20,20 8x20 +0,4 adv 9 k65=-1\n"
    "8364: 40,0 7x12 +-1,2 adv 8\n";

const char* TEXT_FONT =
    "info face=\"Pixel Sans\" size=12 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=0 aa=1 "
    "padding=0,0,0,0 spacing=1,1\r\n"
    "common lineHeight=14 base=0 scaleW=256 scaleH=256 pages=1 packed=0\r\n"
    "page id=0 file=\"t_12.png\"\r\n"
    "chars count=5\n"
    "char id=32   x=0     y=0     width=0     height=10    xoffset=0     yoffset=0     xadvance=4     page=0  chnl=15\n"
    "char id=63   x=30    y=0     width=6     height=12    xoffset=0     yoffset=2     xadvance=7     page=0  chnl=15\n"
    "char id=65   x=10    y=20    width=8     height=20    xoffset=1     yoffset=4     xadvance=9     page=0  chnl=15\n"
    "char id=86   x=20    y=20    width=8     height=20    xoffset=0     yoffset=4     xadvance=9     page=0  chnl=15\n"
    "char id=8364 x=40    y=0     width=7     height=12    xoffset=-1    yoffset=2     xadvance=8     page=0  chnl=15\n"
    "kernings count=3\n"
    "kerning first=65  second=86  amount=-1\n"
    "kerning first=86  second=65  amount=-2\n"
    "kerning first=65  second=999 amount=-3\n";

const char* XML_FONT = R"(<?xml version="1.0"?>
<font>
  <info face="Pixel Sans" size="12" bold="0" italic="0"/>
  <common lineHeight="14" base="0" scaleW="256" scaleH="256" pages="1" packed="0"/>
  <pages>
    <page id="0" file="t_12.png" />
  </pages>
  <chars count="5">
    <char id="32" x="0" y="0" width="0" height="10" xoffset="0" yoffset="0" xadvance="4" page="0" chnl="15" />
    <char id="63" x="30" y="0" width="6" height="12" xoffset="0" yoffset="2" xadvance="7" page="0" chnl="15" />
    <char id="65" x="10" y="20" width="8" height="20" xoffset="1" yoffset="4" xadvance="9" page="0" chnl="15" />
    <char id="86" x="20" y="20" width="8" height="20" xoffset="0" yoffset="4" xadvance="9" page="0" chnl="15" />
    <char id="8364" x="40" y="0" width="7" height="12" xoffset="-1" yoffset="2" xadvance="8" page="0" chnl="15" />
  </chars>
  <kernings count="3">
    <kerning first="65" second="86" amount="-1" />
    <kerning first="86" second="65" amount="-2" />
    <kerning first="65" second="999" amount="-3" />
  </kernings>
</font>
)";

// The pair under "A" names "V", which comes later: it waits for it. The euro sign is written
// as the entity text.
const char* PER_CHAR_XML_FONT = R"(<font family="Pixel Sans" size="12" height="14">
  <glyph code=" " rect="0 0 0 10" offset="0 0" width="4"/>
  <glyph code="?" rect="30 0 6 12" offset="0 2" width="7"/>
  <glyph code="A" rect="10 20 8 20" offset="1 4" width="9">
    <kerning id="V" advance="-1"/>
    <kerning id="&amp;#999;" advance="-3"/>
  </glyph>
  <glyph code="V" rect="20 20 8 20" offset="0 4" width="9">
    <kerning id="A" advance="-2"/>
  </glyph>
  <glyph code="&amp;#8364;" rect="40 0 7 12" offset="-1 2" width="8"/>
</font>)";

struct Glyph {
    int code, x, y, w, h, dx, dy, adv;
};
const std::vector<Glyph> GLYPHS = {
    {32, 0, 0, 0, 10, 0, 0, 4}, {63, 30, 0, 6, 12, 0, 2, 7}, {65, 10, 20, 8, 20, 1, 4, 9},
    {86, 20, 20, 8, 20, 0, 4, 9}, {8364, 40, 0, 7, 12, -1, 2, 8},
};

LeBytes bmfBinary(int pages = 1) {
    LeBytes b;
    b.raw("BMF").u8(3);
    LeBytes info;
    info.u16(12).u8(0).u8(0).u16(100).u8(1).u8(0).u8(0).u8(0).u8(0).u8(1).u8(1).u8(0).raw("Pixel Sans").u8(0);
    b.u8(1).u32(static_cast<int64_t>(info.v.size())).raw(std::string(info.v.begin(), info.v.end()));
    b.u8(2).u32(15).u16(14).u16(0).u16(256).u16(256).u16(pages).u8(0).u8(0).u8(0).u8(0).u8(0);
    b.u8(3).u32(9).raw("t_12.png").u8(0);
    b.u8(4).u32(20 * static_cast<int64_t>(GLYPHS.size()));
    for (const Glyph& g : GLYPHS) b.u32(g.code).u16(g.x).u16(g.y).u16(g.w).u16(g.h).u16(g.dx).u16(g.dy).u16(g.adv).u8(0).u8(15);
    b.u8(5).u32(30);
    b.u32(65).u32(86).u16(-1).u32(86).u32(65).u16(-2).u32(65).u32(999).u16(-3);
    b.u8(9).u32(3).raw("xyz");  // a block of a kind nobody reads
    return b;
}

LeBytes bfnt() {
    LeBytes b;
    b.raw("BFNT").u8(0).u8(1).u16(10).raw("Pixel Sans").u16(12).u16(8).raw("t_12.png").u16(14).u16(19).u32(63);
    for (const Glyph& g : GLYPHS) {
        b.u32(g.code).u16(g.x).u16(g.y).u16(g.w).u16(g.h).u16(g.dx).u16(g.dy).u16(g.adv);
        if (g.code == 65) b.u32(86).u16(-2);
        if (g.code == 86) b.u32(65).u16(-1);
        b.u32(0);
    }
    b.u32(0);
    b.u32(70).raw("whatever follows the end is not read");
    return b;
}

}  // namespace

TEST(gcore_fmt_bfnt_FontParser, EveryLayoutReadsTheSameFont) {
    struct Case {
        const char* layout;
        rt::Bytes* bytes;
    };
    for (Case c : {
             Case{"BMFont text", textBytes(TEXT_FONT)},
             Case{"BMFont XML", textBytes(XML_FONT)},
             Case{"per-character XML", textBytes(PER_CHAR_XML_FONT)},
             Case{"BMFont binary", bmfBinary().bytes()},
             Case{"BFNT", bfnt().bytes()},
         }) {
        Pages pages;
        g2d::Tile* page = pages.add("fonts/exported/t_12.png");
        g2d::Font* f = pages.parse(c.bytes);
        EXPECT_EQ(describe(f), EXPECTED) << c.layout;
        EXPECT_EQ(f->tile, page) << c.layout;
        EXPECT_EQ(f->glyphs->get(65)->t->innerTex, page->innerTex) << c.layout;
        EXPECT_EQ(pages.askedPaths(), "fonts/exported/t_12.png") << c.layout;
        EXPECT_EQ(pages.traced(), "") << c.layout;
    }
}

TEST(gcore_fmt_bfnt_FontParser, WhatTheFileLeavesOutIsFilledIn) {
    // No space, no base line, none of the default glyphs but "?".
    Pages pages;
    pages.add("f.png");
    g2d::Font* f = pages.parse(textBytes("info face=Plain size=13\ncommon lineHeight=15 base=0 pages=1\n"
                                         "page id=0 file=\"f.png\"\nchar id=63 x=1 y=1 width=5 height=9 xoffset=0 yoffset=1 xadvance=6\n"),
                               "f.fnt");
    EXPECT_EQ(text(f->name), "Plain");
    g2d::FontChar* space = f->glyphs->get(32);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->width, 6);  // half the size, rounded down
    EXPECT_EQ(space->t->width, 0);
    EXPECT_EQ(f->baseLine, 13);  // no A, a or 0: line height - 2 - half the space's height (0)
    EXPECT_EQ(f->defaultChar, f->glyphs->get(63));

    // "a" measures the base line when there is no "A"; the file's own base line wins over both.
    Pages more;
    more.add("f.png");
    g2d::Font* lower = more.parse(textBytes("info size=8\ncommon lineHeight=10 base=0 pages=1\npage file=f.png\n"
                                            "char id=97 x=0 y=0 width=4 height=5 xoffset=0 yoffset=3 xadvance=5\n"
                                            "char id=32 x=0 y=0 width=0 height=3 xoffset=0 yoffset=0 xadvance=2\n"),
                                  "f.fnt");
    EXPECT_EQ(lower->baseLine, 6);  // truncate(3 + 5 - 1.5)
    EXPECT_NE(lower->defaultChar, lower->glyphs->get(97));
    EXPECT_EQ(lower->defaultChar, lower->nullChar);
    g2d::Font* given = more.parse(textBytes("info size=8\ncommon lineHeight=10 base=7 pages=1\npage file=f.png\n"), "f.fnt");
    EXPECT_EQ(given->baseLine, 7);
}

TEST(gcore_fmt_bfnt_FontParser, MissingPageFallsBackToTheFontsOwnNameWithAWarning) {
    Pages pages;
    g2d::Tile* own = pages.add("fonts/big_20.png");
    g2d::Font* f = pages.parse(textBytes("info size=20\ncommon lineHeight=22 base=16 pages=2\npage id=0 file=\"exported.png\"\n"
                                         "page id=1 file=\"second.png\"\n"),
                               "fonts/big_20.fnt");
    EXPECT_EQ(f->tile, own);
    EXPECT_EQ(text(f->tilePath), "big_20.png");
    EXPECT_EQ(pages.askedPaths(), "fonts/exported.png fonts/big_20.png");  // the second page is never loaded
    EXPECT_EQ(pages.traced(),
              "Warning: BMF format only supports one page at the moment.|"
              "Warning: Could not find referenced font texture at \"exported.png\", trying to resolve same name as fnt!");
    // When the fall-back is missing too, the loader's error reaches the caller.
    Pages none;
    EXPECT_EQ(errorOf([&] { none.parse(textBytes("info size=20\ncommon pages=1\npage file=x.png\n"), "fonts/big_20.fnt"); }),
              "Resource file not found 'fonts/big_20.png'");
}

TEST(gcore_fmt_bfnt_FontParser, FilesOfNoLayoutOrCutShortAreRefused) {
    LeBytes negativeBlock;
    negativeBlock.raw("BMF").u8(3).u8(1).u32(-6);
    LeBytes hugeBlock;
    hugeBlock.raw("BMF").u8(3).u8(4).u32(2000).u32(65);
    LeBytes badZero = bfnt();
    badZero.v[4] = 1;
    LeBytes badVersion = bfnt();
    badVersion.v[5] = 2;
    LeBytes cutBfnt = bfnt();
    cutBfnt.v.resize(60);
    struct Case {
        const char* what;
        rt::Bytes* bytes;
        const char* error;
    };
    for (Case c : {
             Case{"unknown signature", bytesOf({0x0D, 0x0C, 0x0B, 0x0A, 1}), "Unknown font signature 0A0B0C0D"},
             Case{"high bit in the signature", bytesOf({0x00, 0x00, 0x00, 0xFE}), "Unknown font signature FE000000"},
             Case{"shorter than a signature", bytesOf({'i', 'n', 'f'}), "Unknown font signature 00000000"},
             Case{"BFNT zero byte not 0", badZero.bytes(), "Not a BFNT file!"},
             Case{"BFNT version 2", badVersion.bytes(), "Unknown BFNT version: 2"},
             Case{"BFNT cut inside a glyph", cutBfnt.bytes(), "Truncated font file fonts/exported/t_12.fnt"},
             // A block size pointing backwards would read the same block for ever.
             Case{"BMF negative block size", negativeBlock.bytes(), "Corrupted font file fonts/exported/t_12.fnt"},
             Case{"BMF block beyond the file", hugeBlock.bytes(), "Corrupted font file fonts/exported/t_12.fnt"},
             Case{"BMF without a page", bmfBinary().bytes()->sub(0, 4 + 5 + 25 + 5 + 15),
                  "Font file names no page image: fonts/exported/t_12.fnt"},
             Case{"text without a page", textBytes("info size=8\nchar id=65 x=0 y=0 width=4 height=5\n"),
                  "Font file names no page image: fonts/exported/t_12.fnt"},
             Case{"BMFont XML without kernings", textBytes("<font><info face='a' size='8'/><common lineHeight='9' base='7'/>"
                                                           "<pages><page id='0' file='t_12.png'/></pages><chars/></font>"),
                  "font is missing element kernings"},
         }) {
        Pages pages;
        pages.add("fonts/exported/t_12.png");
        EXPECT_EQ(errorOf([&] { pages.parse(c.bytes); }), c.error) << c.what;
    }
}
