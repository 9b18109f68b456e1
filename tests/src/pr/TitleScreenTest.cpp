// The title screen over the root process on the sample pack: its menus as the current slot's
// save shapes them, navigation and choices through the input controller, touches on the entries,
// the exit sequence and the hand-over of a new run to the root process.
#include "pr/TitleScreen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Assets.h"
#include "Boot.h"
#include "Data.h"
#include "UserStats.h"
#include "Lang.h"
#include "Main.h"
#include "Options.h"
#include "User.h"
#include "g2d/Flow.h"
#include "g2d/col/Point.h"
#include "g2d/Interactive.h"
#include "gcore/Event.h"
#include "gcore/Key.h"
#include "gcore/Timer.h"
#include "libs/Process.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/HSprite.h"
#include "mobile/Cloud.h"
#include "mobile/Social.h"
#include "platform/BuildInfo.h"
#include "platform/Device.h"
#include "platform/GameCenterViewController.h"
#include "pl/ui/FadingIconButton.h"
#include "support/LocalPlayer.h"
#include "pl/CloudSave.h"
#include "pl/TouchController.h"
#include "pl/ui/ChooseModePopUp.h"
#include "pr/Game.h"
#include "pr/TitleScreenBgBase.h"
#include "pr/ts/ClassicTitleScreenBg.h"
#include "pr/ts/DlcPTitleScreenBg.h"
#include "rt/Clock.h"
#include "rt/Zlib.h"
#include "src/RootProcessFixture.h"
#include "src/SaveBlobFixture.h"
#include "tool/Controller.h"
#include "tool/File.h"
#include "tool/ControllerAccess.h"
#include "tool/GameData.h"
#include "tool/ItemMetaManager.h"
#include "tool/Save.h"
#include "ui/Confirmation.h"
#include "ui/CustomGame.h"
#include "ui/Options.h"
#include "ui/SaveChoice.h"
#include "ui/Process.h"
#include "ui/Text.h"

using K = LaunchMode::Kind;
using pr::TitleScreen;

namespace {

constexpr rt::Int KEY_UP = 38, KEY_DOWN = 40, KEY_OK = 13, KEY_BACK = 27;

class TitleScreenTest : public fixture::RootProcess {
protected:
    void SetUp() override {
        RootProcess::SetUp();
        fixture::useGameClasses();
        rt::Clock::setManual(100);
        m = root();
        // What the splash and the change to the title screen do: the language, then the assets.
        Assets::preInit();
        Assets::init();
        gcore::Key::keyPressed = new rt::Array<rt::Int>();
        tool::Controller* c = Boot::ME->controller;
        c->mode |= tool::Controller::ENABLE_KEY;
        c->bind(TitleScreen::ACT_UP, std::nullopt, std::nullopt, std::nullopt, KEY_UP);
        c->bind(TitleScreen::ACT_DOWN, std::nullopt, std::nullopt, std::nullopt, KEY_DOWN);
        c->bind(TitleScreen::ACT_VALIDATE, std::nullopt, std::nullopt, std::nullopt, KEY_OK);
        c->bind(TitleScreen::ACT_CANCEL, std::nullopt, std::nullopt, std::nullopt, KEY_BACK);
        // A pad is connected: new runs start without the control-mode choice.
        pl::TouchController::lastKnownControllerCount = 1;
    }
    void TearDown() override {
        RootProcess::TearDown();
        mobile::Social::reset();
        mobile::Cloud::reset();
        pl::CloudSave::syncInProgress = false;
        pl::CloudSave::syncOccured = false;
        pl::CloudSave::onSyncChanged = nullptr;
        TitleScreen::ME = nullptr;
        TitleScreen::loading = nullptr;
        pr::Game::ME = nullptr;
        pl::TouchController::lastKnownControllerCount = 0;
        gcore::Key::keyPressed = new rt::Array<rt::Int>();
        rt::Clock::setReal();
    }

    // The title screen as the root process's current screen.
    TitleScreen* open() {
        TitleScreen* t = TitleScreen::create();
        m->curProcess = t;
        // Past the short silence of the controller after an access is released.
        tick(10);
        return t;
    }
    // Writes the current slot with a profile whose main run is saved at its level start.
    User* saveRun(rt::Int money, bool custom = false, bool unlockAll = false) {
        User* u = User::create();
        if (unlockAll) {
            u->itemMeta->addPermanentItem(u"CustomKey");
            u->itemMeta->addPermanentItem(u"ScoringKey");
        }
        u->newGame(77, Data::level->resolve(u"PrisonStart"), custom, LaunchMode::of(K::NewGame));
        u->game->data->money = money;
        tool::Save::syncGameData(u, u->game->data, u->game);
        u->game->disposeImmediately();
        pr::Game::ME = nullptr;
        return u;
    }
    // Writes the current slot as a newer version of the game would: this version cannot use it.
    void saveFromNewerVersion() {
        User* u = User::create();
        rt::Bytes* file = tool::Save::genSave(u, false);
        tool::SaveHeader* h = tool::Save::readHeader(file);
        h->version = u"00005ca1ab1e0000000000000000000400300000";  // a later format
        rt::Bytes* payload = rt::Zlib::uncompress(file->sub(59, file->length() - 59));
        tool::File::saveBytes(tool::Save::fileName(), tool::Save::packData(payload, h));
    }

    // Frames with the clock following them (1/60 s each).
    static void tick(rt::Int n) {
        for (rt::Int i = 0; i < n; i++) {
            rt::Clock::advance(1 / 60.0);
            gcore::Timer::frameCount++;
            libs::Process::updateAll(1);
        }
    }
    static void key(gcore::EventKind kind, rt::Int code) {
        gcore::Event e(kind);
        e.keyCode = code;
        gcore::Key::onEvent(&e);
    }
    // A key pressed for one frame, then released.
    static void press(rt::Int code) {
        key(gcore::EventKind::EKeyDown, code);
        tick(1);
        key(gcore::EventKind::EKeyUp, code);
        tick(1);
    }
    static rt::String tr(const char16_t* id) { return Lang::t->get(rt::String::fromUnits(id)); }
    static rt::Array<rt::String>* labels(TitleScreen* t) {
        auto* out = new rt::Array<rt::String>();
        for (TitleScreen::MenuItem* i : *t->menuItems) out->push(i->t->rawText);
        return out;
    }
    static rt::String joined(rt::Array<rt::String>* a) {
        rt::String s = u"";
        for (const rt::String& x : *a) s = s + x + u" | ";
        return s;
    }
    // The interface processes of a kind that are open.
    template <class P>
    static P* openOf() {
        for (ui::Process* p : *ui::Process::ALL)
            if (auto* q = dynamic_cast<P*>(p); q && !q->destroyed) return q;
        return nullptr;
    }

    Main* m = nullptr;
};

}  // namespace

TEST_F(TitleScreenTest, ThePlayMenuFollowsTheCurrentSlot) {
    struct Case {
        const char* name;
        int save;  // 0 none, 1 a run, 2 a custom run with every key, 3 a newer version's save
        rt::Int slot;
        rt::Array<rt::String>* labels;
        rt::Array<bool>* enabled;
    };
    rt::String slot1 = u"Save: Slot 1", slot3 = u"Save: Slot 3";
    const Case cases[] = {
        {"no save", 0, 0, rt::Array<rt::String>::of({tr(TitleScreen::MSG_NEW_GAME), tr(TitleScreen::MSG_CUSTOM_GAME), tr(TitleScreen::MSG_SCORING), slot1}),
         rt::Array<bool>::of({true, false, false, true})},
        {"a saved run", 1, 0, rt::Array<rt::String>::of({tr(TitleScreen::MSG_CONTINUE), tr(TitleScreen::MSG_NEW_GAME), tr(TitleScreen::MSG_CUSTOM_GAME), tr(TitleScreen::MSG_SCORING), slot1}),
         rt::Array<bool>::of({true, true, false, false, true})},
        {"a custom run, all unlocked, third slot", 2, 2, rt::Array<rt::String>::of({tr(TitleScreen::MSG_CONTINUE_CUSTOM), tr(TitleScreen::MSG_NEW_GAME), tr(TitleScreen::MSG_CUSTOM_GAME), tr(TitleScreen::MSG_SCORING), slot3}),
         rt::Array<bool>::of({true, true, true, true, true})},
        {"a newer version's save", 3, 0, rt::Array<rt::String>::of({tr(TitleScreen::MSG_UNUSABLE_SAVE), slot1}),
         rt::Array<bool>::of({true, true})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tool::File::delete_(tool::Save::fileName(0));
        tool::File::delete_(tool::Save::fileName(2));
        m->options->curSlot = c.slot;
        if (c.save == 1) saveRun(10);
        if (c.save == 2) saveRun(10, true, true);
        if (c.save == 3) saveFromNewerVersion();
        TitleScreen* t = open();
        EXPECT_TRUE(t->isMainMenu);
        EXPECT_EQ(joined(labels(t)), joined(rt::Array<rt::String>::of({tr(TitleScreen::MSG_PLAY), tr(TitleScreen::MSG_OPTIONS)})));
        EXPECT_FALSE(t->fControlLabel->visible);
        press(KEY_OK);  // play
        EXPECT_FALSE(t->isMainMenu);
        EXPECT_TRUE(t->fControlLabel->visible);
        EXPECT_EQ(joined(labels(t)).toStdString(), joined(c.labels).toStdString());
        ASSERT_EQ(t->menuItems->length(), c.enabled->length());
        for (rt::Int i = 0; i < c.enabled->length(); i++) {
            EXPECT_EQ(t->menuItems->get(i)->isEnable, c.enabled->get(i)) << i;
            // Locked entries say why; the others have no help.
            if (!c.enabled->get(i)) {
                EXPECT_EQ(t->menuItems->get(i)->help, tr(TitleScreen::MSG_LOCKED_HELP)) << i;
            }
        }
        EXPECT_EQ(t->curMenu, 0);
        t->disposeImmediately();
        EXPECT_EQ(TitleScreen::ME, nullptr);
    }
}

// Holding down from the first of five entries steps at once, after 0.2 s, then every 0.06 s, and
// stops on the last; only a fresh press wraps. Letting go for a frame starts the wait again.
TEST_F(TitleScreenTest, AHeldDirectionRepeatsAndWrapsOnlyOnAFreshPress) {
    saveRun(10);
    TitleScreen* t = open();
    press(KEY_OK);
    ASSERT_EQ(t->menuItems->length(), 5);
    ASSERT_EQ(t->curMenu, 0);

    rt::String stepsAt = u"";
    key(gcore::EventKind::EKeyDown, KEY_DOWN);
    rt::Int last = t->curMenu;
    for (rt::Int f = 0; f < 60; f++) {
        tick(1);
        if (t->curMenu != last) {
            stepsAt = stepsAt + rt::String::ofInt(f) + u" | ";
            last = t->curMenu;
        }
    }
    // 0 s, 0.2 s, 0.26 s, 0.32 s in frames from the first held frame.
    EXPECT_EQ(stepsAt, u"0 | 12 | 16 | 20 | ");
    EXPECT_EQ(t->curMenu, 4);
    key(gcore::EventKind::EKeyUp, KEY_DOWN);
    tick(1);
    press(KEY_DOWN);
    EXPECT_EQ(t->curMenu, 0);
    press(KEY_UP);  // a fresh press on the first wraps to the last
    EXPECT_EQ(t->curMenu, 4);

    // A step holds the next one back for 0.2 s, even for a fresh press inside the menu.
    press(KEY_UP);
    EXPECT_EQ(t->curMenu, 4);
    tick(12);
    press(KEY_UP);
    EXPECT_EQ(t->curMenu, 3);
    // Released for a frame between two holds: the second hold waits 0.2 s again.
    tick(12);
    key(gcore::EventKind::EKeyDown, KEY_UP);
    tick(1);
    EXPECT_EQ(t->curMenu, 2);
    tick(11);
    EXPECT_EQ(t->curMenu, 2);
    tick(1);
    EXPECT_EQ(t->curMenu, 1);
    key(gcore::EventKind::EKeyUp, KEY_UP);
}

TEST_F(TitleScreenTest, BackLeavesThePlayMenuAndAsksBeforeQuittingFromTheMainMenu) {
    TitleScreen* t = open();
    press(KEY_OK);
    ASSERT_FALSE(t->isMainMenu);
    press(KEY_DOWN);
    EXPECT_EQ(t->curMenu, 1);
    press(KEY_BACK);
    EXPECT_TRUE(t->isMainMenu);
    EXPECT_EQ(t->curMenu, 0);
    EXPECT_EQ(openOf<ui::Confirmation>(), nullptr);
    press(KEY_BACK);
    EXPECT_TRUE(t->isMainMenu);
    EXPECT_NE(openOf<ui::Confirmation>(), nullptr);
}

TEST_F(TitleScreenTest, ADisabledEntryOnlyRefuses) {
    TitleScreen* t = open();
    press(KEY_OK);
    press(KEY_DOWN);  // custom game, locked without a profile
    ASSERT_EQ(t->curMenu, 1);
    ASSERT_FALSE(t->menuItems->get(1)->isEnable);
    rt::String before = joined(labels(t));
    press(KEY_OK);
    EXPECT_EQ(joined(labels(t)), before);
    EXPECT_EQ(t->curMenu, 1);
    EXPECT_FALSE(t->done);
    EXPECT_TRUE(t->help->visible);
    EXPECT_EQ(t->help->rawText, tr(TitleScreen::MSG_LOCKED_HELP));
}

// A touch acts only when it is pushed and released on the same entry.
TEST_F(TitleScreenTest, ATouchActsOnlyWhenPushAndReleaseHitTheSameEntry) {
    TitleScreen* t = open();
    gcore::Event e(gcore::EventKind::EPush);
    TitleScreen::MenuItem* play = t->menuItems->get(0);
    TitleScreen::MenuItem* options = t->menuItems->get(1);
    options->inter->onPush(&e);
    EXPECT_EQ(t->curMenu, 1);
    EXPECT_DOUBLE_EQ(options->t->alpha, 0.5);
    play->inter->onRelease(&e);
    EXPECT_DOUBLE_EQ(play->t->alpha, 1);
    EXPECT_TRUE(t->isMainMenu);  // play was not chosen
    EXPECT_EQ(t->curMenu, 1);
    play->inter->onPush(&e);
    play->inter->onRelease(&e);
    EXPECT_FALSE(t->isMainMenu);  // now it was
}

// New game without a saved run: the exit sequence locks the input, fades the menu and zooms the
// picture; 0.3 s later the root process fades to the game, made with the slot's profile and new
// run data, and the title screen is disposed.
TEST_F(TitleScreenTest, ANewGameHandsOverToTheGameOfTheSlotsProfile) {
    TitleScreen* t = open();
    press(KEY_OK);
    ASSERT_EQ(t->menuItems->get(0)->t->rawText, tr(TitleScreen::MSG_NEW_GAME));
    rt::Float scale = t->wrapper->get_scaleX();
    press(KEY_OK);
    EXPECT_TRUE(t->done);
    EXPECT_TRUE(t->controller->manualLock);
    EXPECT_GT(t->wrapper->get_scaleX(), scale);
    EXPECT_LT(t->logo->alpha, 1);
    EXPECT_EQ(pr::Game::ME, nullptr);
    EXPECT_FALSE(m->mask->visible);
    tick(18);  // the hand-over comes 0.3 s after the press
    EXPECT_TRUE(m->mask->visible);
    EXPECT_FALSE(t->paused);  // the title screen keeps running during the fade
    rt::Int guard = 0;
    while (!pr::Game::ME && guard++ < 120) tick(1);
    ASSERT_NE(pr::Game::ME, nullptr);
    EXPECT_TRUE(t->isDisposed());
    EXPECT_EQ(TitleScreen::ME, nullptr);
    EXPECT_EQ(m->curProcess, pr::Game::ME);
    ASSERT_NE(m->user, nullptr);
    EXPECT_EQ(pr::Game::ME->user, m->user);
    EXPECT_EQ(pr::Game::ME->data->mainLevel, u"PrisonStart");
    EXPECT_FALSE(pr::Game::ME->data->isCustom);
    EXPECT_EQ(m->user->userStats->runs, 1);
}

// With a saved run, a new game asks first; cancelling leaves the menu as it was. Continue
// resumes the saved run.
TEST_F(TitleScreenTest, ContinueResumesTheSavedRunAndANewGameAsksFirst) {
    saveRun(345);
    TitleScreen* t = open();
    press(KEY_OK);
    press(KEY_DOWN);
    ASSERT_EQ(t->menuItems->get(1)->t->rawText, tr(TitleScreen::MSG_NEW_GAME));
    press(KEY_OK);
    ui::Confirmation* ask = openOf<ui::Confirmation>();
    ASSERT_NE(ask, nullptr);
    EXPECT_FALSE(t->done);
    tick(15);  // the question ignores input at first
    press(KEY_BACK);  // the question takes the input: back cancels it
    tick(30);
    EXPECT_EQ(openOf<ui::Confirmation>(), nullptr);
    EXPECT_FALSE(t->done);
    EXPECT_FALSE(t->isMainMenu);
    EXPECT_EQ(t->curMenu, 1);

    press(KEY_UP);
    press(KEY_OK);  // continue
    EXPECT_TRUE(t->done);
    rt::Int guard = 0;
    while (!pr::Game::ME && guard++ < 120) tick(1);
    ASSERT_NE(pr::Game::ME, nullptr);
    EXPECT_EQ(pr::Game::ME->data->money, 345);
    EXPECT_EQ(pr::Game::ME->data->gameSeed, 77);
}

TEST_F(TitleScreenTest, WithoutAPadTheControlModeIsChosenBeforeTheRunStarts) {
    pl::TouchController::lastKnownControllerCount = 0;
    TitleScreen* t = open();
    press(KEY_OK);
    press(KEY_OK);  // new game
    EXPECT_FALSE(t->done);
    EXPECT_NE(openOf<pl::ui::ChooseModePopUp>(), nullptr);
}

TEST_F(TitleScreenTest, ASynchronisationThatChangedTheSavesRebuildsThePlayMenu) {
    TitleScreen* t = open();
    press(KEY_OK);
    ASSERT_EQ(t->menuItems->length(), 4);
    // The cloud brought a saved run into the slot.
    saveRun(5);
    t->user = nullptr;
    pl::CloudSave::syncOccured = true;
    tick(1);
    EXPECT_FALSE(pl::CloudSave::syncOccured);
    EXPECT_EQ(t->menuItems->get(0)->t->rawText, tr(TitleScreen::MSG_CONTINUE));
}

TEST_F(TitleScreenTest, ContinuingDuringASynchronisationAsksFirst) {
    saveRun(5);
    TitleScreen* t = open();
    press(KEY_OK);
    pl::CloudSave::syncInProgress = true;
    press(KEY_OK);  // continue
    EXPECT_FALSE(t->done);
    ASSERT_NE(openOf<ui::Confirmation>(), nullptr);
    tick(15);  // the question ignores input at first
    press(KEY_OK);  // go on anyway
    EXPECT_TRUE(t->done);
}

// The background follows the options' type; asking for the type already shown keeps it.
TEST_F(TitleScreenTest, TheBackgroundFollowsTheTitleScreenType) {
    m->options->titleScreen = 0;
    TitleScreen* t = open();
    pr::TitleScreenBgBase* classic = t->titleScreenBg;
    ASSERT_NE(dynamic_cast<pr::ts::ClassicTitleScreenBg*>(classic), nullptr);
    EXPECT_EQ(t->titleScreenBgType, 0);
    t->setTitleScreen(0);
    EXPECT_EQ(t->titleScreenBg, classic);
    // Applying options with the licensed pack's type replaces the background.
    m->options->titleScreen = 1;
    m->options->apply(true);
    EXPECT_NE(dynamic_cast<pr::ts::DlcPTitleScreenBg*>(t->titleScreenBg), nullptr);
    EXPECT_EQ(t->titleScreenBgType, 1);
    EXPECT_TRUE(classic->destroyed);
    EXPECT_TRUE(t->getTitleScreenType());
}

TEST_F(TitleScreenTest, TheTitleMusicDependsOnTheTypeAndTheMusicKind) {
    struct Case {
        rt::Int type;
        const char16_t* kind;
        const char16_t* id;
    };
    for (Case c : {Case{1, u"Default", u"Purple_Title_Alt"}, Case{1, u"Retro", u"Purple_Title_Alt"},
                   Case{1, u"Chiptune", u"VH_Main"}, Case{0, u"Retro", u"VH_Main"}, Case{0, u"Default", u"VH_Main"}}) {
        EXPECT_EQ(TitleScreen::titleMusicId(c.type, rt::String::fromUnits(c.kind)), rt::String::fromUnits(c.id))
            << c.type << " " << rt::String::fromUnits(c.kind).toStdString();
    }
}

TEST_F(TitleScreenTest, TheMenuSpacingStaysBetweenItsBounds) {
    struct Case {
        const char* name;
        rt::Float totalSpace;
        rt::Int outer, n;
        rt::Float stageH, ps, minUnits;
        rt::Int expected;
    };
    const Case cases[] = {
        // best = (400 - 100) / 5 = 60, capped by legacy max (0.4 x 600 - 100) / 4 = 35 and 20 x ps = 40
        {"room to spare: the smaller cap", 400, 100, 5, 600, 2, 4, 35},
        {"the pixel cap below the legacy cap", 1000, 100, 5, 1200, 1, 4, 20},
        {"a small stage: the smallest gap even if it overflows", 110, 100, 5, 600, 2, 4, 8},
        {"the smallest gap above the cap wins", 1000, 100, 2, 600, 1, 30, 30},
        {"in between: the free space shared by the entries", 150, 100, 5, 600, 2, 4, 10},
        {"legacy cap below the smallest gap: the pixel cap", 300, 236, 2, 600, 2, 4, 32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TitleScreen::vspacingFor(c.totalSpace, c.outer, c.n, c.stageH, c.ps, c.minUnits), c.expected)
            << c.name;
    }
}

// The layout on the stage: the cursor sits 5 units left of the current entry and centred on its
// line, also after a resize; the build text in the bottom left corner; a resize during the exit
// sequence changes nothing.
TEST_F(TitleScreenTest, TheCursorFollowsTheCurrentEntryAndTheExitFreezesTheLayout) {
    TitleScreen* t = open();
    press(KEY_OK);
    press(KEY_DOWN);
    auto check = [t] {
        ui::Text* cur = t->menuItems->get(t->curMenu)->t;
        g2d::col::Point* p = cur->localToGlobal(new g2d::col::Point(0, 0));
        p = t->selection->parent->globalToLocal(p);
        rt::Float ps = t->get_pixelScale();
        EXPECT_DOUBLE_EQ(t->selection->get_x(), p->x - static_cast<rt::Int>(ps * 5));
        rt::Float h = t->selection->frameData->realHei * t->selection->get_scaleY();
        EXPECT_NEAR(t->selection->get_y() + h / 2, p->y + static_cast<rt::Int>(cur->get_scaleY() * cur->get_textHeight()) * 0.5, 0.001);
    };
    check();
    // The root process follows the window: a resize lays the screen out again.
    libs::Process::resizeAll();
    check();
    rt::Float H = ui::Process::stageHeight();
    EXPECT_DOUBLE_EQ(t->build->get_y(), H - (t->build->get_textHeight() + static_cast<rt::Int>(t->get_pixelScale() * 4)));
    EXPECT_DOUBLE_EQ(t->build->get_x(), static_cast<rt::Int>(t->get_pixelScale() * 12));
    EXPECT_EQ(t->build->rawText.substr(0, 1), u"v");

    // During the exit sequence a resize leaves everything where it is.
    t->close([] {});
    t->mainFlow->set_x(-50);
    t->build->set_y(-60);
    libs::Process::resizeAll();
    EXPECT_DOUBLE_EQ(t->mainFlow->get_x(), -50);
    EXPECT_DOUBLE_EQ(t->build->get_y(), -60);
}

// The custom game entry opens the custom game screen over the blurred title screen, its menu
// hidden; leaving it without starting shows the play menu again.
TEST_F(TitleScreenTest, TheCustomGameScreenCoversTheTitleScreenUntilItIsLeft) {
    saveRun(5, false, true);
    TitleScreen* t = open();
    press(KEY_OK);
    press(KEY_DOWN);
    tick(12);  // a step holds the next back for 0.2 s
    press(KEY_DOWN);
    ASSERT_EQ(t->menuItems->get(t->curMenu)->t->rawText, tr(TitleScreen::MSG_CUSTOM_GAME));
    press(KEY_OK);
    ui::CustomGame* cg = openOf<ui::CustomGame>();
    ASSERT_NE(cg, nullptr);
    EXPECT_FALSE(t->mainFlow->visible);
    EXPECT_NE(t->root->filter, nullptr);  // blurred
    cg->close(false);
    EXPECT_TRUE(t->mainFlow->visible);
    EXPECT_EQ(t->root->filter, nullptr);
    EXPECT_FALSE(t->isMainMenu);
    EXPECT_EQ(t->menuItems->get(0)->t->rawText, tr(TitleScreen::MSG_CONTINUE));
}

TEST_F(TitleScreenTest, TheOptionsScreenCoversTheTitleScreenUntilItIsClosed) {
    TitleScreen* t = open();
    press(KEY_DOWN);
    ASSERT_EQ(t->menuItems->get(t->curMenu)->t->rawText, tr(TitleScreen::MSG_OPTIONS));
    press(KEY_OK);
    ui::Options* o = openOf<ui::Options>();
    ASSERT_NE(o, nullptr);
    EXPECT_NE(t->root->filter, nullptr);  // blurred
    EXPECT_EQ(t->menuItems->length(), 0) << "the menu is cleared while the options are open";
    o->onQuit();  // back from the main section closes the screen
    EXPECT_TRUE(o->destroyed);
    EXPECT_EQ(t->root->filter, nullptr);
    EXPECT_TRUE(t->isMainMenu);
    EXPECT_EQ(t->menuItems->get(0)->t->rawText, tr(TitleScreen::MSG_PLAY));
}

TEST_F(TitleScreenTest, TheSaveSlotScreenGivesThePlayMenuBackWhenLeft) {
    TitleScreen* t = open();
    t->saveMenu();
    ui::SaveChoice* sc = openOf<ui::SaveChoice>();
    ASSERT_NE(sc, nullptr);
    EXPECT_NE(t->root->filter, nullptr);  // blurred
    sc->ts->onLeavingSubMenu(sc->ts->playMenu);
    EXPECT_EQ(t->root->filter, nullptr);
    EXPECT_TRUE(t->mainFlow->visible);
    EXPECT_FALSE(t->isMainMenu) << "the play menu";
}

// The build label reads "v" + the project's version + " (" + the build number + ")": a desktop
// has no bundle, and the label used to show the placeholders "vvX.YY (bX.YY)".
TEST_F(TitleScreenTest, TheBuildLabelShowsTheProjectsVersionAndBuildNumber) {
    TitleScreen* t = open();
    EXPECT_EQ(t->build->rawText, u"v" + platform::BuildInfo::VERSION + u" (" + platform::BuildInfo::BUILD_NUMBER + u")");
    EXPECT_EQ(t->build->rawText.indexOf(u"vv"), -1);
    EXPECT_EQ(t->build->rawText.indexOf(u"X.YY"), -1);
}

// The achievements and leaderboards buttons stand in the top right corner and open the game
// service's screens over the title screen while the player is signed in.
TEST_F(TitleScreenTest, TheServiceButtonsOpenTheServicesScreensWhenSignedIn) {
    TitleScreen* t = open();
    ASSERT_NE(t->achIcon, nullptr);
    ASSERT_NE(t->leaderIcon, nullptr);
    EXPECT_GT(t->leaderIcon->get_y(), t->achIcon->get_y()) << "one and a half icons lower";
    platform::ViewController* vc = platform::ViewController::root;
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(vc->font, Assets::font12);

    t->achIcon->onRelease(nullptr);
    EXPECT_EQ(vc->presented, nullptr) << "signed out: nothing opens";

    testsupport::signInLocalPlayer();
    ASSERT_TRUE(mobile::Social::isSignedIn);
    platform::Device::osVersionMajor = 17;
    t->leaderIcon->onRelease(nullptr);
    ASSERT_NE(vc->presented, nullptr);
    EXPECT_EQ(vc->presented->viewState, platform::GameCenterViewState::Leaderboards);
    vc->presented->finish();
    EXPECT_EQ(vc->presented, nullptr);
    t->achIcon->onRelease(nullptr);
    ASSERT_NE(vc->presented, nullptr);
    EXPECT_EQ(vc->presented->viewState, platform::GameCenterViewState::Achievements);
    vc->dismiss();

    // On a system older than 14 the leaderboards button explains instead.
    platform::Device::osVersionMajor = 13;
    t->leaderIcon->onRelease(nullptr);
    EXPECT_EQ(vc->presented, nullptr);
    platform::Device::osVersionMajor = 14;
}
