// The rich text: markup conversion, colour table and tier colours, font and wrapping choices,
// inline images from the interface library with their size fall-backs and vertical alignment.
#include "ui/Text.h"

#include <gtest/gtest.h>

#include "g2d/Bitmap.h"
#include "g2d/Font.h"
#include "g2d/Tile.h"
#include "src/ui/UiFixture.h"

namespace {

class ui_Text : public uitest::UiTest {};

std::string shown(ui::Text* t) { return t->text.toStdString(); }

}  // namespace

TEST_F(ui_Text, MarkupBecomesTheEnginesTags) {
    ui::Text* t = ui::Text::create();
    struct Case {
        const char16_t* in;
        const char* out;
    } cases[] = {
        {u"deal {42@BR} damage", "deal <font color=\"#F26C6C\">42</font> damage"},
        {u"{grass@GO}", "<font color=\"#00FF00\">grass</font>"},
        {u"{x@ZZ}", "<font color=\"#FFFFFF\">x</font>"},  // unknown code: the text's own colour
        // The search starts at the first brace and stops at the first closing code.
        {u"{a} b {c@RE}", "<font color=\"#FFFFFF\">a} b {c</font>"},
        {u"press {key@img} now", "press <img src=\"key\"/> now"},
        {u"{bad name@img}", "{bad name@img}"},
        {u"a < b & c", "a &lt; b &amp; c"},
        {u"{1<2@BL} & {ok@BL}", "<font color=\"#0000FF\">1&lt;2</font> &amp; <font color=\"#0000FF\">ok</font>"},
        {u"one\ntwo", "one<br/>two"},
        {u"{a\nb@BR}", "{a<br/>b@BR}"},  // a tag never spans a line feed
        {u"no tags", "no tags"},
        {u"{lower@br}", "{lower@br}"},
    };
    for (const Case& c : cases) {
        t->set_text(rt::String::fromUnits(c.in));
        EXPECT_EQ(shown(t), c.out) << rt::String::fromUnits(c.in).toStdString();
        EXPECT_EQ(t->rawText, rt::String::fromUnits(c.in));
    }
    t->set_text(rt::String());
    EXPECT_EQ(shown(t), "");
    EXPECT_TRUE(t->rawText.isNull());
}

TEST_F(ui_Text, ColourDigitsArePaddedToSixAndFollowTheTextColour) {
    ui::Text* t = ui::Text::create();
    ui::Text::COLORS->set(u"XX", 0x00FF00);
    EXPECT_EQ(t->getColorFrom(u"XX").toStdString(), "<font color=\"#00FF00\">");
    ui::Text::COLORS->set(u"XX", 5);
    EXPECT_EQ(t->getColorFrom(u"XX").toStdString(), "<font color=\"#000005\">");
    t->set_textColor(0xABCDEF);
    EXPECT_EQ(t->getColorFrom(u"QQ").toStdString(), "<font color=\"#ABCDEF\">");
}

TEST_F(ui_Text, TierColoursComeFromTheSheetUnlessTheOptionsOverrideThem) {
    EXPECT_EQ(ui::Text::getTierColor(u"Survival"), 8180844);
    EXPECT_EQ(ui::Text::getTierColor(u"Survival"), ui::Text::COLORS->get(u"SU"));
    EXPECT_EQ(ui::Text::getTierColor(u"Brutality"), 0xF26C6C);
    EXPECT_EQ(ui::Text::getTierColor(u"Tactic"), 7120626);
    EXPECT_EQ(ui::Text::getTierColor(u"Neutral"), 0);
    EXPECT_EQ(ui::Text::getTierColor(u"GO"), 0x00FF00) << "any other string is a code";

    rootAt(1);
    Main::ME->options->doOverrideTacticColor = true;
    Main::ME->options->overrideTacticColor = 0x123456;
    ui::Text* t = ui::Text::create();
    t->set_text(u"{x@TA}");
    EXPECT_EQ(shown(t), "<font color=\"#6CA6F2\">x</font>") << "the table changes only when applied";
    ui::Text::applyTierColors();
    EXPECT_EQ(shown(t), "<font color=\"#6CA6F2\">x</font>") << "a text changes only when converted again";
    t->refresh();
    EXPECT_EQ(shown(t), "<font color=\"#123456\">x</font>");
    EXPECT_EQ(ui::Text::getTierColor(u"Brutality"), 0xF26C6C) << "each tier chosen on its own";
}

TEST_F(ui_Text, TheColourTableNeedsEveryKeyOfTheSheet) {
    ui::Text::COLORS = nullptr;
    fixture::loadDatabase(
        R"([{"name": "gui", "columns": "id:Id color:Color?", "lines": [{"id": "tc_af", "color": 1}, {"id": "tc_ba"}]}])");
    try {
        ui::Text::onCdbReload();
        FAIL() << "a missing key must fail";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message().toStdString(), "Vevodo - GUI : there is no color value for tc_ba");
    }
}

TEST_F(ui_Text, FontScaleAndWrappingFollowThePixelScale) {
    rootAt(2);
    ui::Text* t = ui::Text::create(nullptr, false, false, 1.5);
    EXPECT_EQ(t->font, Assets::font18);
    EXPECT_EQ(t->get_scaleX(), 1.5);
    t->maxWidthWanted = 300;
    t->onResize();
    EXPECT_EQ(t->maxWidth.value_or(-1), 200);
    t->customScale = 1;
    t->onResize();
    EXPECT_EQ(t->maxWidth.value_or(-1), 300);

    // A font scale of 2 halves the wrapping width in the text's own units.
    Main::ME->pixelScale = 1;
    t->customScale = 2;
    t->onResize();
    EXPECT_EQ(t->get_scaleX(), 2);
    EXPECT_EQ(t->maxWidth.value_or(-1), 150);

    ui::Text* big = ui::Text::create(nullptr, true);
    Main::ME->pixelScale = 2;
    big->onResize();
    EXPECT_EQ(big->font, Assets::font27);
}

TEST_F(ui_Text, CustomFontsTakeTheirCharsetFromTheText) {
    ui::Text* t = ui::Text::create(nullptr, false, false, 1, ui::ImageVerticalAlign::Bottom,
                                   new ui::CustomFont(u"latin", u"legacy"));
    EXPECT_TRUE(t->charset.isNull());
    t->set_text(u"{x@BR} after");
    EXPECT_EQ(t->charset.toStdString(), "latin");
    ui::Text* plain = ui::Text::create();
    plain->set_text(u"hello");
    EXPECT_TRUE(plain->charset.isNull()) << "only a text with a custom font sets its charset";
    Lang::set(u"en");
    plain->autoCharset();
    EXPECT_EQ(plain->charset.toStdString(), "latin");
}

TEST_F(ui_Text, InlineImagesTakeTheNearestSizeAndTheirAlignment) {
    auto imageOf = [](ui::Text* t) {
        g2d::Bitmap* img = nullptr;
        for (g2d::Object* e : *t->elements)
            if (auto* b = dynamic_cast<g2d::Bitmap*>(e)) img = b;
        return img;
    };
    ui::Text* t = ui::Text::create(scene);
    ASSERT_LE(t->font->size, 12);
    t->set_text(u"A{key@img}");
    shot();
    g2d::Bitmap* img = imageOf(t);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->tile->width, 12) << "key12 at its own size";
    EXPECT_EQ(img->get_y(), t->font->baseLine - 12) << "standing on the baseline";

    // The alignment applies at the next layout.
    t->imageVerticalAlign = ui::ImageVerticalAlign::Top;
    t->rebuild();
    shot();
    EXPECT_EQ(imageOf(t)->get_y(), 0) << "the top of the line";
    t->imageVerticalAlign = ui::ImageVerticalAlign::Middle;
    t->rebuild();
    shot();
    EXPECT_EQ(imageOf(t)->get_y(), t->font->lineHeight * 0.5 - 6);

    // A font of 18 pixels wants key18 and falls back to key12 stretched to 18.
    rootAt(2);
    t->onResize();
    ASSERT_EQ(t->font->size, 18);
    t->rebuild();
    shot();
    img = imageOf(t);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->tile->width, 18);
    EXPECT_EQ(img->tile->height, 18);

    // A name with no group draws nothing (no stand-in square).
    t->set_text(u"{nothing@img}");
    shot();
    img = imageOf(t);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->tile->width, 0);
}
