// The loading screen over the sample pack: the level card built from the level sheet, its
// layout, the word that follows the language, and the screen drawn on the GPU.
#include "ui/Loading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Assets.h"
#include "Const.h"
#include "Data.h"
#include "Lang.h"
#include "Main.h"
#include "Options.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/Font.h"
#include "g2d/FlowProperties.h"
#include "g2d/Graphics.h"
#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/Text.h"
#include "ui/Text.h"
#include "g2d/TileGroup.h"
#include "g2d/col/Bounds.h"
#include "g2d/col/Point.h"
#include "g2d/Tile.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/mat/Texture.h"
#include "gcore/Res.h"
#include "gcore/Timer.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "libs/misc/Color.h"
#include "mobile/FS.h"
#include "mobile/Res.h"
#include "rt/Num.h"
#include "rt/Random.h"
#include "support/Errors.h"

using gltest::at;
using gltest::Rgba;
using ui::Loading;

namespace {

constexpr rt::Int PRISON_COLOR = 0x1E2E3A;      // the sample level's loadingColor
constexpr rt::Int PRISON_DESC_COLOR = 0xC8D0D4;  // and its loadingDescColor

// The sample pack on a real GL context, the database and the English catalogue loaded, a root
// process with a pixel scale of 1.
class ui_Loading : public gltest::GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        Assets::initStatics();
        Lang::initStatics();
        mobile::Res::initPak(mobile::FS::getResourcePath() + u"/res");
        Data::loadFrom(Const::CDB_PATH);
        Lang::set(u"en");
        Assets::loading = libs::gfx::slib::assets::Atlas::load(u"atlas/loading.atlas");
        Assets::ui = libs::gfx::slib::assets::Atlas::load(u"atlas/ui.atlas");
        Main::ME = new Main();
        Main::ME->options = new Options();
        Loading::LLD = nullptr;
        rt::Random::seed(7);
    }
    void TearDown() override {
        Main::ME = nullptr;
        Loading::LLD = nullptr;
        libs::gfx::slib::SpriteLib::TMOD = std::nan("");
        gcore::Res::set_loader(nullptr);
        Assets::initStatics();
        Lang::initStatics();
        GpuTest::TearDown();
    }

    // A screen of w x h pixels in a scene of the same size, with its word.
    Loading* screen(rt::Int w = 320, rt::Int h = 180) {
        scene = new g2d::Scene();
        scene->setFixedSize(w, h);
        Loading* l = Loading::create(scene);
        l->addText();
        l->onResize(w, h);
        return l;
    }
    static rt::DynRecord* data(const char16_t* level) {
        auto* d = new rt::DynRecord();
        d->set(u"level", rt::Dyn(rt::String::fromUnits(level)));
        return d;
    }
    static std::string str(const rt::String& s) { return s.isNull() ? "null" : s.toStdString(); }

    g2d::Scene* scene = nullptr;
};

}  // namespace

TEST_F(ui_Loading, WithoutACardLevelOnlyTheSpinnerCornerShowsOnBlack) {
    Loading* l = screen();
    // The spinner and the word, side by side, in the bottom-right corner.
    ASSERT_EQ(l->loadingFlow->numChildren(), 2);
    EXPECT_EQ(l->loadingFlow->getChildAt(0), l->spr);
    EXPECT_EQ(l->loadingFlow->getChildAt(1), l->text);
    EXPECT_EQ(str(l->text->text), "Loading");
    EXPECT_EQ(str(l->spr->groupName), "loading");
    EXPECT_EQ(str(l->spr->get_anim()->getCurrentGroup()), "loading");
    EXPECT_EQ(l->loadingFlow->verticalAlign, g2d::FlowAlign::Middle);
    EXPECT_EQ(l->getChildLayer(l->bgMask), 0);
    EXPECT_EQ(l->getChildLayer(l->loadingFlow), 100);
    // Null, a level id the sheet lacks, a record without a level, and a level of another group.
    auto* noLevel = new rt::DynRecord();
    noLevel->set(u"gameTimeS", rt::Dyn(12.0));
    for (rt::DynRecord* d : {static_cast<rt::DynRecord*>(nullptr), data(u"NoSuchLevel"), noLevel}) {
        l->setDispData(data(u"PrisonStart"));
        ASSERT_NE(l->lvlContent, nullptr);
        g2d::Object* card = l->lvlContent;
        l->setDispData(d);
        EXPECT_EQ(l->lvlContent, nullptr);
        EXPECT_EQ(card->parent, nullptr) << "the previous card leaves the scene";
        EXPECT_EQ(l->lvlFlow, nullptr);
        EXPECT_EQ(l->lvlName, nullptr);
        EXPECT_EQ(l->lines->length(), 0);
        EXPECT_EQ(l->lvlTexts->length(), 0);
        EXPECT_EQ(l->tgCorners, nullptr);
        EXPECT_EQ(l->numChildren(), 2) << "background and spinner corner only";
    }
    // The last card shown stays the last card.
    ASSERT_NE(Loading::LLD, nullptr);
    EXPECT_EQ(str(Loading::LLD->level), "PrisonStart");
}

TEST_F(ui_Loading, TheCardShowsTheLevelsNameLoreAndColours) {
    Loading* l = screen();
    l->setDispData(data(u"PrisonStart"));
    ASSERT_NE(l->lvlContent, nullptr);
    EXPECT_EQ(l->getChildLayer(l->lvlContent), 1);
    EXPECT_EQ(str(l->lvlName->text), "PRISONERS' QUARTERS");
    EXPECT_EQ(l->lvlName->textAlign, g2d::Align::Center);
    // The description is one of the level's lore texts, in the level's own description colour.
    ASSERT_NE(l->lvlDesc, nullptr);
    std::string desc = str(l->lvlDesc->text);
    EXPECT_TRUE(desc == "The cells are older than the castle above them." ||
                desc == "Nobody remembers who locked the first door.")
        << desc;
    EXPECT_EQ(l->lvlDesc->textColor, PRISON_DESC_COLOR);
    ASSERT_NE(Loading::LLD, nullptr);
    EXPECT_EQ(str(Loading::LLD->level), "PrisonStart");
    EXPECT_EQ(str(Lang::t->get(Loading::LLD->desc)), desc) << "the mini-map finds the same description";
    // Column: name, line, description, the sub-line, line.
    ASSERT_EQ(l->lines->length(), 2);
    EXPECT_EQ(l->lvlFlow->getChildIndex(l->lvlName), 0);
    EXPECT_EQ(l->lvlFlow->getChildIndex(l->lines->get(0)), 1);
    EXPECT_EQ(l->lvlFlow->getChildIndex(l->lvlDesc), 2);
    EXPECT_EQ(l->lvlFlow->getChildIndex(l->subFlow), 3);
    EXPECT_EQ(l->lvlFlow->getChildIndex(l->lines->get(1)), 4);
    EXPECT_TRUE(l->lvlFlow->isVertical);
}

TEST_F(ui_Loading, ASpecialLevelWithoutBannerOrLoreGetsTheFallbackPictureAndAGenericText) {
    Loading* l = screen();
    for (const char16_t* level : {u"TrainingDojo", u"BossRushHUB"}) {
        l->setDispData(data(level));
        ASSERT_NE(l->lvlBmp, nullptr);
        EXPECT_EQ(l->lvlBmp->tile->width, 640);
        EXPECT_EQ(l->lvlBmp->tile->height, 180);
        ASSERT_NE(l->lvlDesc, nullptr);
        bool generic = false;
        for (const char16_t* id : Loading::GENERIC_DESCRIPTIONS)
            generic |= l->lvlDesc->text == Lang::t->get(rt::String::fromUnits(id)) && Loading::LLD->desc == rt::String::fromUnits(id);
        EXPECT_TRUE(generic) << str(l->lvlDesc->text);
        // The description takes the fallback colour, brightened.
        EXPECT_EQ(l->lvlDesc->textColor, libs::misc::Color::brightnessInt(0x081C2B, 0.65));
        // The banner sits at the top, centred; the column starts below it.
        EXPECT_EQ(l->lvlBmp->get_x(), (320 - 640) >> 1);
        EXPECT_EQ(l->lvlBmp->get_y(), 0);
        EXPECT_EQ(l->lvlFlow->get_y(), 180 + 15);
    }
}

TEST_F(ui_Loading, TheSubLineHoldsTheRunTimeAndAnExistingDifficulty) {
    Loading* l = screen();
    ASSERT_EQ(Data::difficulty->all->length(), 2) << "the sample sheet: Normal and one boss cell";
    struct Case {
        const char* what;
        double time;  // negative: none
        rt::Int rune;  // negative: none
        const char* texts;
    };
    std::string timeText = "Time: " + Lang::ftime(125).toStdString();
    for (Case c : {Case{"nothing", -1, -1, ""}, Case{"rune 0", -1, 0, ""}, Case{"time", 125, -1, "T"},
                   Case{"rune 1", -1, 1, "Hard"}, Case{"time and rune 1", 125, 1, "T|Hard"},
                   Case{"rune as many as the rows", 125, 2, "T"}}) {
        SCOPED_TRACE(c.what);
        rt::DynRecord* d = data(u"PrisonStart");
        if (c.time >= 0) d->set(u"gameTimeS", rt::Dyn(c.time));
        if (c.rune >= 0) d->set(u"bossRuneActivated", rt::Dyn(c.rune));
        l->setDispData(d);
        std::string got;
        for (g2d::Text* t : *l->lvlTexts) {
            if (!got.empty()) got += "|";
            std::string s = str(t->text);
            got += s == timeText ? "T" : s;
            EXPECT_EQ(t->parent, l->subFlow);
        }
        EXPECT_EQ(got, c.texts);
        if (c.rune == 1) {
            g2d::FlowProperties* p = l->subFlow->getProperties(l->lvlTexts->last());
            EXPECT_EQ(p->horizontalAlign, g2d::FlowAlign::Right);
        }
        // The description is padded from the sub-line only when the sub-line has something.
        rt::Int q = 15;
        EXPECT_EQ(l->lvlFlow->getProperties(l->lvlDesc)->paddingBottom, l->lvlTexts->length() > 0 ? q : 0);
    }
}

TEST_F(ui_Loading, ACardReplacesThePreviousOneAndDrawsAFreshDescription) {
    Loading* l = screen();
    rt::Int seen = 0;  // bit 0: first lore text, bit 1: second
    g2d::Object* previous = nullptr;
    for (int i = 0; i < 20; i++) {
        l->setDispData(data(u"PrisonStart"));
        EXPECT_NE(l->lvlContent, previous);
        if (previous) {
            EXPECT_EQ(previous->parent, nullptr);
        }
        previous = l->lvlContent;
        EXPECT_EQ(l->numChildren(), 3);
        EXPECT_EQ(l->lines->length(), 2);
        seen |= str(l->lvlDesc->text) == "The cells are older than the castle above them." ? 1 : 2;
    }
    EXPECT_EQ(seen, 3) << "each card draws its description again";
}

TEST_F(ui_Loading, TheColumnWidensUntilTheCardFitsTheScreen) {
    // A short card fits at half the width; a long description widens the column to 1.25 and then
    // 1.5625 times half the width, and no further even when it still does not fit.
    struct Case {
        const char* what;
        rt::Int words;
        rt::Int h;
        rt::Int width;
    };
    for (Case c : {Case{"short", 1, 400, 320 >> 1}, Case{"tall screen", 60, 2000, 320 >> 1},
                   Case{"never fits", 400, 120, static_cast<rt::Int>(1.5625 * 320) >> 1}}) {
        SCOPED_TRACE(c.what);
        Loading* l = screen(320, c.h);
        l->setDispData(data(u"PrisonStart"));
        rt::String long_;
        for (rt::Int i = 0; i < c.words; i++) long_ += u"word ";
        l->lvlDesc->set_text(long_);
        l->onResize(320, c.h);
        EXPECT_EQ(l->lvlFlow->maxWidth.value_or(-1), c.width);
        EXPECT_EQ(l->subFlow->minWidth.value_or(-1), c.width);
        EXPECT_EQ(l->lines->get(0)->get_scaleX(), c.width);
    }
    // One that fits only once widened stops at the first width that fits.
    Loading* l = screen(320, 400);
    l->setDispData(data(u"PrisonStart"));
    rt::Int fitted = -1;
    for (rt::Int words = 1; words < 200 && fitted < 0; words++) {
        rt::String s;
        for (rt::Int i = 0; i < words; i++) s += u"word ";
        l->lvlDesc->set_text(s);
        l->onResize(320, 400);
        rt::Int width = l->lvlFlow->maxWidth.value_or(-1);
        if (width != 160) fitted = width;
    }
    EXPECT_EQ(fitted, static_cast<rt::Int>(1.25 * 320) >> 1);
    // Without a root process there is no widening at all.
    Main::ME = nullptr;
    l->onResize(320, 400);
    EXPECT_EQ(l->lvlFlow->maxWidth.value_or(-1), 160);
}

TEST_F(ui_Loading, LayoutFollowsThePixelScale) {
    Main::ME->pixelScale = 2;
    Loading* l = screen(640, 360);
    l->setDispData(data(u"PrisonStart"));
    EXPECT_EQ(l->bgMask->get_scaleX(), 640);
    EXPECT_EQ(l->bgMask->get_scaleY(), 360);
    EXPECT_EQ(l->spr->get_scaleX(), 1);
    EXPECT_EQ(l->loadingFlow->horizontalSpacing, 10);
    // The spinner corner's bottom-right corner at 94 % of the screen.
    EXPECT_EQ(l->loadingFlow->get_x(), std::trunc(0.94 * 640 - l->loadingFlow->get_outerWidth()));
    EXPECT_EQ(l->loadingFlow->get_y(), std::trunc(0.94 * 360 - l->loadingFlow->get_outerHeight()));
    // Lines one scaled pixel high, padded by 15 scaled pixels.
    for (g2d::Graphics* line : *l->lines) {
        EXPECT_EQ(line->get_scaleY(), 2);
        EXPECT_EQ(l->lvlFlow->getProperties(line)->paddingTop, 30);
        EXPECT_EQ(l->lvlFlow->getProperties(line)->paddingBottom, 30);
    }
    // The banner at the top, centred, and the column below it.
    ASSERT_NE(l->lvlBmp, nullptr);
    EXPECT_EQ(l->lvlBmp->get_scaleX(), 2);
    EXPECT_EQ(l->lvlBmp->get_x(), (640 - 2 * 640) >> 1);
    EXPECT_EQ(l->lvlBmp->get_y(), 0);
    EXPECT_EQ(l->lvlFlow->get_x(), (640 - l->lvlFlow->get_outerWidth()) >> 1);
    EXPECT_EQ(l->lvlFlow->get_y(), 2 * 180 + 30);
    // The four corners, 2 x 2 tiles, stretched over the whole screen.
    ASSERT_NE(l->tgCorners, nullptr);
    EXPECT_EQ(l->cornerTile->width, 12);
    EXPECT_DOUBLE_EQ(l->tgCorners->get_scaleX(), 640 / 24.0);
    EXPECT_DOUBLE_EQ(l->tgCorners->get_scaleY(), 360 / 24.0);
    g2d::col::Bounds* b = l->tgCorners->getBounds(l->tgCorners);
    EXPECT_EQ(b->xMin, 0);
    EXPECT_EQ(b->yMin, 0);
    EXPECT_EQ(b->xMax, 24);
    EXPECT_EQ(b->yMax, 24);
    // The texts' styles, and their fonts picked again for a new pixel scale.
    EXPECT_TRUE(l->text->isMedieval);
    EXPECT_TRUE(l->lvlName->isMedieval);
    EXPECT_FALSE(l->lvlName->big);
    EXPECT_TRUE(l->lvlDesc->big);
    EXPECT_FALSE(l->lvlDesc->isMedieval);
    g2d::Font* wordFont = l->text->font;
    rt::Float descScale = l->lvlDesc->get_scaleX() * l->lvlDesc->font->size;
    Main::ME->pixelScale = 4;
    l->onResize(640, 360);
    EXPECT_NE(l->text->font, wordFont) << "the word follows the pixel scale";
    EXPECT_GT(l->lvlDesc->get_scaleX() * l->lvlDesc->font->size, descScale) << "the description too";
    Main::ME->pixelScale = 2;
    // Without a banner the column is centred on the screen.
    l->lvlBmp->remove();
    l->lvlBmp = nullptr;
    l->onResize(640, 360);
    EXPECT_EQ(l->lvlFlow->get_y(), (360 - l->lvlFlow->get_outerHeight()) >> 1);
}

TEST_F(ui_Loading, TheCornerShadeNeedsAnInterfaceLibraryOfOnePage) {
    Loading* l = screen();
    g2d::Tile* page = Assets::ui->pages->get(0);
    Assets::ui->pages->push(page);
    EXPECT_EQ(vvtest::errorOf([&] { l->setDispData(data(u"PrisonStart")); }),
              "Cannot access tile when there is multiple pages");
}

TEST_F(ui_Loading, SyncTakesTheSpritesTimeFromTheFrameTimerWhileTheSpinnerShows) {
    Loading* l = screen();
    scene->onAdd();
    gcore::Timer::dt = 1.0 / 30;
    scene->ctx->start();
    scene->sync(scene->ctx);
    EXPECT_DOUBLE_EQ(libs::gfx::slib::SpriteLib::TMOD, gcore::Timer::wantedFPS / 30);
    // Hidden, it leaves the factor alone.
    l->hideContent();
    EXPECT_FALSE(l->loadingFlow->visible);
    libs::gfx::slib::SpriteLib::TMOD = 5;
    scene->sync(scene->ctx);
    EXPECT_EQ(libs::gfx::slib::SpriteLib::TMOD, 5);
    l->showContent();
    EXPECT_TRUE(l->loadingFlow->visible);
}

TEST_F(ui_Loading, SwitchingTheLanguageRebuildsTheWord) {
    Loading* l = screen();
    Main::ME->loading = l;
    g2d::Text* english = l->text;
    auto* options = new Options();
    options->lang = u"fr";
    options->applyLang();
    EXPECT_EQ(english->parent, nullptr) << "the old word is gone";
    ASSERT_NE(l->text, english);
    EXPECT_EQ(str(l->text->text), "Chargement");
    EXPECT_EQ(l->loadingFlow->numChildren(), 2) << "spinner and one word";
    options->lang = u"en";
    options->applyLang();
    EXPECT_EQ(str(l->text->text), "Loading");
}

TEST_F(ui_Loading, TheScreenWithALevelCardDrawsOnTheGpu) {
    constexpr rt::Int W = 640, H = 400;
    Loading* l = screen(W, H);
    l->setDispData(data(u"PrisonStart"));
    auto* tex = new g3d::mat::Texture(W, H, {g3d::mat::TextureFlags::Target});
    scene->ctx->start();
    scene->sync(scene->ctx);
    scene->drawTo(tex);
    gcore::Pixels* px = tex->capturePixels();
    auto rgb = [](rt::Int c) { return Rgba{c >> 16 & 255, c >> 8 & 255, c & 255, 255}; };
    auto channel = [](rt::Int c, int shift) { return c >> shift & 255; };
    // Between the banner and the column, in the middle where the corner shade has faded out:
    // the level's background colour.
    gltest::expectNear(at(px, W / 2, 188), rgb(PRISON_COLOR), "background");
    // The banner (the sample's bloodless picture) across the top, where the shade is faint.
    Rgba banner = at(px, W / 2 - 10, 170);
    EXPECT_NEAR(banner.r, 0x5A, 4);
    EXPECT_NEAR(banner.g, 0x6A, 4);
    EXPECT_NEAR(banner.b, 0x8A, 4);
    // The screen's corners are darkened: the shade is 224/255 opaque black at the very corner.
    for (Rgba corner : {at(px, 0, H - 1), at(px, W - 1, H - 1)}) {
        EXPECT_NEAR(corner.r, channel(PRISON_COLOR, 16) * (255 - 224) / 255.0, 3);
        EXPECT_NEAR(corner.b, channel(PRISON_COLOR, 0) * (255 - 224) / 255.0, 3);
    }
    // The first line: white at 40 % over what lies just above it.
    g2d::col::Point* pt = l->lines->get(0)->localToGlobal();
    rt::Int ly = rt::toInt(pt->y);
    Rgba above = at(px, W / 2, ly - 2), line = at(px, W / 2, ly);
    EXPECT_NEAR(line.r, above.r * 0.6 + 255 * 0.4, 4);
    EXPECT_NEAR(line.g, above.g * 0.6 + 255 * 0.4, 4);
    EXPECT_NEAR(line.b, above.b * 0.6 + 255 * 0.4, 4);
    // The name, the description, the spinner and the word draw over the background in their boxes.
    auto inked = [&](g2d::Object* o) {
        g2d::col::Bounds* b = o->getBounds();
        rt::Int count = 0;
        for (rt::Int y = std::max<rt::Int>(0, rt::toInt(b->yMin)); y < std::min<rt::Int>(H, rt::toInt(b->yMax)); y++)
            for (rt::Int x = std::max<rt::Int>(0, rt::toInt(b->xMin)); x < std::min<rt::Int>(W, rt::toInt(b->xMax)); x++) {
                Rgba p = at(px, x, y);
                Rgba under = at(px, x, std::max<rt::Int>(0, rt::toInt(b->yMin) - 3));
                if (std::abs(p.r - under.r) + std::abs(p.g - under.g) + std::abs(p.b - under.b) > 60) count++;
            }
        return count;
    };
    EXPECT_GT(inked(l->lvlName), 10) << "the level name";
    EXPECT_GT(inked(l->lvlDesc), 10) << "the description";
    EXPECT_GT(inked(l->spr), 10) << "the spinner";
    EXPECT_GT(inked(l->text), 10) << "the loading word";
}
