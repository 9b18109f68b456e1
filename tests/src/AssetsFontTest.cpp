// The font sets of charsets and families, the game-wide fonts and the text factories.
#include <gtest/gtest.h>

#include <string>

#include "Assets.h"
#include "FontConf.h"
#include "Lang.h"
#include "LangServices.h"
#include "Main.h"
#include "g2d/Font.h"
#include "g2d/FontChar.h"
#include "g2d/Text.h"
#include "g3d/Engine.h"
#include "gcore/Charset.h"
#include "gcore/JapaneseCharset.h"
#include "gcore/KoreanCharset.h"
#include "gcore/TraditionalChineseCharset.h"
#include "gcore/ImageFixtures.h"
#include "gcore/fs/FileEntry.h"
#include "gcore/res/BitmapFont.h"
#include "gcore/res/PackFixture.h"
#include "libs/data/GetText.h"
#include "mobile/FS.h"
#include "mobile/Res.h"
#include "support/Errors.h"

using gcore::res::BitmapFont;

namespace {

class AssetsFont : public testing::Test {
protected:
    void SetUp() override {
        Assets::initStatics();
        Lang::initStatics();
    }
    void TearDown() override {
        Main::ME = nullptr;
        g3d::Engine::CURRENT = nullptr;
        gcore::res::Loader::currentInstance = nullptr;
        gcore::Res::set_loader(nullptr);
        Assets::initStatics();
        Lang::initStatics();
    }
};

std::string pathOf(BitmapFont* f) { return f ? f->entry->get_path().toStdString() : ""; }
std::string e(const char* name) { return std::string("fonts/exported/") + name + ".fnt"; }
std::string plain(const char* name) { return std::string("fonts/") + name + ".fnt"; }

// Every font file any family names, as an empty file: a set names its files without reading them.
const char* const EVERY_FONT[] = {
    "fonts/nova_flat_book_8.fnt", "fonts/nova_flat_book_12.fnt", "fonts/victor_pixel_8.fnt",
    "fonts/franklin_gothic_medium_regular_7_pixel.fnt", "fonts/noto_sans_cjk_kr_regular_pixel.fnt",
    "fonts/ar_pl_pixel.fnt",
};
const char* const EVERY_EXPORTED[] = {
    "latin_12", "latin_18", "latin_27", "latin_medieval_18", "latin_medieval_27", "latin_medieval_48",
    "cyrillic_12", "cyrillic_18", "cyrillic_27", "japanese_12", "japanese_18", "japanese_26", "korean_12",
    "korean_18", "korean_27", "tchinese_12", "tchinese_18", "tchinese_26", "thai_12", "thai_18", "thai_27",
    "langs_12", "langs_18", "langs_27", "latin_arial_12", "latin_arial_18", "latin_arial_27", "cyrillic_arial_12",
    "cyrillic_arial_18", "cyrillic_arial_27", "latin_adys_12", "latin_adys_18", "latin_adys_27",
    "cyrillic_adys_12", "cyrillic_adys_18", "cyrillic_adys_27", "avril_18", "avril_27", "avril_48",
    "nightcall_20", "nightcall_30", "nightcall_45", "ctt_25", "ctt_38", "ctt_48",
};

void addEveryFontName(vvtest::PackFixture& p) {
    for (const char* f : EVERY_FONT) p.add(f, "");
    for (const char* f : EVERY_EXPORTED) p.add(e(f).c_str(), "");
}

}  // namespace

TEST_F(AssetsFont, EachCharsetAndFamilyNamesItsFontFiles) {
    vvtest::PackFixture pack;
    addEveryFontName(pack);
    pack.open();
    struct Case {
        const char* category;
        const char* family;
        // font8, font12, font18, font27, medieval 8, 12, 18, 27, 48, buttonFont; "" for none
        std::string files[10];
        bool legacyCompatible, useLegacy;
    };
    const std::string none;
    const std::string button = plain("victor_pixel_8"), franklin = plain("franklin_gothic_medium_regular_7_pixel");
    const std::string m18 = e("latin_medieval_18"), m27 = e("latin_medieval_27"), m48 = e("latin_medieval_48");
    const std::string cyr[] = {e("cyrillic_12"), e("cyrillic_12"), e("cyrillic_18"), e("cyrillic_27")};
    for (const Case& c : {
             Case{"latin", "classic",
                  {plain("nova_flat_book_8"), e("latin_12"), e("latin_18"), e("latin_27"), m18, m18, m18, m27, m48, button},
                  true, false},
             Case{"latin", "legacy",
                  {plain("nova_flat_book_8"), plain("nova_flat_book_12"), e("latin_18"), e("latin_27"), m18, m18, m18,
                   m27, m48, button},
                  true, true},
             Case{"latin", "avril",
                  {none, e("avril_18"), e("avril_27"), e("avril_48"), none, none, e("avril_18"), e("avril_27"),
                   e("avril_48"), franklin},
                  true, false},
             Case{"latin", "arial",
                  {e("latin_arial_12"), e("latin_arial_12"), e("latin_arial_18"), e("latin_arial_27"), none, none, none,
                   none, none, button},
                  true, false},
             Case{"latin", "adys",
                  {none, e("latin_adys_12"), e("latin_adys_18"), e("latin_adys_27"), none, none, none, none, none, button},
                  true, false},
             // "avril" and "legacy" draw no Cyrillic: the classic set is taken.
             Case{"cyrillic", "avril", {cyr[0], cyr[1], cyr[2], cyr[3], none, none, none, none, none, franklin}, true, false},
             Case{"cyrillic", "legacy", {cyr[0], cyr[1], cyr[2], cyr[3], none, none, none, none, none, franklin}, true, false},
             Case{"cyrillic", "adys",
                  {none, e("cyrillic_adys_12"), e("cyrillic_adys_18"), e("cyrillic_adys_27"), none, none, none, none,
                   none, franklin},
                  true, false},
             // Greek lists only the classic family, so its arial row is never reached.
             Case{"greek", "arial", {cyr[0], cyr[1], cyr[2], cyr[3], none, none, none, none, none, franklin}, true, false},
             Case{"japanese", "classic",
                  {e("japanese_12"), e("japanese_12"), e("japanese_18"), e("japanese_26"), none, none, none, none, none,
                   button},
                  true, false},
             Case{"korean", "legacy",
                  {e("korean_12"), e("korean_12"), e("korean_18"), e("korean_27"), none, none, none, none, none,
                   plain("noto_sans_cjk_kr_regular_pixel")},
                  true, false},
             Case{"tchinese", "classic",
                  {e("tchinese_12"), e("tchinese_12"), e("tchinese_18"), e("tchinese_26"), none, none, none, none, none,
                   plain("ar_pl_pixel")},
                  true, false},
             Case{"thai", "classic",
                  {e("thai_12"), e("thai_12"), e("thai_18"), e("thai_27"), none, none, none, none, none, button},
                  true, false},
             Case{"langs", "classic",
                  {e("langs_12"), e("langs_12"), e("langs_18"), e("langs_27"), none, none, none, none, none, none},
                  false, false},
             // Numbers have no classic set.
             Case{"numbers", "classic", {none, none, none, none, none, none, none, none, none, none}, false, false},
             Case{"numbers", "ctt",
                  {none, e("ctt_25"), e("ctt_38"), e("ctt_48"), none, none, none, none, none, none}, false, false},
             Case{"numbers", "nightcall",
                  {none, e("nightcall_20"), e("nightcall_30"), e("nightcall_45"), none, none, none, none, none, none},
                  false, false},
         }) {
        FontConf* f = Assets::getFont(rt::String::fromUtf8(c.category), rt::String::fromUtf8(c.family));
        std::string got[10] = {pathOf(f->font8), pathOf(f->font12), pathOf(f->font18), pathOf(f->font27),
                               pathOf(f->medievalFont8), pathOf(f->medievalFont12), pathOf(f->medievalFont18),
                               pathOf(f->medievalFont27), pathOf(f->medievalFont48), pathOf(f->buttonFont)};
        for (int k = 0; k < 10; k++) EXPECT_EQ(got[k], c.files[k]) << c.category << " " << c.family << " field " << k;
        EXPECT_EQ(f->legacyFontCompatible, c.legacyCompatible) << c.category << " " << c.family;
        EXPECT_EQ(f->useLegacyFont, c.useLegacy) << c.category << " " << c.family;
    }
    // One path, one resource object for the whole run.
    EXPECT_EQ(Assets::getFont(u"latin", u"classic")->font18, Assets::getFont(u"latin", u"legacy")->font18);
    EXPECT_EQ(Assets::getFont(u"latin", u"classic")->medievalFont8, Assets::getFont(u"latin", u"classic")->medievalFont18);
}

TEST_F(AssetsFont, TheCharsetOfASetResolvesGlyphsAndLineBreaksOfItsScript) {
    vvtest::PackFixture pack;
    addEveryFontName(pack);
    pack.open();
    for (const char* c : {"latin", "cyrillic", "greek", "thai", "langs", "numbers"})
        EXPECT_EQ(Assets::getFont(rt::String::fromUtf8(c), u"classic")->charset, gcore::Charset::getDefault()) << c;
    EXPECT_EQ(Assets::getFont(u"japanese", u"classic")->charset, Assets::japaneseCharset);
    EXPECT_EQ(Assets::getFont(u"korean", u"classic")->charset, Assets::koreanCharset);
    EXPECT_EQ(Assets::getFont(u"tchinese", u"classic")->charset, Assets::tchineseCharset);

    // The three rule strings of each East-Asian set, character for character.
    struct Rules {
        gcore::CJKCharset* set;
        const char16_t* noBreakBefore;
        const char16_t* noBreakAfter;
        const char16_t* isBreak;
    };
    for (Rules r : {
             Rules{Assets::tchineseCharset,
                   u"!),.:;?]}¢·–—’”•‥…‧′╴、。〉》」』】〕〞︰︱︳︴︶︸︺︼︾﹀﹂﹄﹏﹐﹑﹒﹔﹕﹖﹗﹚﹜﹞！），．：；？］｜｝､〆…",
                   u"([{£¥‘“‵〈《「『【〔〝︵︷︹︻︽︿﹁﹃﹙﹛﹝（｛", u"([{〈《「『【〔〝﹙﹛﹝（｛"},
             Rules{Assets::japaneseCharset,
                   u"!%),.:;?]}¢°’”‰′″℃、。々〉》」』】〕ぁぃぅぇぉっゃゅょゎ゛゜ゝゞァィゥェォッャュョヮヵヶ・ーヽヾ！％），．：；？］｝｡｣､･ｧｨｩｪｫｬｭｮｯｰﾞﾟ￠…",
                   u"$([\\{£¥‘“〈《「『【〔＄（［｛｢￡￥", u"([‘“〈《「『【〔（［｛｢"},
             Rules{Assets::koreanCharset, u"!%),.:;?]}¢°’”′″℃〉》」』】〕！％），．：；？］｝￠〆…",
                   u"$([\\{£¥‘“〈《「『【〔＄（［｛￡￥￦", u"([{‘“〈《「『【〔（［｛"},
         }) {
        ASSERT_NE(r.set, nullptr);
        struct Table {
            rt::Map<rt::Int, bool>* map;
            rt::String chars;
        };
        for (Table t : {Table{r.set->noBreakBefore, rt::String::fromUnits(r.noBreakBefore)},
                        Table{r.set->noBreakAfter, rt::String::fromUnits(r.noBreakAfter)},
                        Table{r.set->isBreak, rt::String::fromUnits(r.isBreak)}}) {
            rt::Int distinct = 0;
            for (rt::Int i = 0; i < t.chars.length(); i++) {
                EXPECT_TRUE(t.map->exists(t.chars.charCodeAt(i))) << t.chars.toStdString() << " at " << i;
                if (t.chars.indexOf(rt::String::fromCharCode(t.chars.charCodeAt(i))) == i) distinct++;
            }
            EXPECT_EQ(t.map->size(), distinct) << t.chars.toStdString();
        }
    }
}

TEST_F(AssetsFont, CharsetsWithoutAFontSetAreRefused) {
    vvtest::PackFixture pack;
    pack.open();
    // Simplified Chinese is a language charset without fonts of its own.
    for (const char* c : {"schinese", "", "Latin"})
        EXPECT_EQ(vvtest::errorOf([&] { Assets::getFont(rt::String::fromUtf8(c), u"classic"); }),
                  std::string("Unknown font category: ") + c);
    EXPECT_EQ(vvtest::errorOf([] { Assets::getFont(rt::String(), u"classic"); }), "Unknown font category: null");
    EXPECT_FALSE(Assets::hasFontCategory(u"schinese"));
    EXPECT_TRUE(Assets::hasFontCategory(u"numbers"));
}

TEST_F(AssetsFont, AFamilyWithoutARowLeavesTheFieldsAsTheyWere) {
    vvtest::PackFixture pack;
    addEveryFontName(pack);
    pack.open();
    FontConf* conf = Assets::defaultFontConf();
    EXPECT_EQ(conf->charset, nullptr);
    EXPECT_FALSE(conf->legacyFontCompatible || conf->useLegacyFont);
    BitmapFont* kept = Assets::getFont(u"latin", u"classic")->font8;
    conf->font8 = kept;
    Assets::setFontConfFonts(conf, u"latin", u"adys");  // adys has no 8-pixel font
    EXPECT_EQ(conf->font8, kept);
    EXPECT_EQ(pathOf(conf->font12), e("latin_adys_12"));
    Assets::setFontConfFonts(conf, u"greek", u"avril");  // no such row: nothing changes
    EXPECT_EQ(pathOf(conf->font12), e("latin_adys_12"));
}

TEST_F(AssetsFont, TheStaticTablesHoldTheGameValues) {
    ASSERT_NE(Assets::AVAILABLE_FONTS, nullptr);
    EXPECT_EQ(rt::join(Assets::AVAILABLE_FONTS, u",").toStdString(), "latin,schinese,tchinese,greek,cyrillic,korean,japanese,thai");
    EXPECT_EQ(Assets::FONT_LANGS_CHARS.length(), 71);
    // The languages' own names are written with these characters only.
    for (const char16_t* name : {u"English", u"Français", u"Deutsch", u"Español", u"Polski", u"Italiano", u"Русский",
                                  u"Português", u"Türkçe", u"한국어", u"繁體中文", u"日本語"}) {
        rt::String s = rt::String::fromUnits(name);
        for (rt::Int i = 0; i < s.length(); i++)
            EXPECT_GE(Assets::FONT_LANGS_CHARS.indexOf(rt::String::fromCharCode(s.charCodeAt(i))), 0)
                << s.toStdString() << " at " << i;
    }
    EXPECT_EQ(Assets::fontConf, nullptr);
    EXPECT_EQ(Assets::font12, nullptr);
}
