#include "ui/CGWidget.h"

#include <string>

#include "Assets.h"
#include "g2d/Bitmap.h"
#include "g2d/Interactive.h"
#include "g2d/Mask.h"
#include "g2d/Tile.h"
#include "gcore/Timer.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "pl/TouchController.h"
#include "pl/ui/CustomKeyPad.h"
#include "src/ui/CustomGameFixture.h"
#include "ui/Text.h"
#include "ui/UIBox.h"

namespace {

using cgtest::KEY_LEFT;
using cgtest::KEY_RIGHT;
using cgtest::KEY_SWAP;
using ui::CGPage;
using ui::CGWidget;
using ui::CustomGame;

// The rows of a sub-page, built by the screen's factories one test at a time.
class ui_CGWidget : public cgtest::ui_CustomGame {
protected:
    void SetUp() override {
        cgtest::ui_CustomGame::SetUp();
        open();
        cg->curPage = CGPage::CGItems;
        cg->redraw();  // a page without rows of its own yet
    }
    // Lays the list out and selects row i, as the screen does after building a page.
    void layOut(rt::Int i = 0) {
        cg->mainFlow->set_needReflow(true);
        cg->mainFlow->reflow();
        cg->curWidgetId = i;
        cg->select(i);
    }
    // The n-th child of parent that is a T.
    template <class T>
    static T* childOf(g2d::Object* parent, rt::Int n = 0) {
        for (g2d::Object* o : *parent->children) {
            if (auto* t = dynamic_cast<T*>(o)) {
                if (n-- == 0) return t;
            }
        }
        return nullptr;
    }
    static ui::Text* titleOf(g2d::Object* block) {
        return static_cast<ui::Text*>(static_cast<g2d::Flow*>(block)->children->get(0));
    }
    static libs::gfx::slib::HSprite* sprite(g2d::Object* o) { return static_cast<libs::gfx::slib::HSprite*>(o); }
    static gcore::Event* at(rt::Float x) {
        auto* e = new gcore::Event(gcore::EventKind::EPush, x, 0, 1);
        e->relX = x;
        return e;
    }
    std::string reports;  // what the change handlers received, comma-separated
    rt::Fn<void(rt::Int)> recordInt() {
        return [this](rt::Int v) { reports += std::to_string(v) + ","; };
    }
};

}  // namespace

// -- the row --

TEST_F(ui_CGWidget, EnablingRunsItsHookEveryTimeButNotAtConstruction) {
    rt::Int calls = 0;
    CGWidget* w = CGWidget::create(cg, true, cg->mainFlow);
    w->onToggleEnable = [&calls] { calls++; };
    EXPECT_EQ(calls, 0);
    w->set_isEnable(true);
    w->set_isEnable(true);
    w->set_isEnable(false);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(w->isEnable);
}

TEST_F(ui_CGWidget, OnAToggleRowOnlyATapOnTheTogglePartValidates) {
    CGWidget* plain = cg->createButtonWidget(u"Plain", u"", [] {});
    rt::Int validated = 0;
    CGWidget* number = cg->createNumberWidget(u"Seed", u"", 42, 6, true, recordInt());
    number->onValidate = [&validated] { validated++; };
    layOut(0);
    // A tap on the row outside its toggle part selects it only.
    number->interactive->onPush(nullptr);
    number->interactive->onRelease(nullptr);
    EXPECT_EQ(cg->curWidgetId, 1);
    EXPECT_EQ(validated, 0);
    // A tap on the toggle part validates.
    number->toggleFlow->interactive->onRelease(nullptr);
    EXPECT_EQ(validated, 1);
    (void)plain;
}

TEST_F(ui_CGWidget, AchievementMarkStaysLeftOfTheContentAfterEveryLayout) {
    CGWidget* w = cg->createButtonWidget(u"Colorless", u"", [] {});
    w->disableAchievement();
    ASSERT_NE(w->achiev, nullptr);
    for (rt::Int i = 0; i < 2; i++) {
        w->set_needReflow(true);
        w->reflow();
        EXPECT_EQ(w->achiev->get_x(), w->paddingLeft - 10);
        EXPECT_EQ(w->achiev->get_y(), -3);
        // The touch area reaches 20 % of the row's height above and below it.
        rt::Int h = w->get_outerHeight();
        EXPECT_EQ(w->interactive->height, static_cast<rt::Int>(std::floor(h * 1.4 + 0.5)));
        EXPECT_EQ(w->interactive->get_y(), std::floor((h - w->interactive->height) * 0.5 + 0.5));
    }
}

// -- generic rows --

TEST_F(ui_CGWidget, ToggleReportsEachChangeGreysItsTitleAndDropsABuiltInPreset) {
    std::string seen;
    CGWidget* w = cg->createToggleWidget(u"Colorless", u"Items have no colour", false,
                                         [&seen](bool v) { seen += v ? "1" : "0"; });
    auto* check = childOf<libs::gfx::slib::HSprite>(w);
    ui::Text* title = titleOf(childOf<g2d::Flow>(w));
    EXPECT_EQ(check->get_groupName(), u"checkOff");
    EXPECT_EQ(title->textColor, 0x777777);
    cg->cgData->setPreset(CGPreset::FullCaC);
    w->onValidate();
    EXPECT_EQ(seen, "1");
    EXPECT_EQ(check->get_groupName(), u"checkOn");
    EXPECT_EQ(title->textColor, 0xFFFFFF);
    EXPECT_EQ(cg->cgData->preset, -1);
    w->onValidate();
    EXPECT_EQ(seen, "10");
    EXPECT_EQ(check->get_groupName(), u"checkOff");
}

TEST_F(ui_CGWidget, NumberRowPadsItsValueAndReportsZeroOrMinusOneOnToggle) {
    struct Case { rt::Int value; rt::Int digits; const char16_t* shown; };
    for (Case c : {Case{42, 6, u"000042"}, Case{-1, 6, u"000000"}, Case{0, 3, u"000"}, Case{1234567, 6, u"1234567"}})
        EXPECT_EQ(CustomGame::numberText(c.value, c.digits), rt::String::fromUnits(c.shown)) << c.value;

    CGWidget* w = cg->createNumberWidget(u"Seed", u"", 42, 6, true, recordInt());
    layOut(0);
    EXPECT_TRUE(w->hasAlt);
    auto* box = childOf<g2d::Flow>(w, 1);
    EXPECT_EQ(childOf<ui::Text>(box)->rawText, u"000042");
    w->onValidate();
    EXPECT_FALSE(box->visible);
    w->onValidate();
    EXPECT_TRUE(box->visible);
    EXPECT_EQ(reports, "-1,0,");
}

TEST_F(ui_CGWidget, NumberRowOpensTheKeyPadWhoseClosingRefreshesThePreset) {
    CGWidget* w = cg->createNumberWidget(u"Seed", u"", 42, 6, true, [this](rt::Int v) { cg->cgData->fixedSeed = v; });
    layOut(0);
    cg->cgData->setPreset(CGPreset::Megafection);
    auto* box = childOf<g2d::Flow>(w, 1);
    box->interactive->onRelease(nullptr);
    frames(8);
    // The pad holds the input and blurs the screen: the screen's hint bar hides.
    EXPECT_FALSE(cg->fControlLabel->visible);
    pl::ui::CustomKeyPad* pad = nullptr;
    for (ui::Process* p : *ui::Process::ALL)
        if (auto* k = dynamic_cast<pl::ui::CustomKeyPad*>(p)) pad = k;
    ASSERT_NE(pad, nullptr);
    pad->exit();
    frames(2);
    EXPECT_EQ(cg->cgData->fixedSeed, 42);
    EXPECT_TRUE(cg->fControlLabel->visible);
    EXPECT_EQ(cg->cgData->preset, -1);  // the screen's preset refresh ran
}

TEST_F(ui_CGWidget, PresetRadioAppliesByPadOrHintAndStoresACustomPreset) {
    std::string ran;
    CGWidget* reset = cg->createPresetRadioWidget(std::nullopt, u"None", u"Fresh rules", [&ran] { ran += "R"; });
    CGWidget* tact = cg->createPresetRadioWidget(CGPreset::FullTact, u"Tactics", u"Only tactics", [&ran] { ran += "T"; });
    CGWidget* custom = cg->createPresetRadioWidget(CGPreset::CustomPreset2, u"Mine", u"My own", [&ran] { ran += "C"; }, 2);
    layOut(1);
    // Without a pad a validation only selected the row.
    tact->onValidate();
    EXPECT_EQ(ran, "");
    EXPECT_EQ(cg->cgData->preset, -1);
    // The hint bar's validate entry applies it.
    tact->controlLabel4();
    EXPECT_EQ(ran, "T");
    EXPECT_EQ(cg->cgData->getPreset(), CGPreset::FullTact);
    // With a pad, the validation applies too.
    pl::TouchController::lastKnownControllerCount = 1;
    reset->onValidate();
    EXPECT_EQ(ran, "TR");
    EXPECT_EQ(cg->cgData->preset, -1);
    // Storing writes the settings as custom preset 2 without running its action.
    cg->cgData->startingMoney = 4321;
    custom->controlLabel6();
    EXPECT_EQ(ran, "TR");
    EXPECT_EQ(cg->cgData->getPreset(), CGPreset::CustomPreset2);
    EXPECT_TRUE(saved("customGameData_0_customPreset_2.json"));
    EXPECT_EQ(CustomGameData::load(false, 2)->startingMoney, 4321);
    // A row without a custom preset number stores nothing.
    tact->controlLabel6();
    EXPECT_EQ(cg->cgData->getPreset(), CGPreset::CustomPreset2);
}

TEST_F(ui_CGWidget, PresetPageOpensOnTheCurrentPresetsRow) {
    cg->cgData->setPreset(CGPreset::FullSurv);
    cg->curWidgetId = 0;
    cg->createPresetRadioWidget(std::nullopt, u"None", u"", [] {});
    cg->createPresetRadioWidget(CGPreset::FullTact, u"Tactics", u"", [] {});
    CGWidget* surv = cg->createPresetRadioWidget(CGPreset::FullSurv, u"Survival", u"", [] {});
    EXPECT_EQ(cg->curWidgetId, 2);
    EXPECT_EQ(childOf<libs::gfx::slib::HSprite>(surv)->get_groupName(), u"radioButtonOn");
}

// -- sliders --

TEST_F(ui_CGWidget, IconSliderStartsAtTheBestChoiceAndRefusesLockedOnes) {
    auto* icons = rt::Array<g2d::Tile*>::of({Assets::gameElements->getTile(u"gold"), Assets::gameElements->getTile(u"cell"),
                                             Assets::gameElements->getTile(u"chest"), Assets::gameElements->getTile(u"gold")});
    CGWidget* w = cg->createCustomSlider(u"Flasks", icons, false, -1, 3, recordInt());
    layOut(0);
    EXPECT_EQ(icons->length(), 5);  // "none" in front
    EXPECT_TRUE(w->isSlider);
    auto* line = childOf<g2d::Flow>(w, 1);
    EXPECT_FALSE(line->visible);
    // Disabled: RIGHT enables the row without moving the index.
    pressThenFrame({KEY_RIGHT});
    EXPECT_TRUE(w->isEnable);
    EXPECT_TRUE(line->visible);
    EXPECT_EQ(reports, "3,3,");
    reports.clear();
    // At the highest selectable index RIGHT is refused.
    pressThenFrame({KEY_RIGHT});
    EXPECT_EQ(reports, "3,");
    reports.clear();
    // Icon 4 is above it: locked, a tap on it changes nothing.
    rt::Int locks = 0;
    for (g2d::Object* o : *line->children) {
        auto* s = dynamic_cast<libs::gfx::slib::HSprite*>(o);
        if (s && s->get_groupName() == u"locked") locks++;
    }
    EXPECT_EQ(locks, 1);
    auto* icon4 = childOf<g2d::Bitmap>(line, 4);
    childOf<g2d::Interactive>(icon4)->onRelease(nullptr);
    EXPECT_EQ(reports, "");
    // Icon 1 is taken by a tap; the icons above it dim.
    auto* icon1 = childOf<g2d::Bitmap>(line, 1);
    childOf<g2d::Interactive>(icon1)->onRelease(nullptr);
    EXPECT_EQ(reports, "1,");
    pressThenFrame({KEY_LEFT});
    pressThenFrame({KEY_LEFT});  // at 0: refused
    EXPECT_EQ(reports, "1,0,0,");
    auto* icon0 = childOf<g2d::Bitmap>(line, 0);
    EXPECT_EQ(icon0->alpha, 1);
    EXPECT_EQ(icon1->alpha, 0.25);
    // Disabling reports -1.
    w->onValidate();
    EXPECT_EQ(reports, "1,0,0,-1,");
}

TEST_F(ui_CGWidget, NumericSliderStepsRepeatsAndClampsAtItsEnds) {
    CGWidget* w = cg->createSliderWidget(u"Gold", u"", true, 0, 0, 50000, 1000, recordInt());
    layOut(0);
    EXPECT_EQ(reports, "0,");
    EXPECT_FALSE(w->isSlider);
    reports.clear();
    hold(KEY_RIGHT);
    frames(1);
    EXPECT_EQ(reports, "1000,");
    frames(10);
    EXPECT_EQ(reports, "1000,");
    frames(3);
    EXPECT_EQ(reports, "1000,2000,");
    frames(4);
    EXPECT_EQ(reports, "1000,2000,3000,");
    lift(KEY_RIGHT);
    frames(20);
    reports.clear();
    w = cg->createSliderWidget(u"Gold", u"", true, 50000, 0, 50000, 1000, recordInt());
    layOut(1);
    reports.clear();
    hold(KEY_RIGHT);
    ticks(30);
    EXPECT_EQ(reports, "50000,");  // the press at the end is taken, and clamped; holding adds nothing
    lift(KEY_RIGHT);
}

TEST_F(ui_CGWidget, NumericSliderBuiltDisabledReportsMinusOneThenItsMinimum) {
    CGWidget* w = cg->createSliderWidget(u"Gold", u"", false, -1, 0, 50000, 1000, recordInt());
    layOut(0);
    EXPECT_EQ(reports, "-1,");
    w->onValidate();
    EXPECT_EQ(reports, "-1,0,");
}

TEST_F(ui_CGWidget, NumericSliderTakesTheValueUnderATouchInSteps) {
    cg->createButtonWidget(u"Other", u"", [] {});
    CGWidget* w = cg->createSliderWidget(u"Share", u"", true, 50, 0, 100, 5, recordInt());
    layOut(0);
    reports.clear();
    auto* line = childOf<g2d::Flow>(w, 1);
    auto* bar = childOf<ui::UIBox>(line);
    g2d::Interactive* area = nullptr;
    for (g2d::Object* o : *bar->children)
        if (auto* i = dynamic_cast<g2d::Interactive*>(o)) area = i;
    ASSERT_NE(area, nullptr);
    rt::Float bw = 0.4 * 1200;
    // The first push on a row that is not selected only selects it.
    area->onPush(at(bw * 0.05 + bw * 0.31));
    EXPECT_EQ(cg->curWidgetId, 1);
    EXPECT_EQ(reports, "");
    struct Case { rt::Float x; const char* seen; };
    for (Case c : {Case{bw * 0.05 + bw * 0.31, "30,"}, Case{-50, "0,"}, Case{bw * 2, "100,"}}) {
        reports.clear();
        area->onPush(at(c.x));
        EXPECT_EQ(reports, c.seen) << c.x;
    }
}
