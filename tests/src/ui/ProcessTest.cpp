// The screen base process: the pixel scale of a window and of a screen, the list of live
// screens, blurring the screen's root (read back from the screen), and the row of button hints
// laid out against the stage: touch boxes or natural sizes, conditions, the tight and scaled
// row, rebuilding, and a "gui" sheet without the spacing.
#include "ui/Process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "g2d/Flow.h"
#include "g2d/Layers.h"
#include "g2d/filter/Blur.h"
#include "g3d/pass/Blur.h"
#include "gcore/Window.h"
#include "mobile/Utils.h"
#include "src/ui/UiFixture.h"
#include "ui/ControlLabel.h"

namespace {

// The fixture's sheet with the spacing between button hints.
std::string sheetWithSpacing() {
    std::string s = uitest::GUI_SHEET;
    const std::string last = R"({"id": "co_defaultOpacityBlack", "v0": 0.5})";
    s.replace(s.find(last), last.size(), last + R"(, {"id": "co_spacingButtons", "v0": 8})");
    return s;
}

// A screen whose pixel scale is its own, installed before the base sets the default.
class FixedScaleScreen : public ui::Process {
public:
    static FixedScaleScreen* create(rt::Float s) { return static_cast<FixedScaleScreen*>((new FixedScaleScreen())->construct(s)); }

protected:
    ui::Process* construct(rt::Float s) {
        get_pixelScale = [s] { return s; };
        return ui::Process::construct(nullptr);
    }
};

class ui_Process : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ui::Process::ALL = new rt::Array<ui::Process*>();
        libs::Process::CUSTOM_STAGE_WIDTH = 1200;
        libs::Process::CUSTOM_STAGE_HEIGHT = 600;
    }
    void TearDown() override {
        for (ui::Process* p : *made)
            if (!p->isDisposed()) p->disposeImmediately();
        libs::Process::CUSTOM_STAGE_WIDTH = -1;
        libs::Process::CUSTOM_STAGE_HEIGHT = -1;
        ui::Process::ALL = new rt::Array<ui::Process*>();
        UiTest::TearDown();
    }
    // A screen with its root in the test scene.
    ui::Process* screen() {
        ui::Process* p = ui::Process::create(nullptr);
        p->createRoot(scene);
        made->push(p);
        return p;
    }
    static ui::Process::ControlDef* def(rt::Int act, const rt::String& label, rt::Fn<bool()> cond = nullptr) {
        auto* d = new ui::Process::ControlDef();
        d->acts = rt::Array<rt::Int>::of({act});
        d->label = label;
        d->cond = cond;
        return d;
    }
    static rt::Array<ui::Process::ControlDef*>* defs(rt::Int n) {
        auto* a = new rt::Array<ui::Process::ControlDef*>();
        for (rt::Int i = 0; i < n; i++) a->push(def(14, u"Go"));
        return a;
    }
    rt::Int bottom(rt::Float ps) { return static_cast<rt::Int>(ps * (mobile::Utils::hasNotch() ? 25 : 5)); }
    // The right-aligned place of the row for the fixture's stage.
    void expectRightAligned(g2d::Flow* row, rt::Float ps) {
        rt::Int cw = static_cast<rt::Int>(std::ceil(row->calculatedWidth));
        rt::Int ch = static_cast<rt::Int>(std::ceil(row->calculatedHeight));
        EXPECT_EQ(row->get_x(), 1140 - (cw + static_cast<rt::Int>(ps * 10)));
        EXPECT_EQ(row->get_y(), 588 - (ch + bottom(ps)));
    }
    rt::Array<ui::Process*>* made = new rt::Array<ui::Process*>();
};

}  // namespace

TEST(ui_ProcessPixelScale, WindowSizesGiveQuarterStepsNeverBelowOne) {
    struct Case {
        rt::Float w, h, want;
    } cases[] = {
        {1920, 1080, 3},   {2732, 2048, 4.25}, {640, 360, 1},  {1280, 720, 2},
        {3840, 2160, 6},   {1920, 400, 1.0},   {1000, 1080, 1.5}, {2000, 1080, 3},
        {1, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ui::Process::pixelScaleFor(c.w, c.h), c.want) << c.w << " x " << c.h;
}

TEST_F(ui_Process, PixelTruncatesTowardZeroAtTheScreensScale) {
    ui::Process* p = screen();
    EXPECT_EQ(p->pixel(2.9), 2);  // no root process: scale 1
    rootAt(2.5);
    EXPECT_EQ(p->pixel(3), 7);
    EXPECT_EQ(p->pixel(-1.5), -3);
    p->get_pixelScale = [] { return 1.25; };
    EXPECT_EQ(p->pixel(2.5), 3);
    EXPECT_EQ(p->pixel(-1.5), -1);

    FixedScaleScreen* f = FixedScaleScreen::create(4);
    made->push(f);
    EXPECT_EQ(f->pixel(1.5), 6);  // a getter set before construction stays
}

TEST_F(ui_Process, AllListsLiveScreensInCreationOrder) {
    ui::Process* a = screen();
    ui::Process* b = screen();
    ui::Process* c = ui::Process::create(a);  // children count too
    made->push(c);
    ASSERT_EQ(ui::Process::ALL->length(), 3);
    EXPECT_EQ(ui::Process::ALL->get(0), a);
    EXPECT_EQ(ui::Process::ALL->get(2), c);

    b->destroy();
    libs::Process::updateAll(1);
    ASSERT_EQ(ui::Process::ALL->length(), 2);  // b never built a row
    EXPECT_EQ(ui::Process::ALL->get(0), a);
    EXPECT_EQ(ui::Process::ALL->get(1), c);

    a->disposeImmediately();  // with its child
    EXPECT_EQ(ui::Process::ALL->length(), 0);
}

TEST_F(ui_Process, BlurSpreadsTheRootsPictureAndUnblurRestoresIt) {
    ui::Process* p = screen();
    g2d::Bitmap::create(g2d::Tile::fromColor(0xFFFFFF, 2, 64, 1), p->root)->set_x(31);
    auto lit = [](gcore::Pixels* px, rt::Int x) { return gltest::at(px, x, 32).r; };
    gcore::Pixels* sharp = shot();
    ASSERT_NE(lit(sharp, 31), 0);
    ASSERT_EQ(lit(sharp, 27), 0);

    p->blur();
    g2d::filter::Blur* f = p->blurFilter;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(p->root->filter, f);
    EXPECT_DOUBLE_EQ(f->pass->radius, 10);
    EXPECT_DOUBLE_EQ(f->pass->gain, 1);
    EXPECT_DOUBLE_EQ(f->pass->linear, 0.5);
    EXPECT_DOUBLE_EQ(f->pass->quality, 1);
    EXPECT_NE(lit(shot(), 27), 0);  // the bar spread

    p->blur(2.0, 0.4);  // again: the same filter, a new gain
    EXPECT_EQ(p->blurFilter, f);
    EXPECT_EQ(p->root->filter, f);
    EXPECT_DOUBLE_EQ(f->pass->gain, 0.4);

    p->unblur();
    EXPECT_EQ(p->root->filter, nullptr);
    EXPECT_EQ(p->blurFilter, f);
    gcore::Pixels* back = shot();
    EXPECT_EQ(lit(back, 27), 0);
    EXPECT_EQ(lit(back, 31), lit(sharp, 31));
}

class ui_ProcessRow : public ui_Process {
protected:
    void SetUp() override {
        ui_Process::SetUp();
        fixture::loadDatabase(sheetWithSpacing().c_str());
    }
};

TEST_F(ui_ProcessRow, TouchHintsGetLargeBoxesAndTheRowSitsBottomRight) {
    rootAt(1);
    ui::Process* p = screen();
    auto* seen = new rt::Array<rt::Int>();
    auto* d = defs(2);
    d->get(1)->onAdd = [seen](ui::ControlLabel* c) { seen->push(c->boxWidth); };
    rt::Array<ui::ControlLabel*>* hints = p->createControlLabel(d);
    ASSERT_EQ(hints->length(), 2);
    EXPECT_EQ(seen->length(), 1);
    g2d::Flow* row = p->fControlLabel;
    EXPECT_EQ(row->parent, p->root);
    EXPECT_EQ(row->children->get(0), hints->get(0));
    EXPECT_EQ(row->children->get(1), hints->get(1));
    for (ui::ControlLabel* c : *hints) {
        EXPECT_EQ(c->boxWidth, 200);  // 1200 / 6
        EXPECT_EQ(c->boxHeight, 40);  // 600 / 15
        EXPECT_TRUE(c->visibleBorder);
    }
    EXPECT_EQ(row->horizontalSpacing, 8);
    EXPECT_DOUBLE_EQ(row->get_scaleX(), 1);
    expectRightAligned(row, 1);
}

TEST_F(ui_ProcessRow, APadKeepsNaturalSizesUntilItIsGone) {
    rootAt(2);
    pl::TouchController::lastKnownControllerCount = 1;
    ui::Process* p = screen();
    rt::Array<ui::ControlLabel*>* hints = p->createControlLabel(defs(2));
    ui::ControlLabel* lone = ui::ControlLabel::create(rt::Array<rt::Int>::of({14}), u"Go");
    p->root->addChild(lone);
    lone->set_boxWidth(0);
    lone->set_boxHeight(0);
    lone->reflow();  // from box 0: the content's own size
    ASSERT_LT(lone->boxWidth, 200);
    for (ui::ControlLabel* c : *hints) {
        EXPECT_EQ(c->boxWidth, lone->boxWidth);
        EXPECT_EQ(c->boxHeight, lone->boxHeight);
    }
    EXPECT_EQ(p->fControlLabel->horizontalSpacing, 16);
    expectRightAligned(p->fControlLabel, 2);

    pl::TouchController::lastKnownControllerCount = 0;
    libs::Process::CUSTOM_STAGE_WIDTH = 1800;  // the resize reads the stage again
    p->onResize();
    for (ui::ControlLabel* c : *hints) {
        EXPECT_EQ(c->boxWidth, 300);  // 1800 / 6
        EXPECT_EQ(c->boxHeight, std::max<rt::Int>(40, lone->boxHeight));  // at least 600 / 15
    }
    EXPECT_EQ(p->fControlLabel->get_x(),
              1710 - (static_cast<rt::Int>(std::ceil(p->fControlLabel->calculatedWidth)) + 20));
}

TEST_F(ui_ProcessRow, ConditionsAreAskedAtEveryReflow) {
    rootAt(1);
    ui::Process* p = screen();
    bool show = false;
    auto* d = new rt::Array<ui::Process::ControlDef*>();
    d->push(def(14, u"Go", [&show] { return show; }));
    d->push(def(16, u"Back", [] { return false; }));
    rt::Array<ui::ControlLabel*>* hints = p->createControlLabel(d);
    // Nothing shows: both sums stay 0, the spaced rule and the right-aligned place hold.
    EXPECT_FALSE(hints->get(0)->visible);
    EXPECT_FALSE(hints->get(1)->visible);
    EXPECT_EQ(p->fControlLabel->horizontalSpacing, 8);
    expectRightAligned(p->fControlLabel, 1);

    show = true;
    p->onResize();
    EXPECT_TRUE(hints->get(0)->visible);
    EXPECT_FALSE(hints->get(1)->visible);
}

TEST_F(ui_ProcessRow, ARowTooWideGetsTightSpacingThenAUniformScaleAndIsCentred) {
    rootAt(1);
    libs::Process::CUSTOM_STAGE_WIDTH = 500;  // boxes of 83
    ui::Process* p = screen();

    // 5 x (83 + 8) = 455 fits in 475: spaced.
    p->createControlLabel(defs(5));
    EXPECT_EQ(p->fControlLabel->horizontalSpacing, 8);

    // 6 x (83 + 8) = 546 > 475: tight; 6 x (83 + 3) = 516 > 500: scaled to 500 / 516.
    rt::Array<ui::ControlLabel*>* hints = p->createControlLabel(defs(6));
    g2d::Flow* row = p->fControlLabel;
    ASSERT_EQ(row->children->length(), 6);  // the same row, cleared first
    EXPECT_EQ(hints->get(0)->boxWidth, 83);
    EXPECT_EQ(row->horizontalSpacing, 3);
    EXPECT_DOUBLE_EQ(row->get_scaleX(), 500.0 / 516);
    EXPECT_DOUBLE_EQ(row->get_scaleY(), 500.0 / 516);
    rt::Int cw = static_cast<rt::Int>(std::ceil(row->calculatedWidth));
    rt::Int ch = static_cast<rt::Int>(std::ceil(row->calculatedHeight));
    EXPECT_EQ(row->get_x(), static_cast<rt::Int>(500 - row->get_scaleX() * cw) >> 1);
    EXPECT_DOUBLE_EQ(row->get_y(), 588 - row->get_scaleY() * ch - bottom(1));
    EXPECT_LE(row->get_scaleX() * cw, 500 + 1);
}

TEST_F(ui_ProcessRow, KeptSizesAndDisposalDetachTheRow) {
    rootAt(1);
    ui::Process* p = screen();
    auto* d = defs(1);
    d->get(0)->onAdd = [](ui::ControlLabel* c) {
        c->set_boxWidth(123);
        c->set_boxHeight(45);
    };
    rt::Array<ui::ControlLabel*>* hints = p->createControlLabel(d, true);
    EXPECT_EQ(hints->get(0)->boxWidth, 123);
    EXPECT_EQ(hints->get(0)->boxHeight, 45);

    g2d::Flow* row = p->fControlLabel;
    p->destroy();
    libs::Process::updateAll(1);
    EXPECT_EQ(row->parent, nullptr);
    EXPECT_EQ(ui::Process::ALL->length(), 0);
}

TEST_F(ui_Process, AGuiSheetWithoutTheSpacingFailsTheRow) {
    std::string sheet = uitest::GUI_SHEET;
    const std::string last = R"({"id": "co_defaultOpacityBlack", "v0": 0.5})";
    sheet.replace(sheet.find(last), last.size(), last + R"(, {"id": "co_spacingButtons", "color": 1})");
    fixture::loadDatabase(sheet.c_str());
    ui::Process* p = screen();
    try {
        p->createControlLabel(defs(1));
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_STREQ(e.what(), "Vevodo - GUI : there is no float value for co_spacingButtons");
    }
}

TEST_F(ui_Process, TheStageAndTheRootsScaleFollowTheWindow) {
    gcore::Window* before = gcore::Window::inst;
    gcore::Window::inst = gcore::Window::detached(2732, 2048);
    EXPECT_EQ(ui::Process::stageWidth(), 1200);  // forced
    libs::Process::CUSTOM_STAGE_WIDTH = -1;
    libs::Process::CUSTOM_STAGE_HEIGHT = 0;  // not above 0: the window's
    EXPECT_EQ(ui::Process::stageWidth(), 2732);
    EXPECT_EQ(ui::Process::stageHeight(), 2048);

    rootAt(1);
    Main::ME->onResize();
    EXPECT_DOUBLE_EQ(Main::ME->pixelScale, 4.25);
    EXPECT_DOUBLE_EQ(screen()->get_pixelScale(), 4.25);
    gcore::Window::inst = before;
}
