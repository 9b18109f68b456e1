#include "gfxgen/SampleGfx.h"

#include <gtest/gtest.h>

#include "gfxgen/Canvas.h"
#include "gfxgen/PixelFont.h"
#include "gfxgen/TitleAtlas.h"
#include "rt/Error.h"
#include "rt/File.h"

namespace {

rt::String fontSource() { return rt::File::getText(rt::String::fromUtf8(VV_SOURCE_DIR "/content/gfx/pixel_font.txt")); }

std::string errorOf(const char16_t* source) {
    try {
        gfxgen::PixelFont::parse(rt::String::fromUnits(source));
    } catch (const rt::Error& e) {
        return e.message().toStdString();
    }
    return "(no error)";
}

}  // namespace

// The pack is rebuilt only when a file's bytes change: drawing twice must give the same bytes.
TEST(tools_gfxgen_SampleGfx, DrawsTheSameBytesEveryTime) {
    rt::Map<rt::String, rt::Bytes*>* a = gfxgen::SampleGfx::files(fontSource());
    rt::Map<rt::String, rt::Bytes*>* b = gfxgen::SampleGfx::files(fontSource());
    ASSERT_EQ(a->size(), 165);
    EXPECT_EQ(a->size(), b->size());
    for (const auto& f : *a) {
        ASSERT_TRUE(b->exists(f.key)) << f.key.toStdString();
        EXPECT_TRUE(b->get(f.key)->equals(f.value)) << f.key.toStdString();
    }
}

TEST(tools_gfxgen_PixelFont, MalformedGlyphSourcesNameTheLine) {
    struct Case {
        const char16_t* source;
        const char* error;
    };
    for (Case c : {
             Case{u"# a comment\nU+0041\n.#.\n#.#\n###\n#.#\n", "pixel font: the last glyph has not five rows"},
             Case{u"U+0041\n.#.\n#.#\nU+0042\n", "pixel font line 4: the glyph before has not five rows"},
             Case{u"U+0041\n.#.\n#x#\n", "pixel font line 3: rows hold only '#' and '.'"},
             Case{u"U+0041\n.#.\n#.\n", "pixel font line 3: rows of one glyph differ in width"},
             Case{u"U+0041\n......\n", "pixel font line 2: a glyph is 1 to 5 pixels wide"},
             Case{u"U+0020\n", "pixel font line 1: bad code U+0020"},
             Case{u"\n.#.\n", "pixel font line 2: a row outside a glyph"},
         })
        EXPECT_EQ(errorOf(c.source), c.error) << rt::String::fromUnits(c.source).toStdString();
    // A row of one '#' inside a glyph is a row, not a comment.
    gfxgen::PixelFont* f = gfxgen::PixelFont::parse(u"# comment\nU+0021\n#\n#\n#\n.\n#\n");
    ASSERT_EQ(f->glyphs->length(), 1);
    EXPECT_EQ((*f->glyphs)[0]->width, 1);
}

// The title's logo spells the game's name in the pixel font (it used to be three blocks): every
// glyph pixel of each letter is gold, the gaps between are not, inside a gold frame.
TEST(tools_gfxgen_TitleAtlas, TheLogoSpellsTheGameInThePixelFont) {
    gfxgen::PixelFont* font = gfxgen::PixelFont::parse(fontSource());
    auto* c = new gfxgen::Canvas(300, 120);
    gfxgen::TitleAtlas::drawLogo(c, font, 0, 0, 300, 120);
    const rt::Int gold = gfxgen::TitleAtlas::LOGO_GOLD, s = gfxgen::TitleAtlas::LOGO_TEXT_SCALE;
    EXPECT_EQ(c->get(0, 0), gold);
    EXPECT_EQ(c->get(299, 119), gold);
    EXPECT_EQ(c->get(3, 60), gold) << "the inner frame";
    rt::String name = rt::String::fromUnits(gfxgen::TitleAtlas::GAME_NAME);
    rt::Int tw = font->textWidth(name, s);
    ASSERT_GT(tw, 100);
    ASSERT_LT(tw, 300 - 12);
    // Find where the name starts: the first gold pixel of the first glyph's top row.
    rt::Int x0 = (300 - tw) / 2, y0 = -1;
    for (rt::Int y = 6; y < 100 && y0 < 0; y++)
        for (rt::Int x = x0; x < x0 + s * 5; x++)
            if (c->get(x, y) == gold) {
                y0 = y;
                break;
            }
    ASSERT_GE(y0, 0);
    rt::Int x = x0, letters = 0;
    for (rt::Int i = 0; i < name.length(); i++) {
        gfxgen::PixelGlyph* g = font->glyph(name.charCodeAt(i));
        ASSERT_NE(g, nullptr) << "the font has every letter of the name";
        for (rt::Int row = 0; row < gfxgen::PixelFont::ROWS; row++)
            for (rt::Int col = 0; col < g->width; col++) {
                bool ink = (*g->rows)[row].charCodeAt(col) == u'#';
                rt::Int px = x + col * s + s / 2, py = y0 + row * s + s / 2;
                EXPECT_EQ(c->get(px, py) == gold, ink) << "letter " << i << " row " << row << " col " << col;
            }
        x += (g->width + 1) * s;
        letters++;
    }
    EXPECT_EQ(letters, 6);
}
