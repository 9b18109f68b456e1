// The number key pad: digits from the value, keys written into the selected square, the key
// grid's moves, reset, leaving with the number, and what shows only with a game controller.
#include "pl/ui/CustomKeyPad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "g2d/Flow.h"
#include "g2d/Interactive.h"
#include "g2d/ScaleGrid.h"
#include "g2d/col/Point.h"
#include "gcore/Event.h"
#include "gcore/Key.h"
#include "gcore/Timer.h"
#include "pl/ui/KeyPadSlot.h"
#include "rt/Clock.h"
#include "src/DataFixture.h"
#include "src/ui/UiFixture.h"
#include "tool/ControllerAccess.h"
#include "ui/ControlLabel.h"
#include "ui/Text.h"

namespace {

using pl::ui::CustomKeyPad;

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

// A square's frame that remembers its icon background colour (-1: its own).
struct FakeSlot : g2d::Object, pl::ui::KeyPadSlot {
    g2d::Object* slotDisplay() override { return this; }
    void setIconBgColors(std::optional<rt::Int> c, std::optional<rt::Int>) override { color = c.value_or(-1); }
    rt::Int color = -1;
};

constexpr rt::Int KEY_NEXT = 65, KEY_VALIDATE = 66, KEY_EXIT = 67, KEY_DOWN = 68;

class pl_ui_CustomKeyPad : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::string sheet = uitest::GUI_SHEET;
        std::string last = R"({"id": "co_defaultOpacityBlack", "v0": 0.5})";
        sheet.replace(sheet.find(last), last.size(),
                      last + R"(, {"id": "co_spacingButtons", "v0": 10}, {"id": "co_blinkCursorSpeed", "v0": 2})");
        fixture::loadDatabase(sheet.c_str());
        Lang::t->emptyDictionary();
        rt::Clock::setManual(100);
        ui::Process::ALL = new rt::Array<ui::Process*>();
        libs::Process::CUSTOM_STAGE_WIDTH = 1000;
        libs::Process::CUSTOM_STAGE_HEIGHT = 500;
        Main::ME = SceneMain::make(scene);
        opener = ui::Process::create(Main::ME);
        opener->createRoot();
        CustomKeyPad::createSlot = [](g2d::Object* parent) -> pl::ui::KeyPadSlot* {
            auto* s = new FakeSlot();
            parent->addChild(s);
            return s;
        };
        gcore::Key::keyPressed = new rt::Array<rt::Int>();
        ctrl()->mode |= tool::Controller::ENABLE_KEY;
        ctrl()->bind(CustomKeyPad::ACTION_NEXT, std::nullopt, std::nullopt, std::nullopt, KEY_NEXT);
        ctrl()->bind(CustomKeyPad::ACTION_VALIDATE, std::nullopt, std::nullopt, std::nullopt, KEY_VALIDATE);
        ctrl()->bind(CustomKeyPad::ACTION_EXIT, std::nullopt, std::nullopt, std::nullopt, KEY_EXIT);
        ctrl()->bind(CustomKeyPad::ACTION_DOWN, std::nullopt, std::nullopt, std::nullopt, KEY_DOWN);
    }
    void TearDown() override {
        if (!Main::ME->isDisposed()) Main::ME->disposeImmediately();
        libs::Process::CUSTOM_STAGE_WIDTH = libs::Process::CUSTOM_STAGE_HEIGHT = -1;
        ui::Process::ALL = new rt::Array<ui::Process*>();
        CustomKeyPad::createSlot = [](g2d::Object*) -> pl::ui::KeyPadSlot* { return nullptr; };
        gcore::Key::keyPressed = new rt::Array<rt::Int>();
        rt::Clock::setReal();
        UiTest::TearDown();
    }
    CustomKeyPad* open(rt::Int value, rt::Int digits) {
        return CustomKeyPad::create(opener, u"Seed", value, digits, [this](rt::Int v) { values.push_back(v); },
                                    [this] { refreshes++; });
    }
    static std::string digits(CustomKeyPad* p) {
        std::string s;
        for (CustomKeyPad::Item* it : *p->items) {
            s += std::to_string(it->i);
            // The square shows its digit.
            ui::Text* t = nullptr;
            for (g2d::Object* c : *it->f->children)
                if (auto* x = dynamic_cast<ui::Text*>(c)) t = x;
            if (!t || t->rawText != rt::String::ofInt(it->i)) s += "?";
        }
        return s;
    }
    // A tap on the key with that digit.
    static void key(CustomKeyPad* p, rt::Int digit) {
        for (CustomKeyPad::PadItem* k : *p->itemsPad)
            if (k->i == digit) {
                k->f->interactive->onPush(nullptr);
                k->f->interactive->onRelease(nullptr);
            }
    }
    static rt::Int selectedKey(CustomKeyPad* p) { return (*p->itemsPad)[p->curPadHId + 3 * p->curPadVId]->i; }
    static void frames(int n) {
        for (int i = 0; i < n; i++) {
            rt::Clock::advance(1 / 60.0);
            libs::Process::updateAll(1);
        }
    }
    static void press(rt::Int code) {
        gcore::Event down(gcore::EventKind::EKeyDown);
        down.keyCode = code;
        gcore::Key::onEvent(&down);
        gcore::Timer::frameCount++;
        frames(1);
        gcore::Event up(gcore::EventKind::EKeyUp);
        up.keyCode = code;
        gcore::Key::onEvent(&up);
    }

    ui::Process* opener = nullptr;
    std::vector<rt::Int> values;
    int refreshes = 0;
};

}  // namespace

TEST_F(pl_ui_CustomKeyPad, KeysFillTheSelectedSquareAndMoveOnWrappingAtTheEnd) {
    CustomKeyPad* p = open(42, 4);
    EXPECT_EQ(digits(p), "0042");
    EXPECT_EQ(p->curItemId, 0);
    EXPECT_EQ(selectedKey(p), 5);
    key(p, 7);
    key(p, 1);
    EXPECT_EQ(digits(p), "7142");
    EXPECT_EQ(p->curItemId, 2);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(static_cast<FakeSlot*>((*p->items)[i]->s)->color, i == 2 ? CustomKeyPad::SELECTED_COLOR : -1) << i;
    key(p, 9);
    key(p, 3);
    EXPECT_EQ(digits(p), "7193");
    EXPECT_EQ(p->curItemId, 0) << "after the last digit, the first";
    p->select(-1);
    EXPECT_EQ(p->curItemId, 3);

    p->reset();
    EXPECT_EQ(digits(p), "0000");
    EXPECT_EQ(p->curItemId, 0);
    EXPECT_EQ(selectedKey(p), 5);

    EXPECT_EQ(digits(open(12345, 3)), "123") << "a longer value keeps its leading digits";
}

TEST_F(pl_ui_CustomKeyPad, TheZeroKeySitsUnderTheMiddleColumn) {
    CustomKeyPad* p = open(0, 2);
    // Moves as the controller makes them: from a key, one step in a direction.
    struct Case { rt::Int from, dh, dv, to; };
    for (Case c : {Case{2, 0, 1, 0}, Case{0, 0, -1, 2}, Case{0, 0, 1, 8}, Case{0, -1, 0, 0}, Case{0, 1, 0, 0},
                   Case{1, 0, 1, 7}, Case{7, 0, -1, 1}, Case{9, 1, 0, 7}, Case{7, -1, 0, 9}, Case{8, 0, -1, 0}}) {
        key(p, c.from);
        p->selectPad(p->curPadHId + c.dh, p->curPadVId + c.dv);
        EXPECT_EQ(selectedKey(p), c.to) << c.from << " " << c.dh << "," << c.dv;
    }
}

TEST_F(pl_ui_CustomKeyPad, TheControllerNavigatesValidatesAndLeaves) {
    CustomKeyPad* p = open(305, 3);
    frames(8);  // past the silence of a new access
    press(KEY_NEXT);
    EXPECT_EQ(p->curItemId, 1);
    press(KEY_DOWN);
    EXPECT_EQ(selectedKey(p), 2);
    press(KEY_VALIDATE);
    EXPECT_EQ(digits(p), "325");
    EXPECT_EQ(p->curItemId, 2);
    press(KEY_EXIT);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], 325);
    frames(1);
    EXPECT_TRUE(p->isDisposed());
    EXPECT_EQ(refreshes, 1) << "the opener shows its new preset";
    EXPECT_EQ(opener->root->filter, nullptr) << "and is sharp again";
    EXPECT_TRUE(ctrl()->exclusiveId.isNull()) << "the input comes back";
}

TEST_F(pl_ui_CustomKeyPad, TheKeyFrameAndNavigationHintShowOnlyWithAController) {
    CustomKeyPad* p = open(7, 1);
    EXPECT_FALSE(p->selectionPadSG->visible);
    EXPECT_FALSE(p->fControlLabel->getChildAt(0)->visible);
    EXPECT_EQ(values.size(), 0u);
    pl::TouchController::lastKnownControllerCount = 1;
    p->onResize();
    EXPECT_TRUE(p->selectionPadSG->visible);
    EXPECT_TRUE(p->fControlLabel->getChildAt(0)->visible);
    // The frame surrounds the selected key (the 5) with a margin of 5 pixels.
    g2d::Flow* five = (*p->itemsPad)[4]->f;
    g2d::col::Point* at = five->localToGlobal(new g2d::col::Point(0, 0));
    EXPECT_DOUBLE_EQ(p->selectionPadSG->get_x(), at->x - 5);
    EXPECT_DOUBLE_EQ(p->selectionPadSG->get_y(), at->y - 5);
    EXPECT_EQ(p->selectionPadSG->get_width(), 30 + 10);
    EXPECT_TRUE(p->backInter->width == 1000 && !p->backInter->propagateEvents);
    // It blinks.
    frames(3);
    rt::Float a = p->selectionPadSG->alpha;
    frames(5);
    EXPECT_NE(p->selectionPadSG->alpha, a);
    EXPECT_GE(p->selectionPadSG->alpha, 0.6 - 1e-9);
}
