#include "ui/AssistMode.h"

#include "AssistModeData.h"
#include "g2d/Flow.h"
#include "libs/gfx/slib/HSprite.h"
#include "src/Options.h"
#include "src/ui/OptionsFixture.h"
#include "ui/ControlLabel.h"
#include "ui/OptionWidget.h"
#include "ui/Options.h"
#include "ui/Text.h"

namespace {

using ui::OptionsSection;

ui::Text* labelOf(g2d::Object* o) {
    if (auto* t = dynamic_cast<ui::Text*>(o)) return t;
    for (g2d::Object* c : *o->children)
        if (ui::Text* t = labelOf(c)) return t;
    return nullptr;
}

rt::Int visibleHints(ui::Process* s) {
    rt::Int n = 0;
    for (g2d::Object* o : *s->fControlLabel->children)
        if (dynamic_cast<ui::ControlLabel*>(o) && o->visible) n++;
    return n;
}

class ui_AssistMode : public uitest::OptionsScreenTest {
protected:
    AssistModeData* live() { return Main::ME->options->assistMode; }
    AssistModeData* saved() { return Main::ME->options->savedAssistMode; }
    rt::Int rowOf(ui::AssistMode* s, const char16_t* id) {
        rt::String want = Lang::t->get(rt::String::fromUnits(id));
        for (rt::Int i = 0; i < s->widgets->length(); i++)
            if (labelOf((*s->widgets)[i])->rawText.indexOf(want) == 0) return i;
        return -1;
    }
};

}  // namespace

TEST_F(ui_AssistMode, TheTutorialSwitchesTheModeOnAndRestoresTheStoredSettings) {
    saved()->revealMap = true;
    saved()->enemyHealth = 0.6;
    ui::AssistMode* s = ui::AssistMode::create();
    EXPECT_EQ(ui::AssistMode::ME, s);
    settle();
    EXPECT_EQ(s->curSection, OptionsSection::AM_Tuto);
    EXPECT_EQ(s->widgets->length(), 0);
    EXPECT_EQ(visibleHints(s), 0) << "no back hint on the tutorial";
    EXPECT_EQ(s->tutoText->rawText, rt::String(Lang::t->get(u"cdce312f64a019ceb1411dca22029b481ceeceaa")));
    pressThenFrame({uitest::K_ENTER});
    frames(2);
    EXPECT_EQ(s->curTutoPage, 1);
    EXPECT_FALSE(live()->enabled);
    frames(10);
    pressThenFrame({uitest::K_ENTER});
    EXPECT_EQ(s->curSection, OptionsSection::AM_Main);
    EXPECT_TRUE(live()->enabled);
    EXPECT_TRUE(live()->revealMap);
    EXPECT_EQ(live()->enemyHealth, 0.6);
    EXPECT_GT(s->widgets->length(), 10);
    EXPECT_EQ(visibleHints(s), 1);
}

TEST_F(ui_AssistMode, BackOnTheTutorialClosesWithTheModeStillOffAndSaves) {
    ui::AssistMode* s = ui::AssistMode::create();
    settle();
    pressThenFrame({uitest::K_ESC});
    EXPECT_TRUE(s->destroyed);
    EXPECT_FALSE(live()->enabled);
    EXPECT_TRUE(optionsFileWritten());
    frames(1);
    EXPECT_EQ(ui::AssistMode::ME, nullptr);
}

TEST_F(ui_AssistMode, AutomaticHitsShowEitherFlagAndSwitchingOnOnlyAsks) {
    struct Case {
        bool modeAuto, pending;
        bool shown;
        bool afterAuto, afterPending;
    } cases[] = {
        {false, false, false, false, true},
        {true, false, true, false, false},
        {false, true, true, false, false},
    };
    for (const Case& c : cases) {
        live()->enabled = true;
        live()->modeAuto = c.modeAuto;
        live()->pendingAutoHitConfirm = c.pending;
        ui::AssistMode* s = ui::AssistMode::create();
        settle();
        rt::Int row = rowOf(s, u"5af4f59dee15ab8fb59d3c3da8119a61fb69d20c");
        ASSERT_EQ(row, 1);
        auto* box = dynamic_cast<libs::gfx::slib::HSprite*>((*(*s->widgets)[row]->children)[0]);
        EXPECT_EQ(box->groupName, c.shown ? rt::String(u"checkOn") : rt::String(u"checkOff"));
        s->select(row);
        s->onValidate();
        EXPECT_EQ(live()->modeAuto, c.afterAuto);
        EXPECT_EQ(live()->pendingAutoHitConfirm, c.afterPending);
        s->disposeImmediately();
        frames(12);
    }
}

TEST_F(ui_AssistMode, ContinuesBringTheirListAndSwitchingOffKeepsTheValuesForLater) {
    live()->enabled = true;
    ui::AssistMode* s = ui::AssistMode::create();
    settle();
    const char16_t* LIST = u"ae5623f765b40d82b3146a535b8fbfac06626007";
    EXPECT_LT(rowOf(s, LIST), 0);
    rt::Int cont = rowOf(s, u"c7799588f28483ee08e6cce30d2549738ab6a507");
    s->select(cont);
    s->onValidate();
    EXPECT_EQ(rowOf(s, LIST), cont + 1) << "rebuilt with the list under the toggle";

    // Trap damage moves in fifths.
    rt::Int trap = rowOf(s, u"a1744f7383edaae0a7fad1e9a02165a45501c60e");
    s->select(trap);
    frames(15);
    pressThenFrame({uitest::K_LEFT});
    EXPECT_NEAR(live()->trapDamage, 0.8, 1e-12);

    rt::Int off = rowOf(s, u"7ec8da530b707c8b2a34717d5f113861f3efece0");
    s->select(off);
    s->onValidate();
    EXPECT_TRUE(s->destroyed);
    EXPECT_FALSE(live()->enabled);
    EXPECT_FALSE(live()->continueEnabled);
    EXPECT_TRUE(saved()->continueEnabled);
    EXPECT_NEAR(saved()->trapDamage, 0.8, 1e-12);
    EXPECT_TRUE(optionsFileWritten());
}

TEST_F(ui_AssistMode, ResetKeepsTheModeOnWithDefaultValues) {
    live()->enabled = true;
    live()->easyParry = true;
    live()->enemyDamage = 0.4;
    ui::AssistMode* s = ui::AssistMode::create();
    settle();
    s->select(rowOf(s, u"cd40fc3b9687d5af54d5d74c0d5806ae7eeeb098"));
    s->onValidate();
    EXPECT_TRUE(live()->enabled);
    EXPECT_FALSE(live()->easyParry);
    EXPECT_EQ(live()->enemyDamage, 1);
    EXPECT_FALSE(s->destroyed);
}

TEST_F(ui_AssistMode, OpenedFromTheOptionsMenuWhichComesBackWhenItCloses) {
    pl::TouchController::lastKnownControllerCount = 1;
    ui::Options* menu = ui::Options::create();
    settle();
    rt::Int entry = -1;
    for (rt::Int i = 0; i < menu->widgets->length(); i++)
        if (labelOf((*menu->widgets)[i])->rawText == rt::String(Lang::t->get(u"a5398f5dce8ab857c6e2d377040e0c575498f5fd")))
            entry = i;
    ASSERT_GE(entry, 0);
    menu->select(entry);
    menu->onValidate();
    ui::AssistMode* s = ui::AssistMode::ME;
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->fromOption);
    EXPECT_EQ(menu->mainFlow->children->length(), 0) << "the menu below is emptied";
    EXPECT_FALSE(menu->destroyed);
    settle();
    pressThenFrame({uitest::K_ESC});
    EXPECT_TRUE(s->destroyed);
    EXPECT_GT(menu->widgets->length(), 0);
    EXPECT_GT(menu->mainFlow->children->length(), 0) << "rebuilt by the resize of every process";

    // Opened from a pause screen, the menu has no assisted-mode entry.
    ui::Process* pause = ui::Process::create(Main::ME);
    pause->createRoot();
    ui::Options* paused = ui::Options::create(pause);
    settle();
    for (ui::OptionWidget* w : *paused->widgets)
        EXPECT_NE(labelOf(w)->rawText, rt::String(Lang::t->get(u"a5398f5dce8ab857c6e2d377040e0c575498f5fd")));
}
