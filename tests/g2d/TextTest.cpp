#include "g2d/Text.h"

#include <gtest/gtest.h>

#include <string>

#include "g2d/Font.h"
#include "g2d/FontChar.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g2d/TileGroup.h"
#include "g2d/_TileGroup/TileLayerContent.h"
#include "g2d/col/Bounds.h"
#include "g3d/RecordingDriver.h"
#include "gcore/JapaneseCharset.h"

using g3d::test::EngineFixture;

namespace {

constexpr int IDEO = 0x4E2D;         // 中
constexpr int FULL_STOP = 0x3002;    // 。
constexpr int LEFT_CORNER = 0x300C;  // 「

// Every letter and digit advances 10 and draws an 8 x 10 box one pixel below the line's top;
// the space advances 5; a few East-Asian signs advance 10. Line height 12, baseline 9.
g2d::Font* font10(rt::Int baseLine = 9) {
    auto* f = new g2d::Font(u"fonts/test_10.fnt", 10);
    f->lineHeight = 12;
    f->baseLine = baseLine;
    auto glyph = [f](int code, int width) {
        f->glyphs->set(code, new g2d::FontChar(new g2d::Tile(nullptr, 0, 0, 8, 10, 0, 1), width));
    };
    for (int c = '0'; c <= '9'; c++) glyph(c, 10);
    for (int c = 'A'; c <= 'Z'; c++) glyph(c, 10);
    for (int c = 'a'; c <= 'z'; c++) glyph(c, 10);
    for (int c : {IDEO, FULL_STOP, LEFT_CORNER}) glyph(c, 10);
    glyph(' ', 5);
    return f;
}

std::u16string u16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
rt::String str(const std::u16string& s) { return rt::String::fromUnits(s.data(), static_cast<rt::Int>(s.size())); }

// A text outside any scene: it measures, but builds no quads.
g2d::Text* text(g2d::Font* f, const std::u16string& s, rt::Int spacing = 1) {
    auto* t = g2d::Text::create(f);
    t->set_letterSpacing(spacing);
    t->set_text(str(s));
    return t;
}

// Line feeds shown as "|".
std::string shown(const rt::String& s) {
    std::string out;
    for (rt::Int i = 0; i < s.length(); i++) {
        rt::Int c = s.unitAt(i);
        out += c == 10 ? '|' : c < 128 ? static_cast<char>(c) : '#';
    }
    return out;
}

// The top-left corner of every quad of a glyph group, "x,y" separated by spaces.
std::string quads(g2d::TileGroup* g) {
    std::string out;
    rt::Array<float>* v = g->content->tmp;
    for (rt::Int i = 0; i + 31 < v->length(); i += 32)
        out += (out.empty() ? "" : " ") + std::to_string(static_cast<int>(v->get(i))) + "," +
               std::to_string(static_cast<int>(v->get(i + 1)));
    return out;
}

// A layout container that counts the changes reported to it.
class Counter : public g2d::Object {
public:
    void contentChanged(g2d::Object* s) override { changes++; }
    rt::Int changes = 0;
};

// A live root: a scene allocated as its first sync does, without drawing.
g2d::Scene* liveScene() {
    auto* s = new g2d::Scene();
    s->onAdd();
    return s;
}

}  // namespace

TEST(g2d_Text, MeasuresLinesWithSpacingAfterEveryGlyph) {
    struct Case {
        const char* text;
        rt::Int letterSpacing, lineSpacing, baseLine;
        rt::Int width, height, sizeHeight;
    };
    for (Case c : {
             Case{"", 1, 0, 9, 0, 12, 9},           // empty: one line's height
             Case{"", 1, 0, 0, 0, 12, 12},          // no baseline: the line height stands in
             Case{"abc", 1, 0, 9, 33, 12, 9},       // the spacing follows the last glyph too
             Case{"abc", 0, 0, 9, 30, 12, 9},
             Case{"a\nb", 1, 3, 9, 11, 27, 24},     // line, spacing, line
             Case{"a b", 1, 0, 9, 28, 12, 9},
             Case{"ab\nabcd", 2, 0, 9, 48, 24, 21},  // the widest line
         }) {
        g2d::Text* t = text(font10(c.baseLine), u16(c.text), c.letterSpacing);
        t->set_lineSpacing(c.lineSpacing);
        EXPECT_EQ(t->get_textWidth(), c.width) << c.text;
        EXPECT_EQ(t->get_textHeight(), c.height) << c.text;
        EXPECT_EQ(t->calcSizeHeight, c.sizeHeight) << c.text;
    }
}

TEST(g2d_Text, KerningMovesTheGlyphAndShortensTheLine) {
    g2d::Font* f = font10();
    f->glyphs->get('V')->addKerning('A', -3);
    EngineFixture e;
    auto* scene = liveScene();
    g2d::Text* t = g2d::Text::create(f, scene);
    t->set_text(u"AVA");
    EXPECT_EQ(quads(t->glyphs), "0,1 8,1 19,1");  // V pulled back 3; the A after V is not kerned
    EXPECT_EQ(t->get_textWidth(), 30);
    t->set_text(u"A\nV");  // a line's first glyph follows nothing
    EXPECT_EQ(quads(t->glyphs), "0,1 0,13");
}

TEST(g2d_Text, WrapsAtBreakOpportunitiesOnly) {
    struct Case {
        const char* what;
        std::u16string text;
        rt::Float width;
        const char* split;
    };
    std::u16string ideos = {IDEO, IDEO, IDEO, IDEO, IDEO};
    for (const Case& c : {
             Case{"words of 30 in 50", u"abc abc abc", 50, "abc|abc|abc"},
             Case{"two words fit", u"ab abc abc", 60, "ab abc|abc"},
             Case{"one long word is not cut", u"abcdefgh", 50, "abcdefgh"},
             Case{"long word then short", u"abcdefgh ab", 50, "abcdefgh|ab"},
             Case{"line feeds are kept", u"ab\nabc abc", 75, "ab|abc abc"},
             Case{"no wrapping width", u"abc abc abc", -1, "abc abc abc"},
             Case{"ideographs break anywhere", ideos, 35, "###|##"},
         }) {
        g2d::Text* t = text(font10(), c.text, 0);
        t->set_maxWidth(c.width < 0 ? std::nullopt : std::optional<rt::Float>(c.width));
        EXPECT_EQ(shown(t->splitText(t->text)), c.split) << c.what;
    }
}

TEST(g2d_Text, WrappedLinesLoseTheirSpacesAndStillMeasureTheLongestWord) {
    g2d::Text* t = text(font10(), u"abc abc abc", 0);
    t->set_maxWidth(50);
    EXPECT_EQ(t->get_textWidth(), 30);
    EXPECT_EQ(t->get_textHeight(), 36);
    t->set_text(u"abcdefgh");
    EXPECT_EQ(t->get_textWidth(), 80);  // wider than 50: nothing to break at
    EXPECT_EQ(t->get_textHeight(), 12);
}

TEST(g2d_Text, JapaneseLinesNeverStartWithAFullStopNorEndWithAnOpeningBracket) {
    g2d::Font* f = font10();
    f->charset = new gcore::JapaneseCharset();
    struct Case {
        const char* what;
        std::u16string text;
        const char* split;
    };
    for (const Case& c : {
             // 3 ideographs fill 33; the full stop may not open the next line, so the last
             // ideograph goes down with it.
             Case{"full stop", {IDEO, IDEO, IDEO, FULL_STOP}, "##|##"},
             Case{"opening bracket", {IDEO, IDEO, LEFT_CORNER, IDEO}, "##|##"},
             Case{"bracket after a letter", {'a', 'b', LEFT_CORNER, IDEO}, "ab|##"},
         }) {
        g2d::Text* t = text(f, c.text, 1);
        t->set_maxWidth(33);
        EXPECT_EQ(shown(t->splitText(t->text)), c.split) << c.what;
    }
}

TEST(g2d_Text, ALineFeedAtTheWrappingEdgeAddsNoEmptyLine) {
    g2d::Font* f = font10();
    f->charset = new gcore::JapaneseCharset();
    // Three ideographs fill the width exactly; a line feed after an ideograph is a break
    // opportunity in East-Asian sets, and must not open a second, empty line.
    g2d::Text* t = text(f, {IDEO, IDEO, IDEO, '\n', 'a', 'b', 'c'}, 1);
    t->set_maxWidth(33);
    EXPECT_EQ(shown(t->splitText(t->text)), "###|abc");
    EXPECT_EQ(t->get_textHeight(), 24);
    // The line after a line feed starts at 0, as it is drawn: "ab a" fills 39 exactly.
    t = text(font10(), u"ab\nab a", 1);
    t->set_maxWidth(39);
    EXPECT_EQ(shown(t->splitText(t->text)), "ab|ab a");
}

TEST(g2d_Text, AlignsLinesInsideTheWrappingWidthOrTheWidestLine) {
    EngineFixture e;
    auto* scene = liveScene();
    struct Case {
        const char* what;
        g2d::Align align;
        rt::Float width;  // negative: no wrapping
        const char* text;
        const char* quads;
        rt::Int xMin;
    };
    for (Case c : {
             Case{"left", g2d::Align::Left, 100, "abcd", "0,1 10,1 20,1 30,1", 0},
             Case{"right without width ends at 0", g2d::Align::Right, -1, "ab", "-20,1 -10,1", -20},
             Case{"centre in 100", g2d::Align::Center, 100, "abcd", "30,1 40,1 50,1 60,1", 30},
             Case{"odd centre rounds down", g2d::Align::Center, 100, "a b", "37,1 47,1 52,1", 37},
             Case{"odd centre without width", g2d::Align::Center, -1, "a b", "-13,1 -3,1 2,1", -13},
             Case{"right in 100, two lines", g2d::Align::Right, 100, "a\nabc", "90,1 70,13 80,13 90,13", 70},
             Case{"multiline centre", g2d::Align::MultilineCenter, 100, "a\nabc", "10,1 0,13 10,13 20,13", 0},
             Case{"multiline right", g2d::Align::MultilineRight, -1, "a\nabc", "20,1 0,13 10,13 20,13", 0},
         }) {
        g2d::Text* t = g2d::Text::create(font10(), scene);
        t->set_letterSpacing(0);
        t->set_textAlign(c.align);
        if (c.width >= 0) t->set_maxWidth(c.width);
        t->set_text(rt::String::fromUtf8(c.text));
        EXPECT_EQ(quads(t->glyphs), c.quads) << c.what;
        EXPECT_EQ(t->calcXMin, c.xMin) << c.what;
        t->remove();
    }
}

TEST(g2d_Text, BoundsStartAtTheFirstLineAndCoverTheWrappingWidth) {
    g2d::Text* t = text(font10(), u"ab", 0);
    t->set_textAlign(g2d::Align::Right);
    t->setPosition(100, 50);
    auto* b = t->getBounds();
    EXPECT_EQ((std::vector<double>{b->xMin, b->yMin, b->xMax, b->yMax}), (std::vector<double>{80, 50, 100, 62}));
    b = t->getSize();
    EXPECT_EQ((std::vector<double>{b->xMin, b->yMin, b->xMax, b->yMax}), (std::vector<double>{-20, 0, 0, 9}));
    t->set_textAlign(g2d::Align::Left);
    t->set_maxWidth(70);
    b = t->getBounds();
    EXPECT_EQ((std::vector<double>{b->xMin, b->yMin, b->xMax, b->yMax}), (std::vector<double>{100, 50, 170, 62}));
    b = t->getSize();  // the size stays the text's own
    EXPECT_EQ((std::vector<double>{b->xMin, b->yMin, b->xMax, b->yMax}), (std::vector<double>{0, 0, 20, 9}));
}

TEST(g2d_Text, TheContainerWidthWrapsUnlessTheOwnersIsSmaller) {
    struct Case {
        std::optional<rt::Float> maxWidth;
        rt::Float constraint;
        rt::Float real;
    };
    for (Case c : {
             Case{80, 120, 80},
             Case{150, 120, 120},
             Case{std::nullopt, 120, 120},
             Case{80, -1, 80},
             Case{std::nullopt, -1, -1},
         }) {
        g2d::Text* t = text(font10(), u"abc abc abc abc", 0);
        t->set_maxWidth(c.maxWidth);
        t->constraintSize(c.constraint, 10);
        EXPECT_EQ(t->realMaxWidth, c.real) << c.constraint;
    }
    g2d::Text* t = text(font10(), u"abc abc abc abc", 0);
    t->set_maxWidth(80);
    t->constraintSize(120, -1);
    EXPECT_EQ(t->get_textHeight(), 24);  // 65 + 5 > 80: two words a line
    t->constraintSize(-1, -1);
    EXPECT_EQ(t->realMaxWidth, 80);
    t->set_maxWidth(std::nullopt);
    EXPECT_EQ(t->get_textHeight(), 12);
}

TEST(g2d_Text, LaysOutOnlyInASceneAndReportsEveryChange) {
    EngineFixture e;
    auto* scene = liveScene();
    auto* box = new Counter();
    g2d::Text* t = text(font10(), u"ab", 0);
    EXPECT_EQ(quads(t->glyphs), "");  // measured only
    EXPECT_EQ(t->get_textWidth(), 20);
    scene->addChild(t);
    EXPECT_EQ(quads(t->glyphs), "0,1 10,1");
    t->setParentContainer(box);
    rt::Int before = box->changes;
    t->set_text(u"ab");  // the same characters
    t->set_letterSpacing(0);
    t->set_maxWidth(std::nullopt);
    EXPECT_EQ(box->changes, before);
    t->set_text(rt::String());
    EXPECT_EQ(shown(t->text), "null");
    EXPECT_EQ(box->changes, before + 1);
    EXPECT_EQ(quads(t->glyphs), "0,1 10,1 20,1 30,1");
    EXPECT_FALSE(t->glyphs->visible);  // drawn by the text, not by the scene walk
}

TEST(g2d_Text, MeasuringAnotherStringKeepsTheTextsOwnLayout) {
    g2d::Text* t = text(font10(), u"ab", 1);
    EXPECT_EQ(t->calcTextWidth(u"abcd"), 44);
    EXPECT_FALSE(t->calcDone);
    EXPECT_EQ(t->get_textWidth(), 22);
    EXPECT_EQ(t->calcTextWidth(u"a"), 11);
    EXPECT_TRUE(t->calcDone);
    EXPECT_EQ(t->calcWidth, 22);
}

TEST(g2d_Text, ANewFontReplacesTheGlyphGroupAndTextWithoutFontTakesNoRoom) {
    g2d::Text* t = g2d::Text::create(nullptr);
    EXPECT_EQ(t->glyphs, nullptr);
    t->set_text(u"abc");
    EXPECT_EQ(t->get_textWidth(), 0);
    EXPECT_EQ(t->get_textHeight(), 0);
    t->set_maxWidth(5);
    EXPECT_EQ(shown(t->splitText(u"abc abc")), "abc abc");
    t->set_maxWidth(std::nullopt);
    g2d::Font* f = font10();
    t->set_font(f);
    g2d::TileGroup* first = t->glyphs;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(t->get_textWidth(), 33);
    t->set_font(f);
    EXPECT_EQ(t->glyphs, first);
    t->set_font(font10());
    EXPECT_NE(t->glyphs, first);
    EXPECT_EQ(first->parent, nullptr);
    EXPECT_EQ(t->numChildren(), 1);
}

TEST(g2d_Text, TextColourTintsTheDrawableAndKeepsItsAlpha) {
    g2d::Text* t = text(font10(), u"a");
    t->color->w = 0.5;
    t->set_textColor(0xFF8000);
    EXPECT_NEAR(t->color->x, 1.0, 1e-9);
    EXPECT_NEAR(t->color->y, 128 / 255.0, 1e-9);
    EXPECT_NEAR(t->color->z, 0.0, 1e-9);
    EXPECT_NEAR(t->color->w, 0.5, 1e-9);
}
