// The debug menu: focus moving up and down with wrapping and held repeat, left and right between
// columns, activation and the callbacks, cancelling by pad and by the backdrop, drag scrolling of
// columns wider than the stage, and pad scrolling that follows the focus.
#include "ui/DebugPopUp.h"

#include <cmath>
#include <string>
#include <vector>

#include "g2d/Flow.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "gcore/Event.h"
#include "libs/gfx/slib/HSprite.h"
#include "pl/TouchController.h"
#include "src/ui/ScreenFixture.h"
#include "tool/ControllerAccess.h"
#include "ui/Wrapper.h"
#include "ui/we/Button.h"
#include "ui/we/Text.h"

namespace {

// Keys of the menu's actions: up, left, down, right, confirm, cancel, swap, alt swap, prev, next.
constexpr rt::Int K_UP = 65, K_LEFT = 66, K_DOWN = 67, K_RIGHT = 68, K_OK = 69, K_CANCEL = 70, K_SWAP = 71,
                  K_SWAP_ALT = 72, K_PREV = 73, K_NEXT = 74;

class ui_DebugPopUp : public uitest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ui::Window::ALL = new rt::Array<ui::Window*>();
        ui::DebugPopUp::ALL = new rt::Array<ui::DebugPopUp*>();
        struct Bind {
            rt::Int action, key;
        };
        for (Bind b : {Bind{10, K_UP}, Bind{11, K_LEFT}, Bind{12, K_DOWN}, Bind{13, K_RIGHT}, Bind{14, K_OK},
                       Bind{16, K_CANCEL}, Bind{20, K_SWAP}, Bind{21, K_SWAP_ALT}, Bind{22, K_PREV},
                       Bind{23, K_NEXT}})
            bindKey(b.action, b.key);
    }
    void TearDown() override {
        ui::Window::ALL = new rt::Array<ui::Window*>();
        ui::DebugPopUp::ALL = new rt::Array<ui::DebugPopUp*>();
        ScreenTest::TearDown();
    }
    // A menu of n buttons (their activations counted in `runs`), laid out and past its opening.
    ui::DebugPopUp* menu(rt::Int n, rt::Float uMaxWid = 130) {
        ui::DebugPopUp* p = ui::DebugPopUp::create(Main::ME);
        p->uMaxWid = uMaxWid;
        for (rt::Int i = 0; i < n; i++)
            buttons->push(ui::we::Button::create(p, nullptr, u"Item " + rt::String::ofInt(i), [this] { runs++; }));
        p->render();
        frames(10);
        return p;
    }
    rt::Int indexOf(ui::DebugPopUp* p, ui::WindowElement* e) { return p->elements->indexOf(e); }
    rt::Array<ui::we::Button*>* buttons = new rt::Array<ui::we::Button*>();
    int runs = 0;
};

}  // namespace

TEST_F(ui_DebugPopUp, UpAndDownWrapRoundTheButtons) {
    ui::DebugPopUp* p = menu(4);
    ui::WindowElement* text = ui::we::Text::create(p, u"Not a button");
    EXPECT_EQ(p->focus, (*buttons)[0]) << "the first button takes the focus";
    EXPECT_EQ(p->getPreviousInteractive((*buttons)[0]), (*buttons)[3]);
    EXPECT_EQ(p->getNextInteractive((*buttons)[3]), (*buttons)[0]);
    EXPECT_EQ(p->getNextInteractive(nullptr), (*buttons)[0]);
    EXPECT_EQ(p->getPreviousInteractive(nullptr), (*buttons)[0]);
    EXPECT_EQ(p->getPreviousInteractive(text), (*buttons)[3]);
    EXPECT_EQ(p->getNextInteractive(text), (*buttons)[0]);

    pressThenFrame({K_UP});
    EXPECT_EQ(p->focus, (*buttons)[3]);
    EXPECT_EQ(*(*buttons)[3]->i->backgroundColor, static_cast<rt::Int>(0xFFD6294B));
    EXPECT_EQ(*(*buttons)[0]->i->backgroundColor, 0x19FFFFFF) << "the old focus is blurred";
    frames(15);
    pressThenFrame({K_DOWN});
    EXPECT_EQ(p->focus, (*buttons)[0]);
}

TEST_F(ui_DebugPopUp, HoldingMovesOnceThenAfterAFifthOfASecondThenQuickly) {
    ui::DebugPopUp* p = menu(12);
    keyEvent(gcore::EventKind::EKeyDown, K_DOWN);
    std::vector<int> moveFrames;
    for (int f = 0; f < 24; f++) {
        ui::WindowElement* before = p->focus;
        frames(1);
        if (p->focus != before) moveFrames.push_back(f);
    }
    keyEvent(gcore::EventKind::EKeyUp, K_DOWN);
    // 0 s, 0.2 s, 0.26 s, 0.32 s at 60 frames a second.
    ASSERT_GE(moveFrames.size(), 4u);
    EXPECT_EQ(moveFrames[0], 0);
    EXPECT_EQ(moveFrames[1], 12);
    EXPECT_NEAR(moveFrames[2], 15.6, 1);
    EXPECT_NEAR(moveFrames[3], 19.2, 1);

    // Separate taps: at most one move every 0.2 s.
    frames(30);
    ui::WindowElement* start = p->focus;
    pressThenFrame({K_DOWN});
    frames(3);
    pressThenFrame({K_DOWN});
    EXPECT_EQ(indexOf(p, p->focus), indexOf(p, start) + 1);
}

TEST_F(ui_DebugPopUp, LeftAndRightGoToTheNearestButtonOfTheNextColumn) {
    ui::DebugPopUp* single = menu(3);
    EXPECT_EQ(single->getRightInteractive((*buttons)[0]), (*buttons)[2]) << "one column: right runs off the end";
    EXPECT_EQ(single->getLeftInteractive((*buttons)[2]), (*buttons)[0]);
    EXPECT_EQ(single->getLeftInteractive(nullptr), nullptr);
    EXPECT_EQ(single->getLateralInteractive((*buttons)[1], 0), (*buttons)[1]);
    single->disposeImmediately();
    buttons = new rt::Array<ui::we::Button*>();

    ui::DebugPopUp* p = menu(20);
    rt::Float col0 = (*buttons)[0]->root->get_x();
    ui::we::Button* firstOfCol1 = nullptr;
    for (ui::we::Button* b : *buttons)
        if (!firstOfCol1 && b->root->get_x() > col0) firstOfCol1 = b;
    ASSERT_NE(firstOfCol1, nullptr) << "the rows wrap into columns";
    rt::Int perColumn = indexOf(p, firstOfCol1);
    for (rt::Int i = 0; i < perColumn; i++) {
        ui::WindowElement* right = p->getRightInteractive((*buttons)[i]);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->root->get_y(), (*buttons)[i]->root->get_y()) << i;
        EXPECT_GT(right->root->get_x(), col0);
        EXPECT_EQ(p->getLeftInteractive(right), (*buttons)[i]) << i;
    }
    EXPECT_EQ(p->getRightInteractive((*buttons)[19]), (*buttons)[19]) << "last column: the last button";

    pressThenFrame({K_RIGHT});
    EXPECT_EQ(p->focus, (*buttons)[perColumn]);
}

TEST_F(ui_DebugPopUp, AColumnWithoutButtonsInBetweenKeepsTheFocus) {
    ui::DebugPopUp* p = ui::DebugPopUp::create(Main::ME);
    ui::we::Button* left = ui::we::Button::create(p, nullptr, u"Left", [] {});
    for (int i = 0; i < 300; i++) ui::we::Text::create(p, u"Words");
    ui::we::Button* far = ui::we::Button::create(p, nullptr, u"Far", [] {});
    ui::we::Button* farther = ui::we::Button::create(p, nullptr, u"Farther", [] {});
    p->render();
    ASSERT_GE(far->root->get_x() - left->root->get_x(), 2 * left->contentWrapper->get_outerWidth())
        << "the texts fill at least one column";
    EXPECT_EQ(p->getRightInteractive(left), left);
    (void)farther;
}

TEST_F(ui_DebugPopUp, ConfirmActivatesTheFocusAndCallbacksHearTheirKeys) {
    ui::DebugPopUp* p = menu(2);
    std::string heard;
    p->onPrev = [&] { heard += 'P'; };
    p->onNext = [&] { heard += 'N'; };
    p->onSwap = [&] { heard += 'S'; };
    p->onSwapAlt = [&] { heard += 'A'; };
    p->onClose = [&] { heard += 'C'; };
    pressThenFrame({K_PREV, K_NEXT, K_SWAP, K_SWAP_ALT});
    EXPECT_EQ(heard, "PNSA");
    pressThenFrame({K_CANCEL});
    EXPECT_FALSE(p->isClosing()) << "not cancelable";
    pressThenFrame({K_OK});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(heard, "PNSAC") << "the button closed the menu";
    EXPECT_TRUE(p->controller->manualLock) << "no input during the fade";
    frames(30);
    EXPECT_TRUE(p->isDisposed());
    EXPECT_EQ(ui::DebugPopUp::ALL->length(), 0);
    EXPECT_TRUE(ctrl()->exclusiveId.isNull());
}

TEST_F(ui_DebugPopUp, WithoutButtonsThereIsNoFocusButCancelAndCallbacksWork) {
    ui::DebugPopUp* p = ui::DebugPopUp::create(Main::ME);
    ui::we::Text::create(p, u"Only words");
    p->cancelable = true;
    std::string heard;
    p->onNext = [&] { heard += 'N'; };
    p->onCancel = [&] { heard += 'X'; };
    p->onClose = [&] { heard += 'C'; };
    frames(10);
    EXPECT_EQ(p->focus, nullptr);
    EXPECT_FALSE(p->focusSpr->visible);
    EXPECT_FALSE(p->fc2->visible);
    pressThenFrame({K_NEXT});
    pressThenFrame({K_CANCEL});
    EXPECT_EQ(heard, "NCX") << "closed, then cancelled";
}

TEST_F(ui_DebugPopUp, TheBackdropCancelsOnlyACancelableMenuAfterItsOpening) {
    ui::DebugPopUp* p = ui::DebugPopUp::create(Main::ME);
    int closes = 0, cancels = 0;
    p->onClose = [&] { closes++; };
    p->onCancel = [&] { cancels++; };
    p->ctrap->onPush(nullptr);
    EXPECT_EQ(closes, 0) << "not cancelable";
    p->cancelable = true;
    p->ctrap->onPush(nullptr);
    EXPECT_EQ(closes, 0) << "inside the opening delay";
    frames(10);
    p->ctrap->onPush(nullptr);
    p->ctrap->onPush(nullptr);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(cancels, 0) << "only the pad's cancel calls onCancel";
    EXPECT_NEAR(p->ctrap->get_scaleX(), 1200 / 128.0, 1e-12);
    EXPECT_NEAR(p->ctrap->get_scaleY(), 600 / 128.0, 1e-12);
}

TEST_F(ui_DebugPopUp, DraggingScrollsWideColumnsPastAThresholdAndLocksTheButtons) {
    ui::DebugPopUp* p = menu(30, 400);
    rt::Int c = static_cast<rt::Int>(std::ceil(p->flow->calculatedWidth));
    ASSERT_GT(c, 1200);
    EXPECT_EQ(p->win->get_x(), 60) << "a 5 % margin";
    EXPECT_DOUBLE_EQ(p->clampScroll(10), 0);
    EXPECT_DOUBLE_EQ(p->clampScroll(-1e6), -(120.0 + (c - 1200)));
    EXPECT_DOUBLE_EQ(p->clampScroll(-50), -50);

    auto at = [](rt::Float x) {
        auto* e = new gcore::Event(gcore::EventKind::EMove);
        e->relX = x;
        return e;
    };
    p->scrollTrap->onMove(at(100));  // hovering does not drag
    EXPECT_EQ(p->win->get_x(), 60);
    p->scrollTrap->onPush(at(500));
    p->scrollTrap->onMove(at(510));  // under 20 pixels
    EXPECT_EQ(p->win->get_x(), 60);
    EXPECT_TRUE(p->scrollTrap->propagateEvents);
    EXPECT_FALSE((*buttons)[0]->locked);
    p->scrollTrap->onMove(at(400));
    EXPECT_EQ(p->win->get_x(), 60 - 100);
    EXPECT_FALSE(p->scrollTrap->propagateEvents);
    EXPECT_TRUE((*buttons)[0]->locked);
    p->scrollTrap->onRelease(at(400));
    EXPECT_DOUBLE_EQ(p->scrollOffset, -100);
    EXPECT_TRUE((*buttons)[0]->locked) << "the release does not press a button";
    frames(16);
    EXPECT_FALSE((*buttons)[0]->locked);

    pl::TouchController::lastKnownControllerCount = 1;
    p->scrollTrap->onPush(at(500));
    p->scrollTrap->onMove(at(100));
    EXPECT_DOUBLE_EQ(p->scrollOffset, -100) << "no dragging with a pad";
}

TEST_F(ui_DebugPopUp, WithAPadTheFocusScrollsTheColumnsIntoView) {
    pl::TouchController::lastKnownControllerCount = 1;
    ui::DebugPopUp* p = menu(30, 400);
    ui::we::Button* last = (*buttons)[buttons->length() - 1];
    p->setFocus(last);
    rt::Float w = last->contentWrapper->get_outerWidth();
    for (int i = 0; i < 10; i++) frames(1);
    rt::Float x = p->win->get_x() + last->root->get_x();
    EXPECT_LE(x + w, 0.975 * 1200 + w) << "scrolled toward the focus";
    EXPECT_LT(p->scrollOffset, 0);
    rt::Float kept = p->scrollOffset;
    p->render();
    EXPECT_EQ(p->win->get_x(), static_cast<rt::Int>(60 + kept)) << "a layout keeps the scroll";
}

TEST_F(ui_DebugPopUp, TheFocusCursorFramesTheFocusedRow) {
    ui::DebugPopUp* p = menu(3);
    frames(1);
    ui::we::Button* b = (*buttons)[0];
    ASSERT_EQ(p->focus, b);
    EXPECT_EQ(p->focusSpr->groupName, rt::String(u"uiArrow")) << "from the game-elements library";
    EXPECT_NE(p->focusSpr->frameData, nullptr);
    for (auto* c : {p->fc0, p->fc1, p->fc2, p->fc3}) EXPECT_TRUE(c->visible);
    rt::Float fx = p->flow->get_x() + b->root->get_x();
    rt::Float fy = p->flow->get_y() + b->root->get_y();
    rt::Float w = b->contentWrapper->get_outerWidth();
    rt::Float h = b->contentWrapper->get_outerHeight();
    EXPECT_DOUBLE_EQ(p->fc0->get_x(), fx - 3);
    EXPECT_DOUBLE_EQ(p->fc0->get_y(), fy - 3);
    EXPECT_DOUBLE_EQ(p->fc2->get_x(), fx + w + 3);
    EXPECT_DOUBLE_EQ(p->fc2->get_y(), fy + h + 3);
    EXPECT_DOUBLE_EQ(p->fc1->get_scaleX(), -1);
    EXPECT_DOUBLE_EQ(p->fc2->get_scaleY(), -1);
    EXPECT_LE(p->focusSpr->get_x(), fx);
    EXPECT_GE(p->focusSpr->get_x(), fx - 8);
    EXPECT_EQ(p->win->getChildAt(p->win->numChildren() - 1), p->focusSpr) << "drawn above the rows";
}
