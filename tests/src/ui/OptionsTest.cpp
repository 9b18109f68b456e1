#include "ui/Options.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Data.h"
#include "Lang.h"
#include "cdb/IndexId.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/Tile.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "g2d/Interactive.h"
#include "g2d/Mask.h"
#include "gcore/Event.h"
#include "gcore/snd/Manager.h"
#include "libs/data/GetText.h"
#include "pl/RenderScaler.h"
#include "src/Options.h"
#include "src/ui/OptionsFixture.h"
#include "tool/ControllerAccess.h"
#include "ui/ControlLabel.h"
#include "ui/OptionWidget.h"
#include "libs/gfx/slib/HSprite.h"
#include "ui/Text.h"
#include "ui/UIBox.h"

namespace {

using ui::OptionsSection;

rt::String tr(const char16_t* id) { return Lang::t->get(rt::String::fromUnits(id)); }

// The first rich text of a row: its label.
ui::Text* labelOf(g2d::Object* o) {
    if (auto* t = dynamic_cast<ui::Text*>(o)) return t;
    for (g2d::Object* c : *o->children)
        if (ui::Text* t = labelOf(c)) return t;
    return nullptr;
}

rt::String labels(ui::Options* s) {
    rt::String out = u"";
    for (ui::OptionWidget* w : *s->widgets) out = out + labelOf(w)->rawText + u"|";
    return out;
}

bool hasLabel(ui::Options* s, const char16_t* id) {
    for (ui::OptionWidget* w : *s->widgets)
        if (labelOf(w)->rawText.indexOf(tr(id)) == 0) return true;
    return false;
}

class ui_Options : public uitest::OptionsScreenTest {
protected:
    void TearDown() override {
        pl::RenderScaler::scale = 1;
        OptionsScreenTest::TearDown();
    }
    // Opens a section from the main one and lets the slide end.
    static void open(ui::Options* s, OptionsSection sec) {
        s->setSection(sec);
        settle();
    }
};

constexpr const char16_t* GAMEPAD = u"a3b6d70135ce6946a02acdb23b101d78ea83e4c7";
constexpr const char16_t* TOUCH = u"3d337f2fdf5946ff96c54508b03d92d4d601247d";
constexpr const char16_t* GAMEPLAY = u"e04c712a3059820a8d5de54173132b569c3589c6";
constexpr const char16_t* CREDITS = u"293a6081d95bcf4e4e2260f643419b395ee21a65";
constexpr const char16_t* RESET = u"402988a77201f6125772ad8790869dbf003f8e15";
constexpr const char16_t* FOOD = u"9cbcf5be0e9ddfaecac482deb7d763a030a48b01";

}  // namespace

TEST_F(ui_Options, MainSectionListsPadEntriesInOneColumnAndTouchEntriesInTwo) {
    struct Case {
        rt::Int controllers;
        rt::Int rows;
        bool credits;  // credits and reset are rows (else hint buttons)
    } cases[] = {{1, 9, true}, {0, 8, false}};
    for (const Case& c : cases) {
        pl::TouchController::lastKnownControllerCount = c.controllers;
        ui::Options* s = ui::Options::create();
        EXPECT_EQ(ui::Options::ME, s);
        settle();
        EXPECT_EQ(s->widgets->length(), c.rows) << labels(s).utf8();
        EXPECT_EQ(hasLabel(s, CREDITS), c.credits);
        EXPECT_EQ(hasLabel(s, RESET), c.credits);
        EXPECT_EQ(hasLabel(s, TOUCH), !c.controllers);
        EXPECT_FALSE(hasLabel(s, GAMEPAD)) << "no pad is active in the controller";
        EXPECT_TRUE(hasLabel(s, u"a5398f5dce8ab857c6e2d377040e0c575498f5fd")) << "outside a run: the assisted mode";
        rt::Int hints = 0;
        for (g2d::Object* o : *s->fControlLabel->children)
            if (dynamic_cast<ui::ControlLabel*>(o) && o->visible) hints++;
        EXPECT_EQ(hints, c.credits ? 1 : 3) << "back, plus credits and reset without a pad";
        if (!c.controllers) {
            // Two columns, filled alternately.
            auto* col0 = dynamic_cast<g2d::Flow*>((*s->widgets)[0]->parent);
            auto* col1 = dynamic_cast<g2d::Flow*>((*s->widgets)[1]->parent);
            ASSERT_NE(col0, col1);
            EXPECT_EQ((*s->widgets)[2]->parent, col0);
            EXPECT_EQ((*s->widgets)[3]->parent, col1);
            EXPECT_EQ(col0->parent, col1->parent);
        }
        s->disposeImmediately();
        EXPECT_EQ(ui::Options::ME, nullptr);
        frames(12);
    }
}

TEST_F(ui_Options, EntriesOpenTheirSectionsAndBackComesToTheSameEntry) {
    pl::TouchController::lastKnownControllerCount = 1;
    ui::Options* s = ui::Options::create();
    settle();
    rt::Int food = -1;
    for (rt::Int i = 0; i < s->widgets->length(); i++)
        if (labelOf((*s->widgets)[i])->rawText == tr(FOOD)) food = i;
    rt::Int gameplay = 0;
    ASSERT_EQ(labelOf((*s->widgets)[gameplay])->rawText, tr(GAMEPLAY));
    pressThenFrame({uitest::K_ENTER});
    settle();
    EXPECT_EQ(s->curSection, OptionsSection::S_GP);
    pressThenFrame({uitest::K_ESC});
    settle();
    EXPECT_EQ(s->curSection, OptionsSection::S_Main);
    EXPECT_EQ(s->curWidgetId, gameplay);
    EXPECT_GE(food, 0);
    pressThenFrame({uitest::K_ESC});
    EXPECT_TRUE(s->destroyed);
    EXPECT_TRUE(optionsFileWritten());
}

TEST_F(ui_Options, OpenedOnTheGamepadSectionEditsCustomBindingsAndBackClosesTheMenu) {
    ui::Options* s = ui::Options::create(nullptr, OptionsSection::S_Gamepad, true);
    EXPECT_EQ(s->curSection, OptionsSection::S_Gamepad);
    EXPECT_TRUE(s->killOnBack);
    EXPECT_TRUE(Main::ME->options->isEditingCustomBindings);
    EXPECT_TRUE(ctrl()->useCustomBindings);
    settle();
    pressThenFrame({uitest::K_ESC});
    EXPECT_TRUE(s->destroyed);
}

TEST_F(ui_Options, SoundSectionStoresVolumesAndShowsTheMusicEntryOnlyOutsideARun) {
    struct Case {
        bool fromPause;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        ui::Process* pause = nullptr;
        if (c.fromPause) {
            pause = ui::Process::create(Main::ME);
            pause->createRoot();
        }
        ui::Options* s = ui::Options::create(pause);
        settle();
        open(s, OptionsSection::S_Sound);
        // mute, four volumes, two music toggles, [music pack], effect volumes
        EXPECT_EQ(s->widgets->length(), c.fromPause ? 8 : 9) << labels(s).utf8();
        EXPECT_EQ(hasLabel(s, u"a11ccc8c697490445648edf58efc46ebcd097596"), !c.fromPause);
        rt::Int greyNotes = 0;
        for (g2d::Object* o : *s->scrollerFlow->children)
            if (auto* t = dynamic_cast<ui::Text*>(o); t && t->textColor == 0xAAAAAA) greyNotes++;
        EXPECT_EQ(greyNotes, c.fromPause ? 2 : 0);
        s->disposeImmediately();
        if (pause) pause->disposeImmediately();
        frames(12);
    }

    // Muted, a volume still moves and is kept, but nothing is heard.
    ui::Options* s = ui::Options::create();
    settle();
    open(s, OptionsSection::S_Sound);
    pressThenFrame({uitest::K_ENTER});
    EXPECT_TRUE(Main::ME->options->mute);
    frames(15);
    pressThenFrame({uitest::K_DOWN});
    rt::Float before = Main::ME->options->masterVolume;
    pressThenFrame({uitest::K_LEFT});
    EXPECT_NEAR(Main::ME->options->masterVolume, before - 0.025, 1e-9);
    EXPECT_EQ(gcore::snd::Manager::get()->masterVolume, 0);
    pressThenFrame({uitest::K_ESC});
    settle();
    EXPECT_EQ(s->curSection, OptionsSection::S_Main);
}

TEST_F(ui_Options, MusicPacksGoIntoAScrollerPastFiveAndChoosingOneStoresItsFolder) {
    struct Case {
        int packs;
        bool scroller;
    } cases[] = {{5, false}, {6, true}};
    for (const Case& c : cases) {
        fixture::loadDatabase(uitest::optionsSheet(c.packs).c_str());
        ui::Options* s = ui::Options::create();
        settle();
        open(s, OptionsSection::S_Music);
        EXPECT_EQ(s->widgets->length(), c.packs);
        EXPECT_EQ(s->cbmpScroller != nullptr, c.scroller) << c.packs;
        EXPECT_EQ((*s->widgets)[0]->isInScroller, c.scroller);
        pressThenFrame({uitest::K_DOWN});
        frames(15);
        pressThenFrame({uitest::K_DOWN});
        pressThenFrame({uitest::K_ENTER});
        EXPECT_EQ(Main::ME->options->musicFolder, rt::String(u"pack2"));
        EXPECT_EQ(Main::ME->options->get_musicKind(), rt::String(u"Pack2"));
        EXPECT_EQ(s->curWidgetId, 2) << "the rebuilt section keeps the choice selected";
        s->disposeImmediately();
        frames(12);
        Main::ME->options->musicFolder = u"default";
    }
}

TEST_F(ui_Options, GameplaySectionHasTheTutorialToggleOnlyWithAnActivePad) {
    ui::Options* s = ui::Options::create();
    settle();
    open(s, OptionsSection::S_GP);
    EXPECT_FALSE(hasLabel(s, u"bad2177a5e9a6a81fedf87f5d85baea3711f5a62"));
    EXPECT_EQ(s->widgets->length(), 14);
    // The warning size stays within 1 and 2, in tenths.
    ui::OptionWidget* scale = nullptr;
    for (ui::OptionWidget* w : *s->widgets)
        if (w->isSlider) scale = w;
    ASSERT_NE(scale, nullptr);
    s->select(s->widgets->indexOf(scale));
    hold(uitest::K_LEFT, 30, [](rt::Int) {});
    EXPECT_EQ(Main::ME->options->attackAnnounceScale, 1);
    hold(uitest::K_RIGHT, 200, [](rt::Int) {});
    EXPECT_EQ(Main::ME->options->attackAnnounceScale, 2);
    EXPECT_TRUE(s->boxScroller->visible) << "the section is taller than the stage";

    // Choosing the timer that is already chosen still builds the section again.
    rt::Int radio = -1;
    for (rt::Int i = 0; i < s->widgets->length() && radio < 0; i++)
        if (labelOf((*s->widgets)[i])->rawText == tr(u"0ea6110b4bb8bac8262b22a585542d3362fe014f")) radio = i;
    ASSERT_GE(radio, 0);
    s->select(radio);
    ui::OptionWidget* before = (*s->widgets)[radio];
    s->onValidate();
    EXPECT_EQ(Main::ME->options->timerPermanent, 0);
    EXPECT_NE((*s->widgets)[radio], before);
}

TEST_F(ui_Options, VideoSectionFollowsTheControllerAndTheFrameRateEntrySavesAtOnce) {
    struct Case {
        rt::Int controllers;
        bool backpack;
    } cases[] = {{0, false}, {1, true}};
    for (const Case& c : cases) {
        pl::TouchController::lastKnownControllerCount = c.controllers;
        Main::ME->options->fpsLock = 45;  // not offered: the slider starts on 30
        std::remove((dir + "/vh_options.json").c_str());
        ui::Options* s = ui::Options::create();
        settle();
        open(s, OptionsSection::S_Video);
        EXPECT_EQ(hasLabel(s, u"7c29aeb16892c33068e562242c4b428736601208"), c.backpack);
        EXPECT_EQ(hasLabel(s, u"28b967911efb89caa54764ca891d6151f524aabf"), c.backpack);
        EXPECT_EQ(hasLabel(s, u"72891fa9d6de105052abd49cb8fcd81cc96a1390"), c.backpack);
        ui::OptionWidget* fps = (*s->widgets)[0];
        EXPECT_EQ(labelOf(fps)->rawText,
                  tr(u"7c87e63a566b9ef6398381c38ee1b2cbf7555b19"));
        EXPECT_FALSE(optionsFileWritten());
        pressThenFrame({uitest::K_RIGHT});
        EXPECT_EQ(Main::ME->options->fpsLock, 60);
        EXPECT_TRUE(optionsFileWritten()) << "the frame rate is saved at once";
        s->disposeImmediately();
        frames(12);
    }
}

TEST_F(ui_Options, ResolutionToggleHalvesTheRenderScaleAndShowsFullResolutionChecked) {
    ui::Options* s = ui::Options::create();
    settle();
    open(s, OptionsSection::S_Video);
    rt::Int i = -1;
    for (rt::Int k = 0; k < s->widgets->length() && i < 0; k++)
        if (labelOf((*s->widgets)[k])->rawText == tr(u"b3f274c9934252a76638f975f10fd15daadeb143")) i = k;
    ASSERT_GE(i, 0);
    auto box = [&] {
        return dynamic_cast<libs::gfx::slib::HSprite*>((*(*s->widgets)[i]->children)[0])->groupName;
    };
    EXPECT_EQ(box(), rt::String(u"checkOn"));
    struct Step {
        bool lowRes;
        rt::Float scale;
        const char16_t* frame;
    } steps[] = {{true, 0.5, u"checkOff"}, {false, 1.0, u"checkOn"}};
    for (const Step& st : steps) {
        s->select(i);
        s->onValidate();
        EXPECT_EQ(Main::ME->options->lowRes, st.lowRes);
        EXPECT_EQ(pl::RenderScaler::scale, st.scale);
        EXPECT_EQ(box(), rt::String::fromUnits(st.frame)) << "after the rebuild";
    }
}

TEST_F(ui_Options, FontListShowsTheCurrentFontAmongTheLatinOnes) {
    ui::Options* s = ui::Options::create();
    settle();
    open(s, OptionsSection::S_Video);
    ui::OptionWidget* fonts = nullptr;
    for (ui::OptionWidget* w : *s->widgets)
        if (labelOf(w)->rawText == tr(u"4cbe38b1b1b3c73f79063193cad0f8bbc80029ea")) fonts = w;
    ASSERT_NE(fonts, nullptr) << "a Latin language offers several fonts";
    EXPECT_TRUE(fonts->isList);
    // The value shown is the name of the font in use.
    rt::String shown;
    rt::Int n = 0;
    rt::Fn<void(g2d::Object*)> walk = [&](g2d::Object* o) {
        if (auto* t = dynamic_cast<ui::Text*>(o)) {
            if (n++ == 1) shown = t->rawText;
            return;
        }
        for (g2d::Object* c : *o->children) walk(c);
    };
    walk(fonts);
    EXPECT_EQ(shown, Lang::getFontName(u"classic"));
}

TEST_F(ui_Options, ParticleLimiterTurnsTheShareIntoPassAndBlockCounts) {
    ui::Options* s = ui::Options::create();
    struct Case {
        rt::Float v;
        rt::Int pass, block;
    } cases[] = {{1.0, 1, 0}, {0.3, 3, 7}, {0.5, 1, 1}, {0.9, 9, 1}, {0.1, 1, 9}, {0.0, 0, 1}, {0.35, 1, 0}};  // 35: no row, all pass
    for (const Case& c : cases) {
        s->particleLimiterChanged(c.v);
        EXPECT_EQ(Main::ME->options->particleLimiterValue, c.v);
        EXPECT_EQ(Main::ME->options->particleLimiterPass, c.pass) << c.v;
        EXPECT_EQ(Main::ME->options->particleLimiterBlock, c.block) << c.v;
    }
}

TEST_F(ui_Options, AccessibilitySliderStopsAtATenthAndBloodWaitsForTheEndOfTheRun) {
    struct Case {
        bool fromPause;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        ui::Process* pause = nullptr;
        if (c.fromPause) {
            pause = ui::Process::create(Main::ME);
            pause->createRoot();
        }
        ui::Options* s = ui::Options::create(pause);
        settle();
        open(s, OptionsSection::S_Accessibility);
        EXPECT_EQ(s->title->text, tr(u"011605f3a59ab01e65b4e1eca4316c193f066545").toUpperCase());
        EXPECT_EQ(hasLabel(s, u"ecc00ebd498a754013d2c02a44fa34fabf9eae28"), !c.fromPause);
        bool note = false;
        for (g2d::Object* o : *s->scrollerFlow->children)
            if (auto* t = dynamic_cast<ui::Text*>(o); t && t->rawText == tr(u"3a623b33c55e57cfc79e92590d1f6d86031f901f"))
                note = true;
        EXPECT_EQ(note, c.fromPause);
        s->disposeImmediately();
        if (pause) pause->disposeImmediately();
        frames(12);
    }
    ui::Options* s = ui::Options::create();
    settle();
    open(s, OptionsSection::S_Accessibility);
    s->select(2);  // the particle limiter
    ASSERT_TRUE((*s->widgets)[2]->isSlider);
    hold(uitest::K_LEFT, 200, [](rt::Int) {});
    EXPECT_NEAR(Main::ME->options->particleLimiterValue, 0.1, 1e-12);
    EXPECT_EQ(Main::ME->options->particleLimiterPass, 1);
    EXPECT_EQ(Main::ME->options->particleLimiterBlock, 9);
}

TEST_F(ui_Options, TheDarkenerBringsItsOpacitySliderAlongAndTierColoursApplyAtOnce) {
    ui::Options* s = ui::Options::create();
    settle();
    open(s, OptionsSection::S_Accessibility);
    const char16_t* OPACITY = u"b4f5d492527b0d1636e70678b545688276bc590f";
    EXPECT_FALSE(hasLabel(s, OPACITY));
    rt::Int darkener = -1;
    for (rt::Int i = 0; i < s->widgets->length() && darkener < 0; i++)
        if (labelOf((*s->widgets)[i])->rawText == tr(u"4fae215cbb49f6270d1a7e10edbdcb584643e3d8")) darkener = i;
    ASSERT_GE(darkener, 0);
    s->select(darkener);
    s->onValidate();
    frames(2);
    EXPECT_TRUE(Main::ME->options->backgroundDarkenerShow);
    EXPECT_TRUE(hasLabel(s, OPACITY)) << "three colour sliders, then the opacity";
    EXPECT_TRUE(labelOf((*s->widgets)[darkener + 4])->rawText.indexOf(tr(OPACITY)) == 0);
    s->select(darkener);
    s->onValidate();
    frames(2);
    EXPECT_FALSE(hasLabel(s, OPACITY));

    // A tier colour switched on recolours tier text at once.
    rt::Int brutality = -1;
    for (rt::Int i = 0; i < s->widgets->length() && brutality < 0; i++)
        if (labelOf((*s->widgets)[i])->rawText == tr(u"090262c7c4941878bf4a791786e72acd0063f6bf")) brutality = i;
    ASSERT_GE(brutality, 0);
    Main::ME->options->overrideBrutalityColor = 0x123456;
    s->select(brutality);
    s->onValidate();
    EXPECT_TRUE(Main::ME->options->doOverrideBrutalityColor);
    EXPECT_EQ(ui::Text::COLORS->get(u"BR"), 0x123456);
}

TEST_F(ui_Options, FoodRadiosStoreTheKindsCodeAndAnUnknownCodeShowsCarnivorous) {
    Main::ME->options->foodKind = u"pizza";
    ui::Options* s = ui::Options::create();
    settle();
    open(s, OptionsSection::S_Food);
    ASSERT_EQ(s->widgets->length(), 9);
    auto chosen = [s] {
        for (rt::Int i = 0; i < s->widgets->length(); i++) {
            auto* b = dynamic_cast<g2d::Bitmap*>((*(*s->widgets)[i]->children)[0]);
            g2d::Tile* on = Assets::ui->getTile(u"radioButtonOn");
            if (b->tile->x == on->x && b->tile->y == on->y) return i;
        }
        return -1;
    };
    EXPECT_EQ(chosen(), 1) << "Carnivorous, second in the list";
    s->select(0);
    s->onValidate();
    EXPECT_EQ(Main::ME->options->foodKind, rt::String(u"rand"));
    EXPECT_EQ(chosen(), 0);
    s->select(2);
    s->onValidate();
    EXPECT_EQ(Main::ME->options->foodKind, rt::String(u"mrwk"));
}

TEST_F(ui_Options, LanguagesShowSortedByIdInAColumnWithAPadAndAGridOnTouch) {
    struct Case {
        rt::Int controllers;
    } cases[] = {{1}, {0}};
    for (const Case& c : cases) {
        pl::TouchController::lastKnownControllerCount = c.controllers;
        Lang::initStatics();  // the declared order again
        ui::Options* s = ui::Options::create();
        settle();
        open(s, OptionsSection::S_Lang);
        ASSERT_EQ(s->widgets->length(), 13);
        EXPECT_EQ(labelOf((*s->widgets)[0])->rawText, rt::String(u"Deutsch"));
        EXPECT_EQ(labelOf((*s->widgets)[2])->rawText, rt::String(u"Español (América Latina)")) << "es before es-es";
        EXPECT_EQ(labelOf((*s->widgets)[3])->rawText, rt::String(u"Español"));
        EXPECT_EQ(labelOf((*s->widgets)[12])->rawText, rt::String(u"繁體中文"));
        if (c.controllers) {
            EXPECT_TRUE((*s->widgets)[0]->isInScroller);
        } else {
            // Four columns filled row by row: 0, 4, 8, 12 share the first.
            g2d::Object* first = (*s->widgets)[0]->parent;
            for (rt::Int i = 0; i < 13; i++)
                EXPECT_EQ((*s->widgets)[i]->parent == first, i % 4 == 0) << i;
            EXPECT_NE((*s->widgets)[1]->parent, first);
        }
        s->disposeImmediately();
        frames(12);
    }
}

TEST_F(ui_Options, ChoosingALanguageStoresItAndBuildsTheMenuAgainInIt) {
    Lang::initStatics();
    Main::ME->options->apply();
    ui::Options* s = ui::Options::create();
    settle();
    open(s, OptionsSection::S_Lang);
    rt::Int en = -1, fr = -1;
    for (rt::Int i = 0; i < s->widgets->length(); i++) {
        if (labelOf((*s->widgets)[i])->rawText == rt::String(u"English")) en = i;
        if (labelOf((*s->widgets)[i])->rawText == rt::String(u"Français")) fr = i;
    }
    ASSERT_GE(en, 0);
    ui::OptionWidget* before = (*s->widgets)[en];
    s->select(en);
    s->onValidate();
    EXPECT_EQ(Main::ME->options->lang, rt::String(u"en"));
    EXPECT_TRUE(Main::ME->options->ignoreModAutoInstall);
    EXPECT_NE((*s->widgets)[en], before) << "the current language too rebuilds the section";
    s->select(fr);
    s->onValidate();
    EXPECT_EQ(Lang::LANG, rt::String(u"fr"));
    EXPECT_EQ(s->title->text, rt::String(Lang::t->get(u"f229f28f8f57df887e4bdac2b0774eae1ead415f")));
    Main::ME->options->lang = u"en";
    Main::ME->options->apply();
}

TEST_F(ui_Options, FromThePauseMenuLanguageAndMusicOnlyExplainWhyNot) {
    ui::Process* pause = ui::Process::create(Main::ME);
    pause->createRoot();
    ui::Options* s = ui::Options::create(pause);
    settle();
    for (OptionsSection sec : {OptionsSection::S_Lang, OptionsSection::S_Music}) {
        open(s, sec);
        EXPECT_EQ(s->widgets->length(), 0);
        bool note = false;
        for (g2d::Object* o : *s->mainFlow->children)
            if (dynamic_cast<ui::Text*>(o)) note = true;
        for (g2d::Object* o : *s->mainContentFlow->children)
            if (dynamic_cast<ui::Text*>(o)) note = true;
        EXPECT_TRUE(note);
        pressThenFrame({uitest::K_ESC});
        settle();
        EXPECT_EQ(s->curSection, sec == OptionsSection::S_Music ? OptionsSection::S_Sound : OptionsSection::S_Main)
            << "back works on a section without rows";
    }
}

TEST_F(ui_Options, CreditsScrollByWheelDragAndPadAndStopAtBothEnds) {
    pl::TouchController::lastKnownControllerCount = 1;
    ui::Options* s = ui::Options::create();
    settle();
    open(s, OptionsSection::S_Credits);
    ASSERT_NE(s->creditsFlow, nullptr);
    EXPECT_EQ(s->widgets->length(), 0) << "nothing to select";
    g2d::Flow* f = s->creditsFlow;
    rt::Float M = s->cbmpScroller->height, C = std::ceil(f->calculatedHeight);
    ASSERT_GT(C, M) << "a hundred lines do not fit";
    EXPECT_TRUE(s->sliderScroller->visible);
    auto* area = dynamic_cast<g2d::Interactive*>((*s->cbmpScroller->children)[0]);
    ASSERT_NE(area, nullptr);
    auto ev = [](gcore::EventKind k, rt::Float x, rt::Float y, rt::Float wheel = 0) {
        auto* e = new gcore::Event(k, x, y);
        e->relX = x;
        e->relY = y;
        e->wheelDelta = wheel;
        return e;
    };
    area->onWheel(ev(gcore::EventKind::EWheel, 600, 100, -1));
    EXPECT_EQ(f->get_y(), 0) << "never above the top";
    area->onWheel(ev(gcore::EventKind::EWheel, 600, 100, 1));
    EXPECT_EQ(f->get_y(), -40);

    // A slow drag (steps of 15 or less) does not move; a fast one does.
    area->onPush(ev(gcore::EventKind::EPush, 600, 300));
    for (rt::Int k = 1; k <= 10; k++) area->onMove(ev(gcore::EventKind::EMove, 600, 300 - 10 * k));
    EXPECT_EQ(f->get_y(), -40);
    area->onMove(ev(gcore::EventKind::EMove, 600, 150));
    EXPECT_EQ(f->get_y(), -90);
    area->onRelease(ev(gcore::EventKind::ERelease, 600, 150));

    // The thumb dragged to the end of the track shows the end of the list.
    rt::Float tx = s->sliderScroller->get_x(), ty = s->sliderScroller->get_y();
    area->onPush(ev(gcore::EventKind::EPush, tx, ty));
    area->onMove(ev(gcore::EventKind::EMove, tx, 5000));
    EXPECT_EQ(f->get_y(), M - C);
    area->onRelease(ev(gcore::EventKind::ERelease, tx, 5000));

    // The pad scrolls up two pixels a frame while held, up to the top.
    hold(uitest::K_UP, 10, [](rt::Int) {});
    EXPECT_EQ(f->get_y(), M - C + 20);
    EXPECT_NEAR(s->sliderScroller->get_y(),
                s->boxScroller->get_y() - f->get_y() / (C - M) * (s->boxScroller->hei), 1e-6);
}
