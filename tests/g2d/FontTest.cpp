#include "g2d/Font.h"

#include <gtest/gtest.h>

#include "g2d/FontChar.h"
#include "g2d/Tile.h"
#include "gcore/Charset.h"

namespace {

// A font with its own glyphs for the given codes; each glyph's advance is its code, so a test
// can tell which glyph a lookup found.
g2d::Font* fontWith(std::initializer_list<int> codes) {
    auto* f = new g2d::Font(u"fonts/test_8.fnt", 8);
    for (int c : codes) f->glyphs->set(c, new g2d::FontChar(new g2d::Tile(nullptr, 0, 0, 4, 6), c));
    return f;
}

}  // namespace

TEST(g2d_Font, ConstructorMakesAnEmptyFontThatDrawsNothingForMissingCodes) {
    g2d::Font* f = new g2d::Font(u"fonts/exported/cyrillic_adys_12.fnt", 12);
    EXPECT_EQ(f->size, 12);
    EXPECT_EQ(f->initSize, 12);
    EXPECT_EQ(f->glyphs->size(), 0);
    EXPECT_EQ(f->charset, gcore::Charset::getDefault());
    ASSERT_NE(f->nullChar, nullptr);
    EXPECT_EQ(f->defaultChar, f->nullChar);
    EXPECT_EQ(f->nullChar->width, 0);
    EXPECT_EQ(f->nullChar->t->innerTex, nullptr);
    EXPECT_EQ(f->nullChar->t->width, 0);
    EXPECT_EQ(f->glyphFor('x'), f->nullChar);
    struct Case {
        const char16_t* name;
        const char* tilePath;
    };
    for (Case c : {
             Case{u"fonts/exported/cyrillic_adys_12.fnt", "fonts/exported/cyrillic_adys_12.png"},
             Case{u"plain", "plain.png"},
             Case{u"dir.v2/plain", "dir.v2/plain.png"},  // a dot in a folder name is no extension
             Case{u"a.b.fnt", "a.b.png"},
         })
        EXPECT_EQ((new g2d::Font(rt::String::fromUnits(c.name), 8))->tilePath.toStdString(), c.tilePath);
    EXPECT_TRUE((new g2d::Font(rt::String(), 8))->tilePath.isNull());
}

TEST(g2d_Font, MissingCharactersTakeTheirLookAlikes) {
    g2d::Font* f = fontWith({'A', 'C', 'E', 'e', 'c', ' ', '!', '"', '?'});
    struct Case {
        int code;
        int drawnAs;  // the code of the glyph found; 0: the default glyph
    };
    for (Case c : {
             Case{0x00E9, 'e'},   // é
             Case{0x00C9, 'E'},   // É
             Case{0x00E7, 'c'},   // ç
             Case{0x00C7, 'C'},   // Ç
             Case{0xFF21, 'A'},   // full-width A
             Case{0xFF01, '!'},   // full-width !
             Case{0x00A0, ' '},   // no-break space
             Case{0x3000, ' '},   // ideographic space
             Case{0x201C, '"'},   // left double quotation mark
             Case{0x20AC, 'E'},   // euro sign
             Case{0x00C8, 'E'},   // È
             Case{0x00E0, 0},     // à: "a" is missing too
             Case{0x4E00, 0},     // an ideograph: no substitute
             Case{'e', 'e'},
         }) {
        g2d::FontChar* g = f->glyphFor(c.code);
        if (c.drawnAs == 0)
            EXPECT_EQ(g, f->defaultChar) << std::hex << c.code;
        else
            EXPECT_EQ(g, f->glyphs->get(c.drawnAs)) << std::hex << c.code;
    }
    EXPECT_FALSE(f->hasChar(0x00E9));  // substitutes are not the font's own
    EXPECT_TRUE(f->hasChar('e'));
}

TEST(g2d_Font, LineBreaksKeepTheEmptyGlyphWhenTheDefaultIsReplaced) {
    g2d::Font* f = fontWith({'?'});
    f->defaultChar = f->glyphs->get('?');
    EXPECT_EQ(f->glyphFor(13), f->nullChar);
    EXPECT_EQ(f->glyphFor(10), f->nullChar);
    EXPECT_EQ(f->glyphFor(0x4E00), f->defaultChar);
    EXPECT_EQ(f->glyphFor(0x4E00)->width, '?');
    // A font with its own line feed glyph uses it.
    f->glyphs->set(10, new g2d::FontChar(new g2d::Tile(nullptr, 0, 0, 0, 0), 3));
    EXPECT_EQ(f->glyphFor(10)->width, 3);
}

TEST(g2d_FontChar, KerningTakesTheLastPairAddedForThePreviousCharacter) {
    auto* c = new g2d::FontChar(new g2d::Tile(nullptr, 0, 0, 4, 6), 5);
    EXPECT_EQ(c->getKerningOffset('A'), 0);
    c->addKerning('A', -1);
    c->addKerning('T', -2);
    c->addKerning('A', -3);
    EXPECT_EQ(c->getKerningOffset('A'), -3);
    EXPECT_EQ(c->getKerningOffset('T'), -2);
    EXPECT_EQ(c->getKerningOffset('V'), 0);
    EXPECT_EQ(c->getKerningOffset(-1), 0);  // the first character of a line
}
