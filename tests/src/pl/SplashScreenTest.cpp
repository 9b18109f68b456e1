// The splash screen over the sample pack: the four steps on their timers, the warm-up, skipping by
// touch, the launch video's reports, the layout on the stage and what disposal releases.
#include "pl/SplashScreen.h"

#include <gtest/gtest.h>

#include "Assets.h"
#include "Boot.h"
#include "ControlAction.h"
#include "Main.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/FlowProperties.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/Tile.h"
#include "gcore/Event.h"
#include "gcore/Key.h"
#include "gcore/Timer.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/_AnimManager/AnimInstance.h"
#include "pl/Utils.h"
#include "platform/TouchPlayerViewController.h"
#include "rt/Clock.h"
#include "src/RootProcessFixture.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"

using pl::SplashScreen;

namespace {

class pl_SplashScreen : public fixture::RootProcess {
protected:
    void SetUp() override {
        RootProcess::SetUp();
        main = root();
    }
    // A splash whose end hook counts its calls.
    SplashScreen* splash(bool endWhenReady = false) {
        SplashScreen* s = SplashScreen::create(endWhenReady);
        s->nextProcess = [this] { ends++; };
        return s;
    }
    void push(SplashScreen* s) { s->touch->onPush(nullptr); }
    // Whether the launch video is on the screen.
    static bool videoPlays() {
        return platform::TouchPlayerViewController::exists() && platform::TouchPlayerViewController::shared()->playing();
    }
    // What win shows: 0 nothing, 2 the maker's logo, 3 the animated logo, 4 the studio's logo.
    static int shown(SplashScreen* s, g2d::Object* ov, g2d::Object* naberix) {
        if (s->win->numChildren() == 0) return 0;
        g2d::Object* first = s->win->getChildAt(0);
        if (first == ov) return 2;
        if (first == naberix) return 4;
        if (s->ulvettaCharacter && first == s->ulvettaCharacter) return 3;
        return -1;
    }

    Main* main = nullptr;
    int ends = 0;
};

}  // namespace

TEST_F(pl_SplashScreen, StepsFollowOneAnotherOnTheirTimersWithoutInput) {
    SplashScreen* s = splash();
    EXPECT_EQ(s->currentStep, 0);
    EXPECT_FALSE(s->skippable);  // nothing is built yet
    g2d::Object* ov = s->logoOV;
    g2d::Object* naberix = s->logoNaberix;
    // The frame at which each step's content is built, and the end's.
    int built[5] = {0, 0, 0, 0, 0};
    int endedAt = 0;
    for (int f = 1; f <= 800 && !endedAt; f++) {
        frames(1);
        if (!built[1] && s->skippable) built[1] = f;  // the video step has no picture of its own
        int now = shown(s, ov, naberix);
        if (now > 1 && !built[now]) built[now] = f;
        if (ends) endedAt = f;
    }
    // Step 1 at the first update; 4 s, the next update and a 0.3 s fade-out later step 2 (4.3 s);
    // 2.3 s later step 3; 2.6 s later step 4; 2 s later the end, without a fade-out.
    EXPECT_EQ(built[1], 1);
    EXPECT_EQ(built[2], 260);
    EXPECT_EQ(built[3], 399);
    EXPECT_EQ(built[4], 556);
    EXPECT_EQ(endedAt, 676);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(s->controller->manualLock);
    EXPECT_TRUE(main->prepareAssets);
    // Step 4 drew the studio's logo 270 pixels high.
    EXPECT_DOUBLE_EQ(s->logoNaberix->get_scaleY() * s->logoNaberix->tile->height, 270);
    // The process stays until its owner destroys it; the end hook is not called again.
    frames(300);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(s->isDisposed());
}

TEST_F(pl_SplashScreen, TheWarmUpLoadsTheLoadingLibraryOnTheThirdUpdateOnly) {
    SplashScreen* s = splash();
    frames(2);
    EXPECT_EQ(Assets::loading, nullptr);
    frames(1);
    ASSERT_NE(Assets::loading, nullptr);
    EXPECT_TRUE(s->warmup);
    Assets::loading = nullptr;
    frames(1);
    EXPECT_FALSE(s->warmup);
    frames(30);
    EXPECT_EQ(Assets::loading, nullptr);  // not loaded again
    EXPECT_EQ(s->frame, 4);
}

TEST_F(pl_SplashScreen, EndingWhenReadyEndsOnTheFourthUpdateOnce) {
    SplashScreen* s = splash(true);
    frames(3);
    EXPECT_EQ(ends, 0);
    frames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(s->endWhenReady);
    EXPECT_EQ(s->currentStep, 0);  // whatever step shows
    frames(100);
    EXPECT_EQ(ends, 1);
}

TEST_F(pl_SplashScreen, ATouchSkipsTheStepShowingButNotAFadeOutGap) {
    SplashScreen* s = splash();
    g2d::Object* ov = s->logoOV;
    g2d::Object* naberix = s->logoNaberix;
    frames(1);
    ASSERT_TRUE(videoPlays());
    push(s);
    // Skipping the video stops it: no report follows.
    EXPECT_FALSE(videoPlays());
    EXPECT_EQ(s->currentStep, 1);
    EXPECT_FALSE(s->skippable);
    // In the gap a touch does nothing.
    frames(5);
    push(s);
    EXPECT_EQ(s->currentStep, 1);
    frames(13);
    EXPECT_EQ(shown(s, ov, naberix), 0);
    frames(1);  // 0.3 s after the touch
    EXPECT_EQ(shown(s, ov, naberix), 2);
    EXPECT_TRUE(s->skippable);
    push(s);
    frames(19);
    EXPECT_EQ(shown(s, ov, naberix), 3);
    push(s);
    frames(19);
    ASSERT_EQ(shown(s, ov, naberix), 4);
    // On the last step a touch ends the screen at once, and touches after the end do nothing.
    push(s);
    EXPECT_EQ(ends, 1);
    push(s);
    EXPECT_EQ(ends, 1);
}

TEST_F(pl_SplashScreen, TheVideosReportsAdvanceTheStepsWheneverTheyComeUntilTheEnd) {
    SplashScreen* s = splash();
    g2d::Object* ov = s->logoOV;
    g2d::Object* naberix = s->logoNaberix;
    frames(1);
    // The video plays to its end, and the player reports it, not skipped: step 2 follows after
    // the fade-out.
    ASSERT_TRUE(videoPlays());
    platform::TouchPlayerViewController::shared()->advance(10);
    EXPECT_FALSE(videoPlays());
    EXPECT_EQ(s->currentStep, 1);
    frames(18);
    EXPECT_EQ(shown(s, ov, naberix), 0);
    frames(1);
    EXPECT_EQ(shown(s, ov, naberix), 2);
    // A report arriving later (a video longer than its step) advances the sequence once more.
    pl::Utils::onVideoEnd(false);
    EXPECT_EQ(s->currentStep, 2);
    // A tap reported by the player skips the step: the video is stopped.
    frames(19);
    pl::Utils::onVideoEnd(true);
    EXPECT_EQ(s->currentStep, 3);
    frames(19);
    ASSERT_EQ(shown(s, ov, naberix), 4);
    push(s);
    ASSERT_EQ(ends, 1);
    // Reports after the end, or after the screen is gone, change nothing.
    pl::Utils::onVideoEnd(false);
    EXPECT_EQ(ends, 1);
    s->destroy();
    frames(1);
    pl::Utils::onVideoEnd(true);
    EXPECT_EQ(ends, 1);
}

TEST_F(pl_SplashScreen, LogosDoubleOnTallStagesAndStayCentred) {
    SplashScreen* s = splash();
    frames(1);
    push(s);
    frames(19);  // the maker's logo, 96 x 64
    ASSERT_EQ(s->win->getChildAt(0), s->logoOV);
    struct Case {
        rt::Int w, h;
        double scale;
    };
    for (Case c : {Case{1400, 988, 2}, Case{1400, 987, 1}, Case{320, 200, 1}}) {
        libs::Process::CUSTOM_STAGE_WIDTH = c.w;
        libs::Process::CUSTOM_STAGE_HEIGHT = c.h;
        s->onResize();
        EXPECT_DOUBLE_EQ(s->win->get_scaleX(), c.scale) << c.h;
        EXPECT_DOUBLE_EQ(s->win->get_scaleY(), c.scale) << c.h;
        EXPECT_DOUBLE_EQ(s->win->get_x(), c.w * 0.5 - c.scale * 96 * 0.5) << c.h;
        EXPECT_DOUBLE_EQ(s->win->get_y(), c.h * 0.5 - c.scale * 64 * 0.5) << c.h;
        // The background's one pixel and the touch area cover the stage.
        EXPECT_DOUBLE_EQ(s->bg->get_scaleX(), c.w);
        EXPECT_DOUBLE_EQ(s->bg->get_scaleY(), c.h);
        EXPECT_DOUBLE_EQ(s->touch->width, c.w);
        EXPECT_DOUBLE_EQ(s->touch->height, c.h);
    }
    // A step that stretches its content fills the stage width with that many pixels.
    s->steps->get(s->currentStep)->stretchWidth = 350;
    s->onResize();
    EXPECT_DOUBLE_EQ(s->win->get_scaleX(), 320.0 / 350);
}

TEST_F(pl_SplashScreen, TheAnimatedLogoLoopsFromNearItsEndAboveItsCaption) {
    SplashScreen* s = splash();
    frames(1);
    push(s);
    frames(19);
    push(s);
    frames(19);
    ASSERT_NE(s->ulvettaCharacter, nullptr);
    ASSERT_NE(s->ulvettaCaption, nullptr);
    EXPECT_EQ(s->logoOV, nullptr);
    EXPECT_EQ(s->win->getChildAt(0), s->ulvettaCharacter);
    EXPECT_EQ(s->win->getChildAt(1), s->ulvettaCaption);
    EXPECT_EQ(s->ulvettaCharacter->groupName.toStdString(), "chara");
    EXPECT_EQ(s->ulvettaCaption->groupName.toStdString(), "caption");
    EXPECT_DOUBLE_EQ(s->ulvettaCharacter->get_scaleX(), 0.5);
    EXPECT_TRUE(s->ulvettaCaption->smooth.value_or(false));
    // The root process's pixel scale is 1.25 (an 800 x 600 window): 7 pixels above the caption.
    EXPECT_EQ(s->win->getProperties(s->ulvettaCaption)->paddingTop, 7);
    libs::gfx::slib::AnimManager* anim = s->ulvettaCharacter->get_anim();
    ASSERT_FALSE(anim->stack->isEmpty());
    auto* head = anim->stack->get(0);
    EXPECT_EQ(head->group.toStdString(), "chara");
    EXPECT_DOUBLE_EQ(head->speed, 0.33);
    EXPECT_GT(head->plays, 1000);  // loops for ever
    // Started at 88 % of its eight frames, at most a frame on since.
    EXPECT_GE(head->animCursor, 6);
    EXPECT_LE(head->animCursor, 7);
}

TEST_F(pl_SplashScreen, DisposalReleasesTheLogosAndDropsPendingSteps) {
    SplashScreen* s = splash();
    frames(1);
    libs::gfx::slib::SpriteLib* lib = s->ulvettaSpriteLib;
    g2d::Object* ov = s->logoOV;
    g2d::Object* screenRoot = s->root;
    s->destroy();
    frames(1);
    EXPECT_TRUE(s->isDisposed());
    EXPECT_EQ(s->win, nullptr);
    EXPECT_EQ(s->logoOV, nullptr);
    EXPECT_EQ(s->logoNaberix, nullptr);
    EXPECT_EQ(s->touch, nullptr);
    EXPECT_EQ(ov->parent, nullptr);
    EXPECT_TRUE(lib->pages == nullptr || lib->pages->isEmpty());
    EXPECT_EQ(screenRoot->parent, nullptr);
    frames(800);
    EXPECT_EQ(ends, 0);  // the steps' timers went with it
}

// The same skip from the VALIDATE action, read by the screen's own update through its access.
TEST_F(pl_SplashScreen, ValidateSkipsTheVideoOnlyWhenTheStepMayBeSkipped) {
    constexpr rt::Int KEY = 65;
    rt::Clock::setManual(100);
    gcore::Key::keyPressed = new rt::Array<rt::Int>();
    tool::Controller* c = Boot::ME->controller;
    c->mode |= tool::Controller::ENABLE_KEY;
    c->bind(ControlAction::VALIDATE, std::nullopt, std::nullopt, std::nullopt, KEY);
    SplashScreen* s = splash();
    g2d::Object* ov = s->logoOV;
    g2d::Object* naberix = s->logoNaberix;
    auto frame = [] {
        rt::Clock::advance(1 / 60.0);
        gcore::Timer::frameCount++;
        frames(1);
    };
    auto press = [&frame] {
        gcore::Event down(gcore::EventKind::EKeyDown);
        down.keyCode = KEY;
        gcore::Key::onEvent(&down);
        frame();
        gcore::Event up(gcore::EventKind::EKeyUp);
        up.keyCode = KEY;
        gcore::Key::onEvent(&up);
    };
    for (int i = 0; i < 10; i++) frame();  // past the new access's silence
    ASSERT_TRUE(videoPlays());
    press();
    EXPECT_EQ(s->currentStep, 1);
    EXPECT_FALSE(videoPlays());  // the video was stopped
    press();  // in the fade-out gap
    EXPECT_EQ(s->currentStep, 1);
    for (int i = 0; i < 17; i++) frame();
    EXPECT_EQ(shown(s, ov, naberix), 0);
    frame();  // 0.3 s after the skip
    EXPECT_EQ(shown(s, ov, naberix), 2);
    // Once ended the access is locked: a press changes nothing.
    for (int i = 0; i < 2; i++) {
        press();
        for (int f = 0; f < 19; f++) frame();
    }
    ASSERT_EQ(shown(s, ov, naberix), 4);
    press();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(s->controller->locked());
    press();
    EXPECT_EQ(ends, 1);
    gcore::Key::keyPressed = new rt::Array<rt::Int>();
    rt::Clock::setReal();
}
