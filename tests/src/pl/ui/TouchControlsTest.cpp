// The touch layout editor on a 1000 x 500 stage over the sample pack's layouts: selecting,
// dragging with sliding along a free axis, pinching, leaving with or without saving, resetting,
// and closing when a controller connects.
#include "pl/ui/TouchControls.h"

#include <gtest/gtest.h>

#include <ftw.h>
#include <stdlib.h>

#include <string>

#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/Interactive.h"
#include "gcore/Event.h"
#include "libs/Delayer.h"
#include "mobile/FS.h"
#include "pl/input/InputConfigHandler.h"
#include "pl/input/InputData.h"
#include "pl/input/LayoutData.h"
#include "pl/input/Vector2.h"
#include "pl/ui/CustomizableButton.h"
#include "rt/Clock.h"
#include "rt/File.h"
#include "src/DataFixture.h"
#include "src/ui/UiFixture.h"
#include "tool/File.h"
#include "ui/Confirmation.h"
#include "ui/ControlLabel.h"

namespace {

using pl::input::InputConfigHandler;
using pl::input::InputData;
using pl::input::InputLayout;
using pl::ui::CustomizableButton;
using pl::ui::TouchControls;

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

class pl_ui_TouchControls : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::string sheet = uitest::GUI_SHEET;
        std::string last = R"({"id": "co_defaultOpacityBlack", "v0": 0.5})";
        sheet.replace(sheet.find(last), last.size(), last + R"(, {"id": "co_spacingButtons", "v0": 10})");
        fixture::loadDatabase(sheet.c_str());
        Lang::t->emptyDictionary();
        rt::Clock::setManual(100);
        snprintf(dir, sizeof dir, "%s", "/tmp/vv-touchui-XXXXXX");
        ASSERT_NE(mkdtemp(dir), nullptr);
        mobile::FS::setDocumentPath(rt::String::fromUtf8(dir));
        tool::File::PATH = rt::String::fromUtf8(dir);
        ui::Process::ALL = new rt::Array<ui::Process*>();
        libs::Process::CUSTOM_STAGE_WIDTH = 1000;
        libs::Process::CUSTOM_STAGE_HEIGHT = 500;
        Main::ME = SceneMain::make(scene);
        TouchControls::hasPermanentItem = [](const rt::String&) { return false; };
    }
    void TearDown() override {
        if (!Main::ME->isDisposed()) Main::ME->disposeImmediately();
        for (libs::Process* p : *libs::Process::ROOTS) p->destroyed = true;
        libs::Process::updateAll(1);
        libs::Process::CUSTOM_STAGE_WIDTH = libs::Process::CUSTOM_STAGE_HEIGHT = -1;
        ui::Process::ALL = new rt::Array<ui::Process*>();
        InputConfigHandler::inputLayoutData = nullptr;
        InputConfigHandler::screenRatio = rt::String();
        mobile::FS::setDocumentPath(rt::String());
        tool::File::PATH = rt::String();
        TouchControls::hasPermanentItem = [](const rt::String&) { return false; };
        nftw(dir, removeEntry, 8, FTW_DEPTH | FTW_PHYS);
        rt::Clock::setReal();
        UiTest::TearDown();
    }
    TouchControls* open() {
        return TouchControls::create([this] { backs++; });
    }
    static void frames(int n) {
        for (int i = 0; i < n; i++) {
            rt::Clock::advance(1 / 60.0);
            libs::Process::updateAll(1);
        }
    }
    static gcore::Event* ev(gcore::EventKind k, rt::Float x, rt::Float y, std::int64_t finger) {
        auto* e = new gcore::Event(k, x, y, finger);
        e->relX = x;
        e->relY = y;
        return e;
    }
    static void push(TouchControls* t, rt::Float x, rt::Float y, std::int64_t f = 1) {
        t->movingZone->onPush(ev(gcore::EventKind::EPush, x, y, f));
    }
    static void move(TouchControls* t, rt::Float x, rt::Float y, std::int64_t f = 1) {
        t->movingZone->onMove(ev(gcore::EventKind::EMove, x, y, f));
    }
    static void release(TouchControls* t, rt::Float x, rt::Float y, std::int64_t f = 1) {
        t->movingZone->onRelease(ev(gcore::EventKind::ERelease, x, y, f));
    }
    static InputData* record(TouchControls* t, int i) {
        return (*InputConfigHandler::inputLayoutData->get(t->currentLayout)->inputs)[i];
    }
    static CustomizableButton* button(TouchControls* t, int i) { return (*t->displayedButtons)[i]; }
    // Input i at (x, y) percent, visual size s percent, touch area s × s (square or round).
    static void place(TouchControls* t, int i, double x, double y, double s, bool round = false) {
        InputData* d = record(t, i);
        d->position->x = x;
        d->position->y = y;
        d->visualSize = s;
        d->inputMargin->x = d->inputMargin->y = 1;
        d->inputOffset->x = d->inputOffset->y = 0;
        button(t, i)->input->isEllipse = round;
        t->resizeSingleButton(button(t, i), d);
    }
    // Every input small, in a row along the bottom, out of the way.
    static void park(TouchControls* t) {
        for (int i = 0; i < t->displayedButtons->length(); i++) place(t, i, 3 + 8 * i, 96, 2);
    }
    static ui::Confirmation* question() {
        for (ui::Process* p : *ui::Process::ALL)
            if (auto* c = dynamic_cast<ui::Confirmation*>(p); c && !c->closing) return c;
        return nullptr;
    }
    rt::String saved(int layout) const {
        rt::String path = rt::String::fromUtf8(dir) + u"/LayoutData" + rt::String::ofInt(layout) + u".sav";
        return rt::File::exists(path) ? rt::File::getBytes(path)->toText() : rt::String(u"");
    }

    char dir[64] = {};
    int backs = 0;
};

}  // namespace

TEST_F(pl_ui_TouchControls, ButtonsFollowTheRecordsAndOnlyTheMovableOnesAreEditable) {
    TouchControls* t = open();
    EXPECT_EQ(t->currentLayout, InputLayout::INGAME_TOUCH);
    auto* layout = InputConfigHandler::inputLayoutData->get(InputLayout::INGAME_TOUCH);
    ASSERT_EQ(t->displayedButtons->length(), layout->inputs->length());
    for (int i = 0; i < t->displayedButtons->length(); i++) {
        CustomizableButton* b = button(t, i);
        InputData* d = record(t, i);
        bool fixed = i >= 9 && i <= 11;
        EXPECT_EQ(b->isEditable, !fixed) << i;
        EXPECT_EQ(b->background != nullptr, !fixed) << i;
        EXPECT_EQ(b->touchAreaColor, fixed ? CustomizableButton::COLOR_LOCKED : CustomizableButton::COLOR_EDITABLE) << i;
        EXPECT_NEAR(b->get_x(), 10 * d->position->x, 1e-9) << i;
        EXPECT_NEAR(b->get_y(), 5 * d->position->y, 1e-9) << i;
        rt::Float s = 5 * d->visualSize;
        EXPECT_NEAR(b->input->width, s * d->inputMargin->x, 1e-9) << i;
        EXPECT_NEAR(b->input->get_x() + b->input->width / 2, s * d->inputOffset->x, 1e-9) << i;
        EXPECT_EQ(b->input->isEllipse, d->shape == u"CIRCLE") << i;
    }
    EXPECT_FALSE(button(t, 8)->visible) << "no homunculus without the key";
    EXPECT_TRUE(button(t, 0)->visible);
    EXPECT_NEAR(t->background->get_scaleY() * t->background->tile->height, 500, 1e-9);
    EXPECT_EQ(t->movingZone->width, 1000);
    // The hint bar at the bottom left.
    EXPECT_EQ(t->fControlLabel->get_x(), 50 + 5);
}

TEST_F(pl_ui_TouchControls, WithSwipeDodgeTheSwipeLayoutIsEditedWithoutTheDodgeButton) {
    Main::ME->options->swipeDodge = true;
    TouchControls::hasPermanentItem = [](const rt::String& id) { return id == u"HomKey"; };
    TouchControls* t = open();
    EXPECT_EQ(t->currentLayout, InputLayout::INGAME_TOUCH_SWIPE);
    EXPECT_FALSE(button(t, 0)->isEditable);
    EXPECT_FALSE(button(t, 0)->visible);
    EXPECT_TRUE(button(t, 8)->visible) << "the homunculus button with the key";
}

TEST_F(pl_ui_TouchControls, OneFingerSelectsAndDragsWithinFivePixelsOfTheEdges) {
    TouchControls* t = open();
    park(t);
    place(t, 1, 30, 40, 10);  // 50 x 50 around (300, 200)
    push(t, 310, 190);
    EXPECT_EQ(t->selectedIndex, 1);
    EXPECT_EQ(button(t, 1)->touchAreaColor, CustomizableButton::COLOR_SELECTED);
    move(t, 360, 250);  // the grab point keeps its offset
    EXPECT_DOUBLE_EQ(button(t, 1)->get_x(), 350);
    EXPECT_DOUBLE_EQ(button(t, 1)->get_y(), 260);
    EXPECT_TRUE(t->changed);
    move(t, -100, -100);
    EXPECT_DOUBLE_EQ(button(t, 1)->get_x(), 5);
    EXPECT_DOUBLE_EQ(button(t, 1)->get_y(), 5);
    move(t, 2000, 2000);
    EXPECT_DOUBLE_EQ(button(t, 1)->get_x(), 995);
    EXPECT_DOUBLE_EQ(button(t, 1)->get_y(), 495);
    move(t, 400, 300, 7);  // another finger: ignored
    EXPECT_DOUBLE_EQ(button(t, 1)->get_x(), 995);
    release(t, 0, 0);
    EXPECT_EQ(t->selectedIndex, 1) << "a drag keeps the selection";
    EXPECT_FALSE(t->lockButtons);

    // A still tap on empty space lets it go; the next push on nothing selects nothing.
    push(t, 700, 100);
    release(t, 700, 100);
    EXPECT_EQ(t->selectedIndex, -1);
    EXPECT_EQ(button(t, 1)->touchAreaColor, CustomizableButton::COLOR_EDITABLE);
    // Buttons that cannot be edited are never selected.
    place(t, 10, 70, 40, 10);
    push(t, 700, 200);
    EXPECT_EQ(t->selectedIndex, -1);
}

TEST_F(pl_ui_TouchControls, ADraggedButtonSlidesAlongAFreeAxisOrStays) {
    TouchControls* t = open();
    park(t);
    place(t, 1, 30, 40, 10);        // A: 275..325 x 175..225
    place(t, 2, 50, 40, 10);        // B: 475..525 x 175..225
    place(t, 3, 30, 56, 10, true);  // C: a circle of radius 25 around (300, 280)
    push(t, 300, 200);
    move(t, 460, 215);  // B blocks the horizontal move: A slides down only
    EXPECT_DOUBLE_EQ(button(t, 1)->get_x(), 300);
    EXPECT_DOUBLE_EQ(button(t, 1)->get_y(), 215);
    move(t, 460, 240);  // now both B and C block: A stays
    EXPECT_DOUBLE_EQ(button(t, 1)->get_x(), 300);
    EXPECT_DOUBLE_EQ(button(t, 1)->get_y(), 215);
    EXPECT_FALSE(t->justMoved);
    move(t, 420, 215);  // free: both axes
    EXPECT_DOUBLE_EQ(button(t, 1)->get_x(), 420);
    release(t, 0, 0);
}

TEST_F(pl_ui_TouchControls, HiddenHomunculusAndTheSwipeLayoutsDodgeDoNotBlock) {
    for (bool swipe : {false, true}) {
        Main::ME->options->swipeDodge = swipe;
        TouchControls* t = open();
        park(t);
        place(t, 1, 30, 40, 10);
        place(t, 8, 50, 40, 10);  // hidden: never blocks
        place(t, 0, 50, 70, 10);  // blocks in the plain layout only
        push(t, 300, 200);
        move(t, 500, 200);
        EXPECT_DOUBLE_EQ(button(t, 1)->get_x(), 500) << swipe;
        move(t, 500, 350);
        EXPECT_DOUBLE_EQ(button(t, 1)->get_y(), swipe ? 350 : 200) << swipe;
        release(t, 0, 0);
        t->exitScreen();
        frames(2);
    }
}

TEST_F(pl_ui_TouchControls, ASecondFingerScalesBetweenTwelveAndFiftyPercent) {
    TouchControls* t = open();
    park(t);
    place(t, 1, 30, 40, 20);  // size 100
    push(t, 300, 200);
    push(t, 400, 200, 2);  // 100 from the grab point
    EXPECT_DOUBLE_EQ(t->startDistTwoFingers, 100);
    EXPECT_DOUBLE_EQ(t->startSize, 100);
    move(t, 404, 200, 2);  // +4 pixels = 0.8 % of the height: under 1 %, ignored
    EXPECT_DOUBLE_EQ(button(t, 1)->input->height, 100);
    move(t, 425, 200, 2);  // +25 = 5 %: 105
    EXPECT_DOUBLE_EQ(button(t, 1)->input->height, 105);
    EXPECT_TRUE(t->changed);
    move(t, 380, 200, 1);  // the first finger does not move the button while scaling
    EXPECT_DOUBLE_EQ(button(t, 1)->get_x(), 300);
    Main::ME->pixelScale = 4;  // the finger's travel counts four times
    move(t, 1000, 200, 2);
    EXPECT_DOUBLE_EQ(button(t, 1)->input->height, 250) << "at most half the stage";
    move(t, 300, 200, 2);
    EXPECT_DOUBLE_EQ(button(t, 1)->input->height, 60) << "at least 12 %";
    push(t, 600, 300, 3);
    EXPECT_EQ(t->secondFingerId, 2) << "a third finger is ignored";
    release(t, 0, 0, 1);
    EXPECT_EQ(t->secondFingerId, -1) << "lifting the first finger ends the scaling too";
    EXPECT_FALSE(t->lockButtons);
    move(t, 100, 100, 2);
    EXPECT_DOUBLE_EQ(button(t, 1)->input->height, 60);
}

TEST_F(pl_ui_TouchControls, BackLeavesAtOnceWithoutEditsAndAsksWithThem) {
    TouchControls* t = open();
    rt::String before = saved(0);
    t->confirmExit();
    EXPECT_EQ(question(), nullptr);
    EXPECT_TRUE(t->destroyed);
    EXPECT_EQ(backs, 0);
    frames(2);
    EXPECT_EQ(backs, 1) << "the callback one frame after the screen closed";

    // Edits, then leave and validate: saved in percent, flagged as a custom layout.
    t = open();
    park(t);
    place(t, 1, 30, 40, 10);
    push(t, 300, 200);
    move(t, 400, 250);
    release(t, 0, 0);
    t->confirmExit();
    ui::Confirmation* q = question();
    ASSERT_NE(q, nullptr);
    q->clYes->interactive->onRelease(nullptr);
    EXPECT_TRUE(Main::ME->options->customControls);
    EXPECT_FALSE(Main::ME->options->customControlsSwipe);
    InputData* d = record(t, 1);
    EXPECT_NEAR(d->position->x, 40, 1e-9);
    EXPECT_NEAR(d->position->y, 50, 1e-9);
    EXPECT_NEAR(d->visualSize, 10, 1e-9);
    EXPECT_NE(saved(0), before);
    frames(2);
    EXPECT_EQ(backs, 2);

    // Edits dropped: the records are read back from the files.
    t = open();
    EXPECT_NEAR(record(t, 1)->position->x, 40, 1e-9) << "the saved layout";
    push(t, 400, 250);
    move(t, 500, 250);
    release(t, 0, 0);
    rt::String kept = saved(0);
    t->confirmExit();
    question()->clNo->interactive->onRelease(nullptr);
    EXPECT_EQ(saved(0), kept);
    EXPECT_NEAR(record(t, 1)->position->x, 40, 1e-9);
}

TEST_F(pl_ui_TouchControls, ResetAsksOnlyWhenThereIsSomethingToUndo) {
    TouchControls* t = open();
    double shipped = record(t, 1)->position->x;
    t->modal = true;  // the hint was pressed
    t->resetToDefault();
    EXPECT_EQ(question(), nullptr);
    EXPECT_FALSE(t->modal);

    Main::ME->options->customControls = true;
    place(t, 1, 12, 34, 10);
    t->commit();
    t->resetToDefault();
    ui::Confirmation* q = question();
    ASSERT_NE(q, nullptr);
    q->clYes->interactive->onRelease(nullptr);
    EXPECT_FALSE(Main::ME->options->customControls);
    EXPECT_NEAR(record(t, 1)->position->x, shipped, 1e-9);
    EXPECT_NEAR(button(t, 1)->get_x(), 10 * shipped, 1e-9) << "the buttons follow";
    EXPECT_FALSE(t->changed);
}

TEST_F(pl_ui_TouchControls, AControllerClosesItUnsavedAndAResizeForgetsEdits) {
    TouchControls* t = open();
    park(t);
    place(t, 1, 30, 40, 10);
    push(t, 300, 200);
    move(t, 400, 200);
    release(t, 0, 0);
    t->onResize();
    EXPECT_FALSE(t->changed);
    EXPECT_NEAR(button(t, 1)->get_x(), 300, 1e-9) << "rebuilt from the records, the drag forgotten";

    rt::String before = saved(0);
    push(t, 300, 200);
    move(t, 400, 200);
    pl::TouchController::lastKnownControllerCount = 1;
    frames(1);
    EXPECT_TRUE(t->destroyed);
    EXPECT_EQ(saved(0), before);
    frames(2);
    EXPECT_EQ(backs, 1);
}

TEST_F(pl_ui_TouchControls, HintEntriesAndEditingGesturesExcludeEachOther) {
    TouchControls* t = open();
    park(t);
    place(t, 1, 30, 40, 10);
    ASSERT_EQ(t->fControlLabel->numChildren(), 2);
    auto* back = static_cast<ui::ControlLabel*>(t->fControlLabel->getChildAt(0));
    // A finger is editing: the hint does nothing.
    push(t, 300, 200);
    back->onPush(nullptr);
    EXPECT_FALSE(t->modal);
    back->onRelease(nullptr);
    EXPECT_FALSE(t->destroyed);
    move(t, 350, 200);
    release(t, 350, 200);
    // No finger: pressing the hint stops the gestures until the question is answered.
    back->onPush(nullptr);
    EXPECT_TRUE(t->modal);
    push(t, 350, 200, 2);
    move(t, 500, 200, 2);
    EXPECT_DOUBLE_EQ(button(t, 1)->get_x(), 350) << "ignored while modal";
    back->onRelease(nullptr);
    ui::Confirmation* q = question();
    ASSERT_NE(q, nullptr) << "the drag before was an edit";
    q->clNo->interactive->onRelease(nullptr);
    EXPECT_TRUE(t->destroyed);
}
