// The game-wide fonts made from the sample pack's font files, the text factories over them, and
// the language code's font questions answered by the asset code.
#include <gtest/gtest.h>

#include <string>

#include "Assets.h"
#include "FontConf.h"
#include "Lang.h"
#include "LangServices.h"
#include "Main.h"
#include "g2d/Font.h"
#include "g2d/FontChar.h"
#include "g2d/Object.h"
#include "g2d/Text.h"
#include "g3d/Engine.h"
#include "gcore/Charset.h"
#include "gcore/ImageFixtures.h"
#include "gcore/JapaneseCharset.h"
#include "gcore/fs/FileEntry.h"
#include "gcore/res/BitmapFont.h"
#include "gcore/res/PackFixture.h"
#include "libs/data/GetText.h"
#include "mobile/FS.h"
#include "mobile/Res.h"
#include "support/Errors.h"

using gcore::res::BitmapFont;

namespace {

class AssetsFontLoad : public testing::Test {
protected:
    void SetUp() override {
        Assets::initStatics();
        Lang::initStatics();
    }
    void TearDown() override {
        Main::ME = nullptr;
        g3d::Engine::CURRENT = nullptr;
        gcore::Res::set_loader(nullptr);
        Assets::initStatics();
        Lang::initStatics();
    }
    // The pack the build made, over a recording GPU driver so that font pages become textures.
    void openSamplePack() { mobile::Res::initPak(mobile::FS::getResourcePath() + u"/res"); }
    g3d::test::EngineFixture engine;
};

BitmapFont* file(const char16_t* path) { return gcore::Res::get_loader()->loadCache<BitmapFont>(rt::String::fromUnits(path)); }
g2d::Font* fontOf(const char16_t* path) { return file(path)->toFont(); }

// A font of one letter (and, when asked, the replacement character) on a 16 x 16 page.
std::string tinyFont(bool withReplacement) {
    std::string s = "info face=\"Tiny\" size=8\ncommon lineHeight=10 base=7 pages=1\npage id=0 file=\"p.png\"\n"
                    "char id=65 x=1 y=1 width=3 height=5 xoffset=0 yoffset=1 xadvance=4\n"
                    "char id=9633 x=5 y=1 width=3 height=5 xoffset=0 yoffset=1 xadvance=4\n";
    if (withReplacement) s += "char id=65533 x=9 y=1 width=3 height=5 xoffset=0 yoffset=1 xadvance=4\n";
    return s;
}

}  // namespace

TEST_F(AssetsFontLoad, InitFontMakesTheSetOfTheLanguageTheGameWideFonts) {
    openSamplePack();
    Assets::initFont(u"latin", u"classic");
    ASSERT_NE(Assets::fontConf, nullptr);
    EXPECT_FALSE(Assets::fontConf->useLegacyFont);
    EXPECT_EQ(Assets::font12, fontOf(u"fonts/exported/latin_12.fnt"));
    EXPECT_EQ(Assets::font18, fontOf(u"fonts/exported/latin_18.fnt"));
    EXPECT_EQ(Assets::font27, fontOf(u"fonts/exported/latin_27.fnt"));
    EXPECT_EQ(Assets::fontOnlyNum16, fontOf(u"fonts/nova_flat_book_16.fnt"));
    EXPECT_EQ(Assets::buttonFont, fontOf(u"fonts/victor_pixel_8.fnt"));
    // Real fonts, read from both layouts of the pack.
    EXPECT_EQ(Assets::font18->size, 18);
    EXPECT_EQ(Assets::fontOnlyNum16->size, 16);
    for (g2d::Font* f : {Assets::font12, Assets::font18, Assets::font27, Assets::fontOnlyNum16, Assets::buttonFont}) {
        EXPECT_TRUE(f->hasChar('A'));
        EXPECT_TRUE(f->hasChar('7'));
        EXPECT_NE(f->tile, nullptr);
    }
    for (g2d::Font* f : {Assets::font12, Assets::font18, Assets::font27}) {
        EXPECT_EQ(f->charset, gcore::Charset::getDefault());
        // These fonts have no replacement character: they keep the white square their file names.
        EXPECT_EQ(f->defaultChar, f->glyphs->get(0x25A1));
    }

    // The legacy family swaps the small font; the others stay the same objects.
    g2d::Font* large = Assets::font27;
    Assets::initFont(u"latin", u"legacy");
    EXPECT_TRUE(Assets::fontConf->useLegacyFont);
    EXPECT_EQ(Assets::font12, fontOf(u"fonts/nova_flat_book_12.fnt"));
    EXPECT_EQ(Assets::font27, large);
    // The medieval style of the sample pack: a real font of its own.
    EXPECT_EQ(Assets::fontConf->medievalFont48->toFont()->size, 48);
}

TEST_F(AssetsFontLoad, TheReplacementCharacterBecomesTheDefaultAndTheSetsCharsetIsGiven) {
    vvtest::PackFixture pack;
    for (const char* dir : {"fonts/", "fonts/exported/"}) pack.add((std::string(dir) + "p.png").c_str(), vvtest::makePNG(16, 16));
    for (const char* f : {"fonts/exported/japanese_12.fnt", "fonts/exported/japanese_18.fnt", "fonts/victor_pixel_8.fnt",
                          "fonts/nova_flat_book_16.fnt"})
        pack.add(f, tinyFont(false).c_str());
    pack.add("fonts/exported/japanese_26.fnt", tinyFont(true).c_str());
    pack.open();
    Assets::initFont(u"japanese", u"classic");
    EXPECT_EQ(Assets::font27->defaultChar, Assets::font27->glyphs->get(0xFFFD));
    // Set again at every change of language, whatever was drawn for missing characters since.
    Assets::font27->defaultChar = Assets::font27->glyphs->get(65);
    Assets::initFont(u"japanese", u"classic");
    EXPECT_EQ(Assets::font27->defaultChar, Assets::font27->glyphs->get(0xFFFD));
    EXPECT_EQ(Assets::font12->defaultChar, Assets::font12->glyphs->get(0x25A1));
    for (g2d::Font* f : {Assets::font12, Assets::font18, Assets::font27})
        EXPECT_EQ(f->charset, static_cast<gcore::Charset*>(gcore::JapaneseCharset::instance()));
    // The button font keeps its own charset: only the text sizes follow the language.
    EXPECT_EQ(Assets::buttonFont->charset, gcore::Charset::getDefault());
}

TEST_F(AssetsFontLoad, ASetWithoutTheFontsOfTheTextSizesIsRefusedByName) {
    vvtest::PackFixture pack;
    pack.open();
    // Numbers in the classic family have no fonts at all.
    EXPECT_EQ(vvtest::errorOf([] { Assets::initFont(u"numbers", u"classic"); }),
              "No font12 in the fonts of numbers in classic");
}

TEST_F(AssetsFontLoad, TheLanguageCodeAsksTheAssetsAboutFonts) {
    openSamplePack();
    LangServices* services = Lang::services;
    EXPECT_TRUE(services->hasFontSet(u"latin"));
    EXPECT_TRUE(services->hasFontSet(u"korean"));
    EXPECT_FALSE(services->hasFontSet(u"schinese"));
    EXPECT_TRUE(services->charsetFontHasChar(u"latin", 'Q'));
    EXPECT_FALSE(services->charsetFontHasChar(u"latin", 0x0416));  // Cyrillic Zhe
    EXPECT_FALSE(services->currentFontHasChar('A')) << "no game-wide font yet";

    // Setting the language while a renderer exists loads its fonts.
    ASSERT_NE(g3d::Engine::CURRENT, nullptr);
    Lang::set(u"en");
    ASSERT_NE(Assets::font12, nullptr);
    EXPECT_EQ(Assets::font12, fontOf(u"fonts/exported/latin_12.fnt"));
    EXPECT_TRUE(services->currentFontHasChar('A'));
    EXPECT_FALSE(services->currentFontHasChar(0x0416));
    EXPECT_EQ(Lang::detectUnknownStringCharset(u"HELLO 42").toStdString(), "latin");
    EXPECT_EQ(Lang::getBestCharset(u"Fine").toStdString(), "latin");
}

TEST_F(AssetsFontLoad, TextFactoriesDrawInTheLanguagesFontForThePixelScale) {
    openSamplePack();
    Lang::t = new libs::data::GetText();
    EXPECT_EQ(vvtest::errorOf([] { Assets::makeText(u"x"); }), "Fonts are not initialised: call Assets.initFont first");
    Assets::initFont(u"latin", u"classic");
    g2d::Object* parent = g2d::Object::create();

    // Without a root process the pixel scale is 1: the smallest font, unscaled.
    g2d::Text* plain = Assets::makeText(rt::String(), 0xFFFFFF, false, parent);
    EXPECT_EQ(plain->text.toStdString(), "");
    EXPECT_EQ(plain->textColor, 0xFFFFFF);
    EXPECT_EQ(plain->parent, parent);
    EXPECT_EQ(plain->font, fontOf(u"fonts/nova_flat_book_8.fnt"));
    EXPECT_EQ(plain->get_scaleX(), 1);

    // Before any language is set there is no catalogue to take the empty text through.
    libs::data::GetText* catalogue = Lang::t;
    Lang::t = nullptr;
    EXPECT_EQ(Assets::makeText(rt::String())->text.toStdString(), "");
    Lang::t = catalogue;

    g2d::Text* red = Assets::makeText(u"Hello", 0xFF2020);
    EXPECT_EQ(red->text.toStdString(), "Hello");
    EXPECT_EQ(red->textColor, 0xFF2020);
    EXPECT_EQ(red->parent, nullptr);

    Main::ME = new Main();
    Main::ME->pixelScale = 2;
    g2d::Text* big = Assets::makeText(u"Big", 0xFFFFFF, true);
    EXPECT_EQ(big->font, Assets::font27);
    EXPECT_EQ(big->get_scaleX(), 1);
    g2d::Text* small = Assets::makeText(u"Small");
    EXPECT_EQ(small->font, Assets::font18);
    EXPECT_EQ(small->textColor, 0xFFFFFF) << "white unless a colour is given";

    g2d::Text* title = Assets::makeMedievalText(u"Title", true, parent);
    EXPECT_EQ(title->font, fontOf(u"fonts/exported/latin_medieval_48.fnt"));
    EXPECT_EQ(title->text.toStdString(), "Title");
    g2d::Text* subtitle = Assets::makeMedievalText(rt::String());
    EXPECT_EQ(subtitle->font, fontOf(u"fonts/exported/latin_medieval_27.fnt"));
    EXPECT_EQ(subtitle->text.toStdString(), "");

    // A custom set is used instead of the language's; a size it lacks falls back to the
    // game-wide 12-pixel font.
    FontConf* custom = Assets::defaultFontConf();
    custom->font18 = file(u"fonts/nova_flat_book_16.fnt");
    EXPECT_EQ(Assets::makeMedievalText(u"N", false, nullptr, custom)->font, Assets::font12);
    Main::ME->pixelScale = 1.5;
    g2d::Text* fallback = Assets::makeMedievalText(u"N", false, nullptr, custom);
    EXPECT_EQ(fallback->font, Assets::font12);
    EXPECT_EQ(fallback->get_scaleX(), 1);
}
