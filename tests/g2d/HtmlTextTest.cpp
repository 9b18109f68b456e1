#include "g2d/HtmlText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "g2d/Bitmap.h"
#include "g2d/Font.h"
#include "g2d/FontChar.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g2d/TileGroup.h"
#include "g2d/_TileGroup/TileLayerContent.h"
#include "g2d/col/Bounds.h"
#include "g3d/RecordingDriver.h"
#include "rt/Error.h"

using g3d::test::EngineFixture;

namespace {

// A live root: a scene allocated as its first sync does, without drawing.
g2d::Scene* liveScene() {
    auto* s = new g2d::Scene();
    s->onAdd();
    return s;
}

// Letters and digits advance 10 and draw an 8 x 10 box one pixel below the line's top; the
// space advances 5; "<", ">" and "&" advance 6. Line height 12, baseline 9.
g2d::Font* font10(rt::Int lineHeight = 12, rt::Int baseLine = 9) {
    auto* f = new g2d::Font(u"fonts/test_10.fnt", 10);
    f->lineHeight = lineHeight;
    f->baseLine = baseLine;
    auto glyph = [f](int code, int width) {
        f->glyphs->set(code, new g2d::FontChar(new g2d::Tile(nullptr, 0, 0, 8, 10, 0, 1), width));
    };
    for (int c = '0'; c <= '9'; c++) glyph(c, 10);
    for (int c = 'A'; c <= 'Z'; c++) glyph(c, 10);
    for (int c = 'a'; c <= 'z'; c++) glyph(c, 10);
    for (int c : {'<', '>', '&', ';'}) glyph(c, 6);
    glyph(' ', 5);
    return f;
}

// A laid-out markup text in a scene, letter spacing 0 unless told otherwise.
struct Fixture {
    EngineFixture engine;
    g2d::Scene* scene = liveScene();
    g2d::HtmlText* make(const char* markup, rt::Int spacing = 0, g2d::Font* f = nullptr) {
        auto* t = g2d::HtmlText::create(f ? f : font10(), scene);
        t->set_letterSpacing(spacing);
        t->set_text(rt::String::fromUtf8(markup));
        return t;
    }
};

// The top-left corner of every quad, "x,y" separated by spaces.
std::string quads(g2d::TileGroup* g) {
    std::string out;
    rt::Array<float>* v = g->content->tmp;
    for (rt::Int i = 0; i + 31 < v->length(); i += 32)
        out += (out.empty() ? "" : " ") + std::to_string(static_cast<int>(v->get(i))) + "," +
               std::to_string(static_cast<int>(v->get(i + 1)));
    return out;
}

// The colour of quad k as 0xRRGGBB and its alpha in hundredths.
struct QuadColor {
    int rgb, alpha;
    bool operator==(const QuadColor&) const = default;
};
QuadColor colorOf(g2d::TileGroup* g, int k) {
    rt::Array<float>* v = g->content->tmp;
    auto byte = [&](int i) { return static_cast<int>(v->get(k * 32 + i) * 255 + 0.5); };
    return {byte(4) << 16 | byte(5) << 8 | byte(6), static_cast<int>(v->get(k * 32 + 7) * 100 + 0.5)};
}

std::string shown(const rt::String& s) {
    std::string out;
    for (rt::Int i = 0; i < s.length(); i++) {
        rt::Int c = s.unitAt(i);
        out += c == 0xA0 ? '~' : c < 128 ? static_cast<char>(c) : '#';
    }
    return out;
}

std::vector<double> box(g2d::col::Bounds* b) { return {b->xMin, b->yMin, b->xMax, b->yMax}; }

}  // namespace

TEST(g2d_HtmlText, WhiteSpaceCollapsesAndThreeEntitiesAreDecoded) {
    struct Case {
        const char16_t* in;
        const char* out;
    };
    for (Case c : {
             Case{u"a  \t\r\n  b", "a b"},
             Case{u"\n\na", " a"},
             Case{u"a&lt;b&gt;c", "a<b>c"},
             Case{u"a&nbsp;b", "a~b"},
             Case{u"&amp;&foo;&1;&;", "&amp;&foo;&1;&;"},  // not ours: as written
             Case{u"&&lt;", "&<"},
             Case{u"&lt", "&lt"},
         })
        EXPECT_EQ(shown(g2d::HtmlText::htmlToText(rt::String::fromUnits(c.in))), c.out) << c.out;
}

TEST(g2d_HtmlText, BreaksEntitiesAndSpacesLayOutAsText) {
    Fixture f;
    g2d::HtmlText* t = f.make("a<br/>b");
    t->set_lineSpacing(3);
    EXPECT_EQ(quads(t->glyphs), "0,1 0,16");
    EXPECT_EQ(t->calcHeight, 12 + 3 + 12);
    EXPECT_EQ(t->calcWidth, 10);
    t = f.make("a \n\t b");  // one space of 5
    EXPECT_EQ(quads(t->glyphs), "0,1 10,1 15,1");
    t = f.make("&lt;a&gt;&foo;");
    EXPECT_EQ(quads(t->glyphs), "0,1 6,1 16,1 22,1 28,1 38,1 48,1 58,1");  // < a > & f o o ;
    t = f.make("<p>a<b>b</b></p>");  // unknown elements keep their content
    EXPECT_EQ(quads(t->glyphs), "0,1 10,1");
}

TEST(g2d_HtmlText, FontColourAndOpacityHoldInsideTheElementOnly) {
    Fixture f;
    struct Case {
        const char* markup;
        QuadColor inside;
    };
    for (Case c : {
             Case{"a<font color=\"#f00\">x</font>b", {0xFF0000, 100}},
             Case{"a<font color=\"#ff0000\">x</font>b", {0xFF0000, 100}},
             Case{"a<font color=\"#0a0b0c\">x</font>b", {0x0A0B0C, 100}},
             Case{"a<font color=\"#zz\">x</font>b", {0x000000, 100}},
             Case{"a<font opacity=\"0.5\">x</font>b", {0x336699, 50}},
             Case{"a<font color=\"#f00\" opacity=\"0.5\">x</font>b", {0xFF0000, 50}},
             Case{"a<font opacity=\"0.5\" color=\"#f00\">x</font>b", {0xFF0000, 100}},  // in written order
             Case{"a<font opacity=\"half\">x</font>b", {0x336699, 100}},  // no number: alpha kept
         }) {
        g2d::HtmlText* t = f.make(c.markup);
        t->set_textColor(0x336699);
        EXPECT_EQ(colorOf(t->glyphs, 0), (QuadColor{0x336699, 100})) << c.markup;
        EXPECT_EQ(colorOf(t->glyphs, 1), c.inside) << c.markup;
        EXPECT_EQ(colorOf(t->glyphs, 2), (QuadColor{0x336699, 100})) << c.markup;
        EXPECT_EQ(t->color->x, 1.0) << "the drawable itself stays white";
    }
}

TEST(g2d_HtmlText, AnUnknownImageIsAMagentaSquareStandingOnTheBaseline) {
    Fixture f;
    g2d::HtmlText* t = f.make("a<img src=\"nothing\"/>b", 1);
    ASSERT_EQ(t->elements->length(), 1);
    auto* img = dynamic_cast<g2d::Bitmap*>(t->elements->get(0));
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->get_x(), 11);
    EXPECT_EQ(img->get_y(), 9 - 8);
    EXPECT_EQ((std::vector<int>{img->tile->width, img->tile->height}), (std::vector<int>{8, 8}));
    EXPECT_EQ(quads(t->glyphs), "0,1 20,1");  // the letter spacing follows the image too
    // A known image comes from loadImage, and a text re-laid out makes a new bitmap.
    auto* tall = new g2d::Tile(nullptr, 0, 0, 4, 20);
    t->loadImage = [tall](const rt::String& src) { return src == u"tall" ? tall : nullptr; };
    t->set_text(u"a<img src=\"tall\"/>b");
    ASSERT_EQ(t->elements->length(), 1);
    EXPECT_EQ(dynamic_cast<g2d::Bitmap*>(t->elements->get(0))->tile, tall);
    EXPECT_EQ(img->parent, nullptr);
    EXPECT_EQ(t->calcYMin, 9 - 20);
    EXPECT_EQ(quads(t->glyphs), "0,1 16,1");
}

TEST(g2d_HtmlText, BoundsIncludeImagesButSizesDoNot) {
    Fixture f;
    auto* tall = new g2d::Tile(nullptr, 0, 0, 4, 20);
    auto* t = g2d::HtmlText::create(font10(), f.scene);
    t->loadImage = [tall](const rt::String&) { return tall; };
    t->set_letterSpacing(0);
    t->set_text(u"a<img src=\"x\"/>");
    EXPECT_EQ(box(t->getBounds()), (std::vector<double>{0, -11, 14, 12}));
    EXPECT_EQ(box(t->getSize()), (std::vector<double>{0, 0, 14, 9}));
    EXPECT_TRUE(t->elements->get(0)->visible);
}

TEST(g2d_HtmlText, AWordSplitOverElementsWrapsAsOneWord) {
    Fixture f;
    // "ab" alone would fit after "abc " in 60, but "abcd" does not: the whole word goes down.
    g2d::HtmlText* t = f.make("abc ab<font color=\"#f00\">cd</font>");
    t->set_maxWidth(60);
    EXPECT_EQ(quads(t->glyphs), "0,1 10,1 20,1 0,13 10,13 20,13 30,13");
    EXPECT_EQ(colorOf(t->glyphs, 5).rgb, 0xFF0000);
    // Without the font element's help the word is cut nowhere either: it only overflows.
    t->set_maxWidth(200);
    EXPECT_EQ(quads(t->glyphs), "0,1 10,1 20,1 30,1 35,1 45,1 55,1 65,1");
    // A break opportunity inside the element ends the word there.
    t->set_maxWidth(60);
    t->set_text(u"abc ab<font color=\"#f00\"> cd</font>");
    EXPECT_EQ(quads(t->glyphs), "0,1 10,1 20,1 30,1 35,1 45,1 0,13 10,13");
}

TEST(g2d_HtmlText, AnImageThatDoesNotFitStartsAtTheLeftEvenCentred) {
    Fixture f;
    g2d::HtmlText* t = f.make("abcd<img src=\"x\"/>");
    t->set_textAlign(g2d::Align::Center);
    t->set_maxWidth(45);
    ASSERT_EQ(t->elements->length(), 1);
    EXPECT_EQ(t->elements->get(0)->get_x(), 0);
    EXPECT_EQ(t->elements->get(0)->get_y(), 12 + 9 - 8);
    EXPECT_EQ(quads(t->glyphs), "2,1 12,1 22,1 32,1");  // (45 - 40) / 2, rounded down
}

TEST(g2d_HtmlText, LinesAlignAcrossBreaks) {
    Fixture f;
    g2d::HtmlText* t = f.make("a<br/>abc");
    t->set_textAlign(g2d::Align::Right);
    t->set_maxWidth(100);
    EXPECT_EQ(quads(t->glyphs), "90,1 70,13 80,13 90,13");
    EXPECT_EQ(t->calcXMin, 70);
    t->set_textAlign(g2d::Align::MultilineCenter);
    EXPECT_EQ(quads(t->glyphs), "10,1 0,13 10,13 20,13");
}

TEST(g2d_HtmlText, AFaceRunsInItsOwnGroupOnTheSameBaseline) {
    Fixture f;
    g2d::Font* big = font10(24, 18);
    big->tile = new g2d::Tile(nullptr, 0, 0, 64, 64);
    g2d::HtmlText* t = g2d::HtmlText::create(font10(), f.scene);
    t->loadFont = [big](const rt::String& name) { return name == u"big" ? big : nullptr; };
    t->set_letterSpacing(0);
    t->set_text(u"a<font face=\"big\" color=\"#f00\">b</font>c<font face=\"unknown\">d</font>");
    ASSERT_EQ(t->elements->length(), 2);
    auto* run = dynamic_cast<g2d::TileGroup*>(t->elements->get(0));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->tile, big->tile);
    EXPECT_EQ(run->parent, t);
    EXPECT_TRUE(run->visible);  // drawn by the scene walk
    EXPECT_EQ(quads(run), "10,-8");  // baseline 9 - 18 lifts it, plus its own offset of 1
    EXPECT_EQ(colorOf(run, 0).rgb, 0xFF0000);
    EXPECT_EQ(quads(t->glyphs), "0,1 20,1");
    EXPECT_EQ(colorOf(t->glyphs, 1).rgb, 0xFFFFFF);
    EXPECT_EQ(quads(dynamic_cast<g2d::TileGroup*>(t->elements->get(1))), "30,1");  // unknown: the text's font
    EXPECT_EQ(t->calcYMin, 1 - 9);  // the big run's top counts on the first line
    EXPECT_EQ(t->numChildren(), 3);
}

TEST(g2d_HtmlText, MeasuringAddsNothingToTheTree) {
    g2d::Font* big = font10(24, 18);
    auto* t = g2d::HtmlText::create(font10());  // outside any scene
    t->loadFont = [big](const rt::String&) { return big; };
    t->set_letterSpacing(0);
    t->set_text(u"a<font face=\"big\">b</font>");
    t->set_textAlign(g2d::Align::Center);
    for (int i = 0; i < 3; i++) EXPECT_EQ(t->calcTextWidth(u"<font face=\"big\">bb</font>"), 20);
    EXPECT_EQ(t->get_textWidth(), 20);
    EXPECT_EQ(t->numChildren(), 1);  // the hidden glyph group only
    EXPECT_EQ(t->elements->length(), 0);
}

TEST(g2d_HtmlText, MalformedMarkupNamesTheText) {
    auto* t = g2d::HtmlText::create(font10());
    t->set_text(u"a<b>c");
    try {
        t->get_textWidth();
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        std::string m = e.message().toStdString();
        EXPECT_EQ(m.rfind("Could not parse a<b>c (Xml parse error: ", 0), 0u) << m;
        EXPECT_EQ(m.back(), ')') << m;
    }
}

TEST(g2d_HtmlText, ANewTextColourLaysOutAgain) {
    Fixture f;
    g2d::HtmlText* t = f.make("ab");
    EXPECT_EQ(colorOf(t->glyphs, 0).rgb, 0xFFFFFF);
    t->set_textColor(0x00FF00);
    EXPECT_EQ(colorOf(t->glyphs, 0).rgb, 0x00FF00);
    EXPECT_EQ(colorOf(t->glyphs, 1).rgb, 0x00FF00);
}
