#include "Boot.h"

#include <gtest/gtest.h>

#include "Assets.h"
#include "Audio.h"
#include "libs/Delayer.h"
#include "libs/misc/Tweenie.h"
#include "src/ui/UiFixture.h"
#include "ui/Confirmation.h"
#include "ui/Process.h"
#include "ui/Text.h"

namespace {

// The root process with a display root in the test scene.
struct SceneMain : Main {
    static SceneMain* make(g2d::Object* scene) {
        auto* m = new SceneMain();
        m->libs::Process::construct(nullptr);
        m->options = new Options();
        m->createRoot(scene);
        return m;
    }
};

// The title screen's situation: a root process, the shared assets, no game.
class BootPadLost : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ui::Process::ALL = new rt::Array<ui::Process*>();
        Main::ME = SceneMain::make(scene);
        Lang::t->emptyDictionary();
        Boot::ME->delayer = new libs::Delayer(60);
        Boot::ME->tw = new libs::misc::Tweenie(60);
    }
    void TearDown() override {
        if (!Main::ME->isDisposed()) Main::ME->disposeImmediately();
        Audio::ME = nullptr;
        ui::Process::ALL = new rt::Array<ui::Process*>();
        Assets::initDone = false;
        UiTest::TearDown();
    }
    ui::Confirmation* notice() {
        ui::Confirmation* found = nullptr;
        for (libs::Process* p : *Main::ME->children)
            if (auto* c = dynamic_cast<ui::Confirmation*>(p)) found = c;
        return found;
    }
};

}  // namespace

TEST_F(BootPadLost, WithNoGameTheNoticeShowsAtOnceAndPausesNothing) {
    Assets::initDone = false;
    Boot::ME->onPadDisabled();
    EXPECT_EQ(notice(), nullptr) << "nothing before the shared assets exist";

    Assets::initDone = true;
    Boot::ME->onPadDisabled();
    ui::Confirmation* c = notice();
    ASSERT_NE(c, nullptr);
    // The catalogue of the test is empty: the message ids stand for their texts.
    EXPECT_EQ(c->text->text, rt::String(Boot::MSG_PAD_LOST));
    EXPECT_EQ(c->clNo, nullptr) << "a single button";
    EXPECT_FALSE(Boot::ME->delayer->hasId(u"recallDelay"));
    EXPECT_FALSE(Main::ME->paused);
}
