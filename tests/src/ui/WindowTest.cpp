// Windows and their rows: the empty window's box, rows exactly the usable width, the layout once
// a frame after a change, the take-and-sell block, closing once, buttons (focus, activation,
// locking, one run per tap), clearing for reuse, the interface-hiding flag, and the wrapper that
// ignores the scale above it.
#include "ui/Window.h"

#include <cmath>
#include <string>

#include "g2d/Flow.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/Tile.h"
#include "g2d/col/Bounds.h"
#include "gcore/Event.h"
#include "libs/gfx/slib/HSprite.h"
#include "rt/Error.h"
#include "src/ui/ScreenFixture.h"
#include "ui/Console.h"
#include "ui/ControlLabel.h"
#include "ui/Text.h"
#include "ui/UIBox.h"
#include "ui/WindowElement.h"
#include "ui/Wrapper.h"
#include "ui/we/Button.h"
#include "ui/we/IconText.h"
#include "ui/we/Spacer.h"
#include "ui/we/SpacerLine.h"
#include "ui/we/Text.h"
#include "ui/we/Wrapper.h"

namespace {

class ui_Window : public uitest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ui::Window::ALL = new rt::Array<ui::Window*>();
        ui::Console::ME = nullptr;
    }
    void TearDown() override {
        ui::Console::ME = nullptr;
        ui::Window::ALL = new rt::Array<ui::Window*>();
        ScreenTest::TearDown();
    }
    ui::Window* window() { return ui::Window::create(Main::ME); }
    static rt::Int rowWidth(ui::WindowElement* e) {
        return static_cast<rt::Int>(std::ceil(e->contentWrapper->calculatedWidth));
    }
};

}  // namespace

TEST_F(ui_Window, AnEmptyWindowIsItsPaddingsWithABoxUnlessDisabled) {
    for (rt::Float ps : {1.0, 2.0}) {
        Main::ME->pixelScale = ps;
        for (bool disable : {false, true}) {
            ui::Window* w = window();
            w->disableBG = disable;
            w->render();
            g2d::col::Bounds* b = w->flow->getSize();
            rt::Int side = static_cast<rt::Int>(2 * 5 * ps);
            EXPECT_EQ(b->xMax - b->xMin, side) << ps;
            EXPECT_EQ(b->yMax - b->yMin, side) << ps;
            EXPECT_EQ(w->bg != nullptr, !disable);
            if (!disable) {
                EXPECT_EQ(w->bg->parent, w->win);
                EXPECT_EQ(w->win->getChildIndex(w->bg), 0) << "the box lies under the rows";
            }
        }
    }
}

TEST_F(ui_Window, EveryRowIsExactlyTheUsableWidth) {
    Main::ME->pixelScale = 2;
    ui::Window* w = window();
    rt::String longText = u"";
    for (int i = 0; i < 30; i++) longText = longText + u"A long line of text. ";
    ui::WindowElement* rows[] = {
        w->text(u"Short"),
        w->text(longText, 0xFF0000, true),
        w->iconText(g2d::Tile::fromColor(0x00FF00, 6, 6), u"With an icon"),
        w->activate(u"Take"),
        ui::we::Button::create(w, nullptr, u"Press", [] {}),
    };
    w->spacer();
    w->spacerLine(0x00FFFF);
    w->render();
    for (ui::WindowElement* e : rows) EXPECT_EQ(rowWidth(e), 260);
    auto* tf = static_cast<ui::we::Text*>(rows[1])->tf;
    EXPECT_LE(tf->get_textWidth() * tf->get_scaleX(), 260) << "the long line wraps";
    auto* line = static_cast<ui::we::SpacerLine*>((*w->elements)[w->elements->length() - 1]);
    EXPECT_NEAR(line->line->get_scaleX(), 260, 1e-9) << "the separator spans the row";
    EXPECT_NEAR(line->line->alpha, 0.4, 1e-12);
    EXPECT_NEAR(line->line->color->x, 0, 1e-12);
    EXPECT_NEAR(line->line->color->z, 1, 1e-12);

    w->set_uMaxWid(100);  // laid out at once
    for (ui::WindowElement* e : rows) EXPECT_EQ(rowWidth(e), 200);
}

TEST_F(ui_Window, ChangesAreLaidOutOnceByTheNextFrame) {
    ui::Window* w = window();
    frames(1);
    EXPECT_FALSE(w->invalidated);
    ui::WindowElement* e = w->text(u"New line");
    EXPECT_TRUE(w->invalidated);
    EXPECT_EQ(rowWidth(e), 0) << "nothing laid out yet";
    frames(1);
    EXPECT_FALSE(w->invalidated);
    EXPECT_EQ(rowWidth(e), 130);
}

TEST_F(ui_Window, TakeAndSellAddsASpacerOnlyAfterOtherRows) {
    ui::Window* empty = window();
    empty->takeAndSell(u"Take", u"Sell");
    ASSERT_EQ(empty->elements->length(), 1);
    auto* block = static_cast<ui::we::Wrapper*>((*empty->elements)[0]);
    ASSERT_EQ(block->element->numChildren(), 2);
    auto* sell = static_cast<ui::ControlLabel*>(block->element->getChildAt(1));
    EXPECT_FALSE(static_cast<ui::ControlLabel*>(block->element->getChildAt(0))->longPress);
    EXPECT_TRUE(sell->longPress) << "selling is a long press";

    ui::Window* filled = window();
    filled->text(u"Sword");
    filled->takeAndSell(u"Take", u"Sell");
    ASSERT_EQ(filled->elements->length(), 3);
    EXPECT_NE(dynamic_cast<ui::we::Spacer*>((*filled->elements)[1]), nullptr);
    filled->render();
    EXPECT_EQ(block->element->horizontalSpacing, 0) << "the empty window is not laid out yet";
    auto* filledBlock = static_cast<ui::we::Wrapper*>((*filled->elements)[2]);
    EXPECT_EQ(filledBlock->element->horizontalSpacing, 8) << "the gui spacing at its reflow";
}

TEST_F(ui_Window, ClosingFadesOnceBlocksThePointerAndDestroys) {
    ui::Window* w = window();
    w->text(u"Bye");
    frames(1);
    rt::Int before = w->win->numChildren();
    w->close();
    w->close();
    EXPECT_EQ(w->win->numChildren(), before + 1) << "one blocking area";
    auto* blocker = dynamic_cast<g2d::Interactive*>(w->win->getChildAt(w->win->numChildren() - 1));
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->width, 1200);
    EXPECT_EQ(blocker->height, 600);
    frames(9);
    EXPECT_GT(w->root->alpha, 0);
    EXPECT_LT(w->root->alpha, 1);
    frames(12);
    EXPECT_TRUE(w->isDisposed());
    EXPECT_FALSE(ui::Window::ALL->contains(w));
    EXPECT_FALSE(ui::Process::ALL->contains(w));
}

TEST_F(ui_Window, ButtonsHighlightOnFocusAndActivateOnce) {
    ui::Window* w = window();
    int runs = 0;
    auto* b = ui::we::Button::create(w, g2d::Tile::fromColor(0xFFFFFF, 10, 10), u"Go", [&runs] { runs++; });
    EXPECT_TRUE(b->isInteractive);
    EXPECT_FALSE(w->text(u"Plain")->isInteractive);
    EXPECT_EQ(*b->i->backgroundColor, 0x19FFFFFF);
    b->onFocus();
    EXPECT_EQ(*b->i->backgroundColor, static_cast<rt::Int>(0xFFD6294B));
    b->onBlur();
    EXPECT_EQ(*b->i->backgroundColor, 0x19FFFFFF);

    w->render();
    // The input area covers the padded row; the label wraps beside the half-scale picture.
    EXPECT_EQ(b->i->get_scaleX(), 25 + b->contentWrapper->get_innerWidth() + 25);
    EXPECT_EQ(b->i->get_scaleY(), 25 + b->contentWrapper->get_innerHeight() + 25);
    EXPECT_NEAR(b->tf->maxWidthWanted, 130 - 50 - 5, 1e-9);

    gcore::Event tap(gcore::EventKind::ERelease);
    b->i->onRelease(&tap);
    b->i->onClick(&tap);
    b->onActivate();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(b->locked);
    frames(20);
    EXPECT_TRUE(w->isDisposed()) << "activating closed the window";

    ui::Window* menu = window();
    int clicks = 0;
    auto* repeat = ui::we::Button::create(menu, nullptr, u"Again", [&clicks] { clicks++; });
    repeat->allowMultipleClicks = true;
    for (int i = 0; i < 3; i++) {
        repeat->i->onRelease(&tap);  // one tap: a release, then its click
        repeat->i->onClick(&tap);
    }
    EXPECT_EQ(clicks, 3) << "one run per tap";
    frames(20);
    EXPECT_FALSE(menu->isDisposed());
}

TEST_F(ui_Window, ClearEmptiesTheWindowForItsNextUse) {
    ui::Window* w = window();
    w->title(u"Chest");
    w->text(u"Open it?");
    w->disableBG = true;
    w->render();
    w->clear();
    EXPECT_EQ(w->elements->length(), 0);
    EXPECT_EQ(w->flow->numChildren(), 0);
    ASSERT_EQ(w->win->numChildren(), 1);
    EXPECT_EQ(w->win->getChildAt(0), w->flow);
    w->text(u"Again");
    w->render();
    EXPECT_EQ(w->elements->length(), 1);
    EXPECT_TRUE(w->disableBG);
    EXPECT_EQ(w->win->numChildren(), 1) << "still no box";
}

TEST_F(ui_Window, TheInterfaceHidingFlagHidesNewWindowsAndAllLiveOnes) {
    ui::Console* c = ui::Console::create(nullptr, scene);
    ui::Window* before = window();
    EXPECT_TRUE(before->root->visible);
    c->setFlag(ui::Console::HIDE_UI);
    ui::Window* after = window();
    EXPECT_FALSE(after->root->visible);
    EXPECT_EQ(ui::Window::ALL->length(), 2);
    c->clearFlag(ui::Console::HIDE_UI);
    c->updateUIVisibility();
    EXPECT_TRUE(after->root->visible);
    after->disposeImmediately();
    EXPECT_EQ(ui::Window::ALL->length(), 1);
    EXPECT_EQ((*ui::Window::ALL)[0], before);
}

TEST_F(ui_Window, SeparatorWithoutItsGuiValueRaisesTheSheetError) {
    std::string sheet = uitest::GUI_SHEET;
    const std::string last = R"({"id": "co_defaultOpacityBlack", "v0": 0.5})";
    sheet.replace(sheet.find(last), last.size(), last + R"(, {"id": "co_alphaLine", "color": 1})");
    fixture::loadDatabase(sheet.c_str());
    ui::Window* w = window();
    try {
        w->spacerLine();
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message().utf8(), std::string("Vevodo - GUI : there is no float value for co_alphaLine"));
    }
}

TEST_F(ui_Window, UsableWidthBeforeTheFlowExistsIsOnlyStored) {
    auto* blank = new ui::Window();
    EXPECT_EQ(blank->set_uMaxWid(200), 200);
    EXPECT_EQ(blank->uMaxWid, 200);
    EXPECT_EQ(blank->flow, nullptr);
}

TEST_F(ui_Window, WrapperPlacesItselfThroughItsParentButKeepsItsOwnScale) {
    g2d::Object* parent = g2d::Object::create();
    parent->setPosition(10, 20);
    parent->set_scaleX(2);
    parent->set_scaleY(3);
    ui::Wrapper* w = ui::Wrapper::create(parent);
    w->setPosition(5, 4);
    w->set_scaleX(1.5);
    parent->calcAbsPos();
    w->calcAbsPos();
    EXPECT_DOUBLE_EQ(w->absX, 10 + 5 * 2);
    EXPECT_DOUBLE_EQ(w->absY, 20 + 4 * 3);
    EXPECT_DOUBLE_EQ(w->matA, 1.5);
    EXPECT_DOUBLE_EQ(w->matD, 1);
    EXPECT_DOUBLE_EQ(w->matB, 0);
    EXPECT_DOUBLE_EQ(w->matC, 0);
}

TEST_F(ui_Window, TheBoxIsDrawnBehindTheRowsOnTheStage) {
    stage(64, 64);
    ui::Window* w = window();
    w->uMaxWid = 40;
    w->text(u"Hi");
    frames(1);
    g2d::col::Bounds* b = w->flow->getSize();
    ASSERT_GT(b->xMax - b->xMin, 20);
    gcore::Pixels* s = shot();
    // Inside the frame's border, away from the text: the info colour over the black scene.
    gltest::Rgba inside = gltest::at(s, 6, static_cast<rt::Int>(b->yMax) - 6);
    gltest::Rgba outside = gltest::at(s, 60, 60);
    EXPECT_GT(inside.b, inside.r) << "the dark blue of the info box";
    EXPECT_GT(inside.r + inside.g + inside.b, outside.r + outside.g + outside.b);
    w->disableBG = true;
    w->render();
    gltest::Rgba bare = gltest::at(shot(), 6, static_cast<rt::Int>(b->yMax) - 6);
    EXPECT_EQ(bare.r + bare.g + bare.b, outside.r + outside.g + outside.b) << "no box";
}

TEST_F(ui_Window, WindowsRunAtTheInverseOfTheDebugSlowMotionFactor) {
    Boot::ME->debugSlowMo = 4;
    ui::Window* w = window();
    EXPECT_DOUBLE_EQ(w->speedMod, 0.25);
    w->text(u"Slow");
    frames(1);
    w->close();
    frames(21);  // the 300 ms fade takes four times as long
    EXPECT_FALSE(w->isDisposed());
    frames(60);
    EXPECT_TRUE(w->isDisposed());
}
