#include <gtest/gtest.h>

#include "Lang.h"
#include "libs/data/GetText.h"
#include "rt/Error.h"
#include "src/LangFixture.h"

namespace {

// Fonts as the asset code would give them: "schinese" has none, and asking for it fails.
fixture::FakeLangServices* withFonts() {
    fixture::FakeLangServices* fake = fixture::freshLang();
    fake->fonts->set(u"latin", u"abcdefghijklmnopqrstuvwxyz ?");
    fake->fonts->set(u"cyrillic", u"abc Привет?");
    fake->fonts->set(u"korean", u"ab 한국어");
    fake->fonts->set(u"tchinese", u"ab 中文字");
    fake->fonts->set(u"japanese", u"ab 中文日本語");
    return fake;
}

}  // namespace

TEST(Lang, DetectsTheCharsetOfCodeUnitsAndStrings) {
    struct Case {
        rt::Int code;
        rt::String expected;
    };
    for (const Case& c : {
             Case{0xAC00, u"korean"},   Case{0xD7AF, u"korean"},   Case{0xD7B0, rt::String()},
             Case{0x0370, u"greek"},    Case{0x1FFF, u"greek"},    Case{0x0400, u"cyrillic"},
             Case{0x052F, u"cyrillic"}, Case{0x0530, rt::String()}, Case{0x3040, u"japanese"},
             Case{0x30FF, u"japanese"}, Case{0x0E00, u"thai"},     Case{0x0E7F, u"thai"},
             Case{0x4E2D, rt::String()}, Case{u'A', rt::String()},
         })
        EXPECT_EQ(Lang::detectCharset(c.code), c.expected) << std::hex << c.code;

    EXPECT_EQ(Lang::detectStringCharset(u"Hello Привет"), rt::String(u"cyrillic"));
    EXPECT_EQ(Lang::detectStringCharset(u"Ωmega 한"), rt::String(u"greek"));
    EXPECT_EQ(Lang::detectStringCharset(u""), rt::String(u"latin"));
    EXPECT_EQ(Lang::detectStringCharset(u"中文"), rt::String(u"latin"));
}

// The fault: "schinese" is tried like every charset although no font set exists for it, so a
// name that no earlier font draws whole stopped the caller with "Unknown font category".
TEST(Lang, BestCharsetPassesOverCharsetsWithoutAFontSet) {
    withFonts();
    struct Case {
        rt::String text, expected;
    };
    for (const Case& c : {
             Case{u"abc", u"latin"},          // the first charset that draws it all wins
             Case{u"", u"latin"},
             Case{u"Привет", u"cyrillic"},
             Case{u"ab 한국", u"korean"},      // reached past "schinese"
             Case{u"中文", u"tchinese"},       // "japanese" draws it too, but later
             Case{u"日本語!", u"japanese"},     // the most drawn characters, no charset drawing all
             Case{u"x 한!", u"latin"},         // a tie: the earliest charset
             Case{u"ßðø", u"latin"},           // nobody draws anything
         })
        EXPECT_EQ(fixture::text(Lang::getBestCharset(c.text)), fixture::text(c.expected)) << c.text.toStdString();
}

TEST(Lang, UnknownTextsUseTheCurrentCharsetWhenTheCurrentFontDrawsThem) {
    fixture::FakeLangServices* fake = withFonts();
    Lang::sanitize();
    Lang::set(u"ru");
    fake->currentFont = u"abc Привет";
    EXPECT_EQ(Lang::detectUnknownStringCharset(u"Привет abc"), rt::String(u"cyrillic"));
    EXPECT_EQ(Lang::detectUnknownStringCharset(u""), rt::String(u"cyrillic"));
    EXPECT_EQ(Lang::detectUnknownStringCharset(u"한국어"), rt::String(u"korean"));
    // Before any font exists nothing draws: the first charset.
    fixture::freshLang();
    Lang::set(u"en");
    EXPECT_EQ(Lang::detectUnknownStringCharset(u"한"), rt::String(u"latin"));
}

TEST(Lang, CleansSurrogatesOutOfLeaderboardNames) {
    struct Case {
        rt::String text, expected;
    };
    const char16_t pair[] = {u'A', 0xD83D, 0xDE00, u'B', 0};
    const char16_t loneHigh[] = {u'A', 0xD83D, u'B', u'C', 0};
    const char16_t loneAtEnd[] = {u'A', 0xDE00, 0};
    const char16_t twoPairs[] = {0xD83D, 0xDE00, 0xD83D, 0xDE01, 0};
    for (const Case& c : {
             Case{rt::String::fromUnits(pair), u"A\uFFFDB"},
             Case{rt::String::fromUnits(loneHigh), u"A\uFFFDC"},  // a lone surrogate takes the next unit with it
             Case{rt::String::fromUnits(loneAtEnd), u"A\uFFFD"},
             Case{rt::String::fromUnits(twoPairs), u"\uFFFD\uFFFD"},
             Case{u"plain é", u"plain é"},
         }) {
        rt::String out = Lang::cleanUtf16String(c.text);
        EXPECT_EQ(out, c.expected) << c.expected.toStdString();
    }
    EXPECT_EQ(Lang::cleanUtf16String(rt::String::fromUnits(pair)).length(), 3);
}

TEST(Lang, FontFamiliesPerCharsetAndTheirNames) {
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    files->set(u"lang/main.en.mo", fixture::catalogue({{u"51bbdab8d3198f4ff8740d8a94e8322babb788b7", u"Adys"},
                                                        {u"bfd8a7ea015623acad0666b565f2ececbaa220de", u"Classic||option"}}));
    fixture::FakeLangServices* fake = fixture::freshLang(files);
    Lang::set(u"en");

    EXPECT_EQ(Lang::getCompatibleFonts(u"cyrillic")->length(), 3);
    EXPECT_EQ(Lang::getCompatibleFonts(u"numbers"), Lang::FONTS_COMPATIBILITY->last()->fonts);
    rt::Array<rt::String>* unknown = Lang::getCompatibleFonts(u"thai");
    ASSERT_EQ(unknown->length(), 1);
    EXPECT_EQ((*unknown)[0], rt::String(u"classic"));
    EXPECT_NE(unknown, Lang::getCompatibleFonts(u"thai"));  // a new array each time

    EXPECT_TRUE(Lang::isFontCompatible(u"latin", u"avril"));
    EXPECT_FALSE(Lang::isFontCompatible(u"cyrillic", u"avril"));
    EXPECT_FALSE(Lang::isFontCompatible(u"thai", u"classic"));

    EXPECT_EQ(Lang::getFontName(u"adys"), rt::String(u"Adys {adysLogo@img}"));
    EXPECT_EQ(Lang::getFontName(u"arial"), rt::String(u"Arial"));
    EXPECT_EQ(Lang::getFontName(u"classic"), rt::String(u"Classic"));
    EXPECT_EQ(Lang::getFontName(u"legacy"), rt::String(u"b77c38989af5b1ebdfd12545308c44fb9e0f7205"));
    fake->journal = new rt::Array<rt::String>();
    EXPECT_EQ(Lang::getFontName(u"Arial"), rt::String(u"Undefined font"));
    ASSERT_EQ(fake->journal->length(), 1);
    EXPECT_EQ((*fake->journal)[0], rt::String(u"error Lang.getFontName Undefined font Arial"));
}
