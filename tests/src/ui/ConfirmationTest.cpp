#include "ui/Confirmation.h"

#include <cmath>
#include <string>

#include "g2d/Flow.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "gcore/Event.h"
#include "gcore/Key.h"
#include "gcore/Res.h"
#include "gcore/Timer.h"
#include "gcore/res/Any.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/Manager.h"
#include "Audio.h"
#include "libs/gfx/slib/HSprite.h"
#include "rt/Clock.h"
#include "src/ui/UiFixture.h"
#include "tool/ControllerAccess.h"
#include "ui/ControlLabel.h"
#include "ui/FlowBox.h"
#include "ui/UIBox.h"

namespace {

constexpr rt::Int KEY_YES = 65, KEY_NO = 66;

// The root process with a display root in the test scene.
struct SceneMain : Main {
    static SceneMain* make(g2d::Object* scene) {
        auto* m = new SceneMain();
        m->libs::Process::construct(nullptr);
        m->options = new Options();
        m->createRoot(scene);
        m->secondDone = true;  // no start-up screens: the test's own screen is the current one
        return m;
    }
};

// A question over a screen, on a stage of 1200 x 600 (the pixel test uses the scene's 64 x 64);
// the confirm and cancel actions on two keys, on a hand-driven clock.
class ui_Confirmation : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        rt::Clock::setManual(100);
        ui::Process::ALL = new rt::Array<ui::Process*>();
        stage(1200, 600);
        Main::ME = SceneMain::make(scene);
        gcore::Key::keyPressed = new rt::Array<rt::Int>();
        ctrl()->mode |= tool::Controller::ENABLE_KEY;
        ctrl()->bind(ui::Confirmation::ACTION_CONFIRM, std::nullopt, std::nullopt, std::nullopt, KEY_YES);
        ctrl()->bind(ui::Confirmation::ACTION_CANCEL, std::nullopt, std::nullopt, std::nullopt, KEY_NO);
        opener = ui::Process::create(Main::ME);
        opener->createRoot();
    }
    void TearDown() override {
        if (!Main::ME->isDisposed()) Main::ME->disposeImmediately();
        Audio::ME = nullptr;
        gcore::Key::keyPressed = new rt::Array<rt::Int>();
        stage(-1, -1);
        ui::Process::ALL = new rt::Array<ui::Process*>();
        rt::Clock::setReal();
        UiTest::TearDown();
    }
    static void stage(rt::Int w, rt::Int h) {
        libs::Process::CUSTOM_STAGE_WIDTH = w;
        libs::Process::CUSTOM_STAGE_HEIGHT = h;
    }
    ui::Confirmation* ask(bool cancellable, const rt::String& q = u"Quit the game?") {
        return ui::Confirmation::create(
            opener, q, [this] { answers += 'V'; },
            cancellable ? rt::Fn<void()>([this] { answers += 'C'; }) : rt::Fn<void()>(nullptr), u"Yes", u"No");
    }
    // Frames of the game (1/60 s each): the clock, then the process tree.
    static void frames(rt::Int n) {
        for (rt::Int i = 0; i < n; i++) {
            rt::Clock::advance(1 / 60.0);
            libs::Process::updateAll(1);
        }
    }
    // Keys go down in the event pump of the next frame, which then runs; then they go up.
    static void pressThenFrame(std::initializer_list<rt::Int> keys) {
        for (rt::Int k : keys) {
            gcore::Event e(gcore::EventKind::EKeyDown);
            e.keyCode = k;
            gcore::Key::onEvent(&e);
        }
        gcore::Timer::frameCount++;
        frames(1);
        for (rt::Int k : keys) {
            gcore::Event e(gcore::EventKind::EKeyUp);
            e.keyCode = k;
            gcore::Key::onEvent(&e);
        }
    }

    ui::Process* opener = nullptr;
    std::string answers;
};

}  // namespace

TEST_F(ui_Confirmation, KeysAnswerThroughTheExclusiveAccessConfirmFirst) {
    struct Case {
        bool cancellable;
        std::initializer_list<rt::Int> keys;
        const char* want;
    } cases[] = {
        {true, {KEY_YES}, "V"},         {true, {KEY_NO}, "C"},
        {true, {KEY_NO, KEY_YES}, "V"},  // the same frame: confirm wins
        {false, {KEY_NO}, ""},           // nothing to cancel with
        {false, {KEY_YES}, "V"},
    };
    for (const Case& c : cases) {
        answers.clear();
        ui::Confirmation* q = ask(c.cancellable);
        tool::ControllerAccess* game = ctrl()->createAccess(u"game");
        EXPECT_EQ(ctrl()->exclusiveId, q->controller->id);
        frames(8);  // past the silence of a new access
        pressThenFrame(c.keys);
        EXPECT_EQ(answers, c.want) << c.cancellable << " " << c.keys.size();
        EXPECT_EQ(q->closing, !answers.empty());
        EXPECT_EQ(q->controller == nullptr, !answers.empty());
        if (!answers.empty()) {
            EXPECT_TRUE(ctrl()->exclusiveId.isNull()) << "the input comes back at once";
            pressThenFrame({KEY_YES, KEY_NO});
            EXPECT_EQ(answers, c.want) << "a closing question hears nothing";
            frames(12);
            EXPECT_TRUE(q->isDisposed()) << "gone 0.2 s after the answer";
        } else {
            EXPECT_FALSE(game->isPressed(ui::Confirmation::ACTION_CANCEL));
            q->disposeImmediately();
            EXPECT_TRUE(ctrl()->exclusiveId.isNull()) << "disposal releases the access";
        }
    }
}

TEST_F(ui_Confirmation, TapsOnTheHintsAnswerOnce) {
    ui::Confirmation* q = ask(true);
    ASSERT_NE(q->clNo, nullptr);
    q->clYes->interactive->onRelease(nullptr);
    q->clYes->interactive->onRelease(nullptr);
    q->clNo->interactive->onRelease(nullptr);
    EXPECT_EQ(answers, "V");

    ui::Confirmation* q2 = ask(true);
    q2->clNo->interactive->onRelease(nullptr);
    q2->clYes->interactive->onRelease(nullptr);
    EXPECT_EQ(answers, "VC");
    EXPECT_EQ(q2->cancelLayer->width, 1200);
    EXPECT_EQ(q2->cancelLayer->height, 600);
}

TEST_F(ui_Confirmation, HintRowHoldsOneOrTwoHintsCentredAtTheBottomOfTheBox) {
    for (bool cancellable : {false, true}) {
        ui::Confirmation* q = ask(cancellable);
        g2d::Flow* row = q->fControl;
        ASSERT_EQ(row->children->length(), cancellable ? 2 : 1);
        EXPECT_EQ(row->children->get(0), q->clYes);
        EXPECT_EQ(q->clNo != nullptr, cancellable);
        if (cancellable) {
            EXPECT_EQ(row->children->get(1), q->clNo);
        }
        rt::Int fbw = static_cast<rt::Int>(std::ceil(q->fb->calculatedWidth));
        EXPECT_EQ(row->get_x(), (fbw - static_cast<rt::Int>(std::ceil(row->calculatedWidth))) >> 1);
        EXPECT_EQ(row->get_y(), q->fb->box->hei + 2 * q->fb->box->padV -
                                    static_cast<rt::Int>(std::ceil(row->calculatedHeight)) - 10);
        EXPECT_TRUE(q->fb->getProperties(row)->isAbsolute);
        q->disposeImmediately();
        EXPECT_EQ(q->fb->parent, nullptr);
        EXPECT_EQ(q->blackBG->parent, nullptr);
    }
}

TEST_F(ui_Confirmation, BoxIsSixtyByFiftyPercentOfTheStageAndTheQuestionWraps) {
    rt::String longText = u"";
    for (int i = 0; i < 40; i++) longText = longText + u"Really leave now? ";
    ui::Confirmation* shortQ = ask(true, u"Sure?");
    ui::Confirmation* longQ = ask(true, longText);
    for (ui::Confirmation* q : {shortQ, longQ}) {
        EXPECT_EQ(static_cast<rt::Int>(std::ceil(q->fb->calculatedWidth)), 720);
        EXPECT_EQ(static_cast<rt::Int>(std::ceil(q->fb->calculatedHeight)), 300);
        EXPECT_LE(q->text->get_textWidth(), 720);
        frames(12);  // the slide in ends where the layout put the box
        EXPECT_EQ(q->fb->get_x(), 240);
        EXPECT_EQ(q->fb->get_y(), 150);
    }
    EXPECT_GT(longQ->text->get_textHeight(), 2 * shortQ->text->get_textHeight()) << "the long question wraps";
}

TEST_F(ui_Confirmation, OpenerIsBlurredWhileOpenAndItsDestructionTakesTheQuestion) {
    ui::Confirmation* q = ask(true);
    EXPECT_NE(opener->root->filter, nullptr);
    q->close();
    EXPECT_EQ(opener->root->filter, nullptr);
    frames(12);
    EXPECT_TRUE(q->isDisposed());

    ui::Confirmation* q2 = ask(true);
    frames(8);
    opener->destroy();
    frames(2);
    EXPECT_TRUE(q2->isDisposed());
    EXPECT_EQ(answers, "");
    EXPECT_TRUE(ctrl()->exclusiveId.isNull());
}

TEST_F(ui_Confirmation, SoundOfConfirmIsTheGivenOneElseTheMenuSelect) {
    ui::Confirmation* plain = ask(true);
    Lang::t->emptyDictionary();  // default labels come from the catalogue
    EXPECT_EQ(plain->validSfx, gcore::Res::load(u"sfx/ui/menu_select.wav")->toSound());
    gcore::res::Sound* custom = gcore::Res::load(u"sfx/ui/menu_back.wav")->toSound();
    ui::Confirmation* q = ui::Confirmation::create(opener, u"Go?", [] {}, nullptr, std::nullopt, std::nullopt, custom);
    EXPECT_EQ(q->validSfx, custom);
}

TEST_F(ui_Confirmation, DarkLayerDimsTheStageAndFadesOnClose) {
    stage(64, 64);
    g2d::Bitmap::create(g2d::Tile::fromColor(0xFFFFFF, 64, 64, 1), opener->root);
    auto corner = [this] { return static_cast<int>(gltest::at(shot(), 1, 1).r); };
    ASSERT_EQ(corner(), 255);
    ui::Confirmation* q = ask(true);
    opener->unblur();  // a sharp picture below: only the dark layer changes it
    frames(12);
    EXPECT_NEAR(corner(), 51, 3);  // white under black at 0.8
    q->close();
    frames(12);
    EXPECT_EQ(corner(), 255);
}

TEST_F(ui_Confirmation, AnswersPlayTheirSoundOnTheInterfaceGroup) {
    Audio* audio = Audio::create(Main::ME);
    gcore::res::Sound* select = gcore::Res::load(u"sfx/ui/menu_select.wav")->toSound();
    gcore::res::Sound* back = gcore::Res::load(u"sfx/ui/menu_back.wav")->toSound();
    gcore::res::Sound* custom = gcore::Res::load(u"sfx/ui/menu_click1.wav")->toSound();
    struct Case {
        bool customSfx;
        bool tapYes;  // else the cancel hint
        gcore::res::Sound* want;
    } cases[] = {{false, true, select}, {true, true, custom}, {false, false, back}, {true, false, back}};
    for (const Case& c : cases) {
        auto heard = [&] {
            rt::Int n = 0;
            for (gcore::snd::Channel* ch = gcore::snd::Manager::get()->channels; ch; ch = ch->next)
                if (ch->sound == c.want && ch->channelGroup == audio->uiChanGroup) n++;
            return n;
        };
        rt::Int before = heard();
        ui::Confirmation* q = ui::Confirmation::create(opener, u"Go?", [] {}, [] {}, u"Yes", u"No",
                                                       c.customSfx ? custom : nullptr);
        (c.tapYes ? q->clYes : q->clNo)->interactive->onRelease(nullptr);
        EXPECT_EQ(heard(), before + 1) << c.customSfx << c.tapYes;
    }
}
