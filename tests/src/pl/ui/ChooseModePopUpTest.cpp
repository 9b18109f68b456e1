// The control-mode pop-up: choosing wraps and shows the mode, validating applies it to the
// options after the end callback, and a connected controller or the end of the screen below
// closes it without applying anything.
#include "pl/ui/ChooseModePopUp.h"

#include <gtest/gtest.h>

#include <ftw.h>
#include <stdlib.h>

#include <string>

#include "AssistModeData.h"
#include "Audio.h"
#include "gcore/Res.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/Manager.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/Interactive.h"
#include "g2d/Tile.h"
#include "gcore/res/Any.h"
#include "libs/gfx/slib/HSprite.h"
#include "pl/MobileRes.h"
#include "rt/Clock.h"
#include "rt/File.h"
#include "src/ui/UiFixture.h"
#include "tool/ControllerAccess.h"
#include "tool/File.h"
#include "ui/ControlLabel.h"
#include "ui/FlowBox.h"
#include "ui/Text.h"

namespace {

using pl::ui::ChooseModePopUp;

// The root process's own frame (start-up screens, the stage follows the window) stays out of it.
struct SceneMain : Main {
    void update() override {}
    void onResize() override {}
    static SceneMain* make(g2d::Object* scene) {
        auto* m = new SceneMain();
        m->libs::Process::construct(nullptr);
        m->options = new Options();
        m->createRoot(scene);
        return m;
    }
};

int removeEntry(const char* path, const struct stat*, int, FTW*) { return ::remove(path); }

// A screen below the pop-up on a 1200 x 600 stage; the options save into a folder of the test's.
class pl_ui_ChooseModePopUp : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        rt::Clock::setManual(100);
        Lang::t->emptyDictionary();  // texts show as their ids
        snprintf(dir, sizeof dir, "%s", "/tmp/vv-mode-XXXXXX");
        ASSERT_NE(mkdtemp(dir), nullptr);
        tool::File::PATH = rt::String::fromUtf8(dir);
        ui::Process::ALL = new rt::Array<ui::Process*>();
        libs::Process::CUSTOM_STAGE_WIDTH = 1200;
        libs::Process::CUSTOM_STAGE_HEIGHT = 600;
        Main::ME = SceneMain::make(scene);
        opener = ui::Process::create(Main::ME);
        opener->createRoot();
    }
    void TearDown() override {
        if (!Main::ME->isDisposed()) Main::ME->disposeImmediately();
        Audio::ME = nullptr;
        libs::Process::CUSTOM_STAGE_WIDTH = libs::Process::CUSTOM_STAGE_HEIGHT = -1;
        ui::Process::ALL = new rt::Array<ui::Process*>();
        tool::File::PATH = rt::String();
        nftw(dir, removeEntry, 8, FTW_DEPTH | FTW_PHYS);
        rt::Clock::setReal();
        UiTest::TearDown();
    }
    ChooseModePopUp* open() {
        return ChooseModePopUp::create(opener, nullptr, [this] {
            ends++;
            autoAtEnd = Main::ME->options->assistMode->modeAuto;
        });
    }
    static void frames(int n) {
        for (int i = 0; i < n; i++) {
            rt::Clock::advance(1 / 60.0);
            libs::Process::updateAll(1);
        }
    }
    static g3d::mat::Texture* picture(const char16_t* name) {
        return pl::MobileRes::loadTexture(rt::String::fromUnits(name))->toTile()->innerTex;
    }
    static void tap(g2d::Interactive* i) {
        i->onPush(nullptr);
        i->onRelease(nullptr);
    }
    bool optionsSaved() const { return rt::File::exists(rt::String::fromUtf8(dir) + u"/" + Options::FILE); }

    char dir[64] = {};
    ui::Process* opener = nullptr;
    int ends = 0;
    bool autoAtEnd = false;
};

}  // namespace

TEST_F(pl_ui_ChooseModePopUp, ChoicesWrapAndShowTheModesTextsAndPicture) {
    Main::ME->options->assistMode->modeAuto = true;
    ChooseModePopUp* p = open();
    EXPECT_EQ(ChooseModePopUp::curIndex, 1) << "starts from the options";
    EXPECT_NE(opener->root->filter, nullptr) << "the screen below is blurred";
    struct Case { rt::Int pick, index; const char16_t* desc; const char16_t* picture; };
    for (Case c : {Case{1, 1, u"87c77a6bcd21e94d3197246f79ef41530e19e9cd", u"inputModeAuto"},
                   Case{2, 0, u"d41482e0dbfcc6c775098fde9b5bf44b52c8af3c", u"inputModeNormal"},
                   Case{-1, 1, u"87c77a6bcd21e94d3197246f79ef41530e19e9cd", u"inputModeAuto"},
                   Case{0, 0, u"d41482e0dbfcc6c775098fde9b5bf44b52c8af3c", u"inputModeNormal"}}) {
        p->select(c.pick);
        EXPECT_EQ(ChooseModePopUp::curIndex, c.index) << c.pick;
        EXPECT_EQ(p->modeDescTxt->rawText, rt::String::fromUnits(c.desc)) << c.pick;
        EXPECT_EQ(p->inputModeImg->tile->innerTex, picture(c.picture)) << c.pick;
        EXPECT_EQ(p->tabTexts[c.index]->textColor, static_cast<rt::Int>(0xFFFFFFFFu)) << c.pick;
        EXPECT_EQ(p->tabTexts[1 - c.index]->textColor, 0x55555555) << c.pick;
    }
    // Left from the normal mode is the automatic one, right from it the normal one again.
    g2d::Interactive* left = static_cast<g2d::Interactive*>(p->leftArrow->getChildAt(0));
    g2d::Interactive* right = static_cast<g2d::Interactive*>(p->rightArrow->getChildAt(0));
    tap(left);
    EXPECT_EQ(ChooseModePopUp::curIndex, 1);
    EXPECT_DOUBLE_EQ(p->leftArrow->alpha, 1);
    tap(right);
    EXPECT_EQ(ChooseModePopUp::curIndex, 0);
    tap(p->tabTexts[1]->parent == nullptr ? left : static_cast<g2d::Flow*>(p->tabTexts[1]->parent)->interactive);
    EXPECT_EQ(ChooseModePopUp::curIndex, 1) << "a tab picks its mode";
}

TEST_F(pl_ui_ChooseModePopUp, TheBoxIsCentredAndSizedOnTheStage) {
    ChooseModePopUp* p = open();
    EXPECT_EQ(p->cancelLayer->width, 1200) << "touches outside the box land on a layer without handlers";
    EXPECT_EQ(p->cancelLayer->height, 600);
    rt::Int w = static_cast<rt::Int>(std::ceil(p->fb->calculatedWidth));
    rt::Int h = static_cast<rt::Int>(std::ceil(p->fb->calculatedHeight));
    EXPECT_EQ(w, 1020);
    EXPECT_GE(h, 360);
    EXPECT_LE(h, 540);
    EXPECT_EQ(p->fb->get_x(), (1200 - w) >> 1);
    EXPECT_EQ(p->fb->get_y(), (600 - h) >> 1);
    EXPECT_NEAR(p->inputModeImg->tile->height * p->inputModeImg->get_scaleY(), 600 / 2.2, 1e-9);
    EXPECT_NEAR(p->leftArrow->tile->height * p->leftArrow->get_scaleY(), 100, 1e-9);
}

TEST_F(pl_ui_ChooseModePopUp, ValidatingRunsTheEndThenAppliesAndSavesTheMode) {
    ChooseModePopUp* p = open();
    EXPECT_EQ(ChooseModePopUp::curIndex, 0);
    p->select(1);
    p->validateLabel->onRelease(nullptr);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(autoAtEnd) << "the end callback runs before the mode is applied";
    EXPECT_TRUE(Main::ME->options->assistMode->modeAuto);
    EXPECT_TRUE(optionsSaved());
    EXPECT_EQ(opener->root->filter, nullptr) << "the screen below is sharp again";
    EXPECT_EQ(p->controller, nullptr);
    p->validateLabel->onRelease(nullptr);
    EXPECT_EQ(ends, 1) << "once only";
    frames(13);
    EXPECT_TRUE(p->isDisposed()) << "gone 0.2 s after closing";
}

TEST_F(pl_ui_ChooseModePopUp, AConnectedControllerClosesItWithoutApplyingAnything) {
    ChooseModePopUp* p = open();
    p->select(1);
    pl::TouchController::lastKnownControllerCount = 1;
    ui::FlowBox* box = p->fb;
    frames(1);
    EXPECT_EQ(ends, 0) << "no end callback";
    EXPECT_FALSE(Main::ME->options->assistMode->modeAuto);
    EXPECT_FALSE(optionsSaved());
    EXPECT_EQ(box->parent, nullptr) << "the visuals go at once";
    frames(13);
    EXPECT_TRUE(p->isDisposed());
}

TEST_F(pl_ui_ChooseModePopUp, EndsWithTheScreenBelow) {
    ChooseModePopUp* p = open();
    opener->destroy();
    frames(2);
    EXPECT_TRUE(p->isDisposed());
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(Main::ME->options->assistMode->modeAuto);
}

TEST_F(pl_ui_ChooseModePopUp, EveryChoiceAndTheValidationPlayTheValidationSound) {
    Audio* audio = Audio::create(Main::ME);
    gcore::res::Sound* custom = gcore::Res::load(u"sfx/ui/menu_click1.wav")->toSound();
    auto heard = [&] {
        int n = 0;
        for (gcore::snd::Channel* ch = gcore::snd::Manager::get()->channels; ch; ch = ch->next)
            if (ch->sound == custom && ch->channelGroup == audio->uiChanGroup) n++;
        return n;
    };
    ChooseModePopUp* p = ChooseModePopUp::create(opener, custom, nullptr);
    int opened = heard();
    EXPECT_EQ(opened, 1) << "the first choice is shown with it";
    p->select(1);
    p->select(0);
    EXPECT_EQ(heard(), opened + 2);
    p->validateLabel->onRelease(nullptr);
    EXPECT_EQ(heard(), opened + 3);
}
