#include "ui/OptionsBase.h"

#include <cmath>
#include <string>

#include "g2d/Flow.h"
#include "g2d/filter/Blur.h"
#include "g2d/Interactive.h"
#include "g2d/Mask.h"
#include "gcore/Event.h"
#include "libs/Cooldown.h"
#include "libs/gfx/slib/HSprite.h"
#include "src/ui/OptionsFixture.h"
#include "tool/BindingProfiles.h"
#include "tool/ControllerAccess.h"
#include "tool/MainMode.h"
#include "ui/Confirmation.h"
#include "ui/OptionWidget.h"
#include "ui/Options.h"
#include "ui/UIBox.h"

namespace {

using ui::OptionsSection;

// A settings screen whose sections are whatever the test builds.
struct RowsScreen : ui::OptionsBase {
    rt::Fn<void(RowsScreen*)> build;
    static RowsScreen* make(rt::Fn<void(RowsScreen*)> build, ui::Process* pause = nullptr) {
        auto* s = new RowsScreen();
        s->build = build;
        s->curSection = OptionsSection::S_Main;
        s->mainSection = OptionsSection::S_Main;
        s->construct(pause);
        return s;
    }
    void buildCurSection() override {
        if (build) build(this);
    }
};

// n plain rows; validating row i appends its number to the log.
rt::Fn<void(RowsScreen*)> rows(rt::Int n, std::string* log = nullptr, bool inScroller = false) {
    return [n, log, inScroller](RowsScreen* s) {
        if (inScroller) s->createScroller();
        for (rt::Int i = 0; i < n; i++)
            s->addSimpleWidget(u"Row " + rt::String::ofInt(i), std::nullopt,
                               [log, i] {
                                   if (log) *log += std::to_string(i);
                               },
                               0, inScroller ? s->scrollerFlow : nullptr);
        if (inScroller) s->updateScroller();
    };
}

gcore::Event* at(gcore::EventKind kind, rt::Float x, rt::Float y) {
    auto* e = new gcore::Event(kind, x, y);
    e->relX = x;
    e->relY = y;
    return e;
}

class ui_OptionsBase : public uitest::OptionsScreenTest {};

}  // namespace

TEST_F(ui_OptionsBase, HeldDirectionRepeatsSlowThenFastAndWrapsOnlyOnAFreshPress) {
    RowsScreen* s = RowsScreen::make(rows(6));
    settle();
    ASSERT_EQ(s->curWidgetId, 0);
    rt::Int moves[8] = {};
    rt::Int nMoves = 0, last = 0;
    hold(uitest::K_DOWN, 90, [&](rt::Int f) {
        if (s->curWidgetId != last && nMoves < 8) moves[nMoves++] = f;
        last = s->curWidgetId;
    });
    EXPECT_EQ(s->curWidgetId, 5) << "holding stops on the last row";
    ASSERT_EQ(nMoves, 5);
    EXPECT_EQ(moves[0], 0) << "the press moves at once";
    EXPECT_NEAR(moves[1] - moves[0], 12, 1) << "first repeat after 0.2 s";
    for (rt::Int i = 2; i < 5; i++) EXPECT_NEAR(moves[i] - moves[i - 1], 4, 1) << "then every 0.06 s";
    pressThenFrame({uitest::K_DOWN});
    EXPECT_EQ(s->curWidgetId, 0) << "a fresh press wraps to the first row";
    frames(30);
    pressThenFrame({uitest::K_UP});
    EXPECT_EQ(s->curWidgetId, 5) << "and up from the first wraps to the last";
}

TEST_F(ui_OptionsBase, MovesSkipHiddenRowsAndStopWhenNoneShows) {
    struct Case {
        bool visible[4];
        rt::Int key;
        rt::Int want;
    } cases[] = {
        {{true, false, false, true}, uitest::K_DOWN, 3},
        {{true, false, true, false}, uitest::K_UP, 2},
        {{false, false, false, false}, uitest::K_DOWN, 0},  // one turn round, then it gives up
    };
    for (const Case& c : cases) {
        RowsScreen* s = RowsScreen::make([c](RowsScreen* scr) {
            rows(4)(scr);
            for (rt::Int i = 0; i < 4; i++) (*scr->widgets)[i]->set_visible(c.visible[i]);
        });
        settle();
        pressThenFrame({c.key});
        EXPECT_EQ(s->curWidgetId, c.want) << c.key;
        s->disposeImmediately();
        frames(2);
    }
}

TEST_F(ui_OptionsBase, SubSectionsSlideInAndBackRestoresTheMainEntry) {
    RowsScreen* s = RowsScreen::make([](RowsScreen* scr) {
        if (scr->curSection == OptionsSection::S_Main) {
            for (rt::Int i = 0; i < 3; i++)
                scr->addSimpleWidget(u"Open", std::nullopt, [scr] { scr->setSection(OptionsSection::S_Video); });
        } else {
            rows(4)(scr);
        }
    });
    settle();
    pressThenFrame({uitest::K_DOWN});
    frames(15);  // past the repeat delay: a second press within it does not move
    pressThenFrame({uitest::K_DOWN});
    g2d::Flow* mainFlow = s->mainFlow;
    pressThenFrame({uitest::K_ENTER});
    EXPECT_EQ(s->curSection, OptionsSection::S_Video);
    EXPECT_TRUE(s->controller->locked()) << "no input during the slide";
    frames(3);
    EXPECT_LT(mainFlow->get_x(), 0) << "the old content leaves to the left";
    EXPECT_GT(s->mainFlow->get_x(), 0) << "the new one comes from the right";
    settle();
    EXPECT_EQ(mainFlow->parent, nullptr);
    EXPECT_EQ(s->mainFlow->get_x(), 0);
    EXPECT_EQ(s->curWidgetId, 0) << "a sub-section starts on its first row";
    EXPECT_EQ(s->curMainMenuId, 2);

    g2d::Flow* sub = s->mainFlow;
    pressThenFrame({uitest::K_ESC});
    EXPECT_EQ(s->curSection, OptionsSection::S_Main);
    frames(3);
    EXPECT_GT(sub->get_x(), 0) << "going back slides the other way";
    EXPECT_LT(s->mainFlow->get_x(), 0);
    settle();
    EXPECT_EQ(s->curWidgetId, 2) << "back on the entry that opened the section";
    EXPECT_FALSE(s->destroyed);
    EXPECT_FALSE(optionsFileWritten()) << "moving between sections saves nothing";
}

TEST_F(ui_OptionsBase, BackOnTheMainSectionSavesClosesAndGivesTheInputBack) {
    ui::Process* pause = ui::Process::create(Main::ME);
    pause->createRoot();
    pause->root->set_visible(false);  // a pause screen hides itself to open the menu
    tool::ControllerAccess* game = ctrl()->createAccess(u"game");
    RowsScreen* s = RowsScreen::make(rows(2), pause);
    EXPECT_EQ(s->parent, pause);
    EXPECT_EQ(ctrl()->exclusiveId, s->controller->id);
    settle();
    pressThenFrame({uitest::K_ESC});
    EXPECT_TRUE(s->destroyed);
    EXPECT_TRUE(optionsFileWritten());
    EXPECT_TRUE(pause->root->visible);
    frames(1);
    EXPECT_TRUE(s->isDisposed());
    EXPECT_TRUE(ctrl()->exclusiveId.isNull());
    frames(12);  // the short silence after a disposal
    EXPECT_FALSE(game->locked());
}

TEST_F(ui_OptionsBase, BackFromTheGamepadSectionAsksWhenThePauseActionHasNoPadButton) {
    struct Case {
        tool::MainMode mode;
        rt::Int menuPad;  // the pause action's first pad binding
        bool asks;
    } cases[] = {
        {tool::MainMode::MM_Gamepad, -1, true},
        {tool::MainMode::MM_Gamepad, 7, false},
        {tool::MainMode::MM_Keyboard, -1, false},
    };
    for (const Case& c : cases) {
        RowsScreen* s = RowsScreen::make(rows(2));
        settle();
        s->setSection(OptionsSection::S_Gamepad);
        settle();
        ctrl()->mainMode = c.mode;
        ctrl()->bind(8, c.menuPad, -1, -1);
        pressThenFrame({uitest::K_ESC});
        ui::Confirmation* q = nullptr;
        for (ui::Process* p : *ui::Process::ALL)
            if (auto* cq = dynamic_cast<ui::Confirmation*>(p); cq && !cq->closing) q = cq;
        EXPECT_EQ(q != nullptr, c.asks) << c.menuPad;
        if (q) {
            frames(8);
            pressThenFrame({uitest::K_ESC});  // no
            settle();
            EXPECT_EQ(s->curSection, OptionsSection::S_Gamepad) << "answering no stays";
        } else {
            settle();
            EXPECT_EQ(s->curSection, OptionsSection::S_Main);
        }
        s->disposeImmediately();
        frames(20);
    }
}

TEST_F(ui_OptionsBase, SelectingScrollsTheRowIntoTheMiddleHalfAndTheBarShowsOnlyWhenNeeded) {
    RowsScreen* s = RowsScreen::make(rows(30, nullptr, true));
    settle();
    ASSERT_NE(s->cbmpScroller, nullptr);
    g2d::Flow* f = s->scrollerFlow;
    rt::Float M = s->cbmpScroller->height;
    rt::Float C = std::ceil(f->calculatedHeight);
    ASSERT_GT(C, M);
    EXPECT_TRUE(s->boxScroller->visible);
    EXPECT_EQ(f->get_y(), 0);
    // Down until the content moves: the selected row's bottom then sits at three quarters.
    rt::Int i = 0;
    while (f->get_y() == 0 && i < 29) {
        s->select(++i);
        frames(15);
    }
    ui::OptionWidget* w = (*s->widgets)[i];
    EXPECT_NEAR(f->get_y() + w->get_y() + std::ceil(w->calculatedHeight), 0.75 * M, 1);
    s->select(29);
    frames(15);
    EXPECT_NEAR(f->get_y(), M - C, 1) << "never past the end of the content";
    s->select(0);
    frames(15);
    EXPECT_EQ(f->get_y(), 0) << "the first row scrolls back to the top";

    RowsScreen* few = RowsScreen::make(rows(3, nullptr, true));
    settle();
    EXPECT_FALSE(few->boxScroller->visible);
    EXPECT_FALSE(few->sliderScroller->visible);
    EXPECT_FALSE(few->hasScroll());
}

TEST_F(ui_OptionsBase, FingerDragsScrollOnlyVerticallyAndTheirReleaseValidatesNothing) {
    std::string log;
    RowsScreen* s = RowsScreen::make(rows(30, &log, true));
    settle();
    g2d::Flow* f = s->scrollerFlow;
    auto* area = dynamic_cast<g2d::Interactive*>((*s->cbmpScroller->children)[0]);
    ASSERT_NE(area, nullptr);
    area->onPush(at(gcore::EventKind::EPush, 600, 300));
    area->onMove(at(gcore::EventKind::EMove, 680, 290));
    EXPECT_EQ(f->get_y(), 0) << "a mostly horizontal drag does not scroll";
    EXPECT_FALSE(s->scrolling);
    area->onMove(at(gcore::EventKind::EMove, 682, 250));
    EXPECT_EQ(f->get_y(), -40);
    EXPECT_TRUE(s->scrolling);
    area->onMove(at(gcore::EventKind::EMove, 682, 400));
    EXPECT_EQ(f->get_y(), 0) << "never above the top";

    // The release over the selected row ends the drag without validating it.
    ui::OptionWidget* w = (*s->widgets)[0];
    w->interactive->onRelease(at(gcore::EventKind::ERelease, 5, 5));
    area->onRelease(at(gcore::EventKind::ERelease, 682, 400));
    EXPECT_EQ(log, "");
    frames(2);
    EXPECT_FALSE(s->scrolling) << "a frame after the release";
    w->interactive->onRelease(at(gcore::EventKind::ERelease, 5, 5));
    EXPECT_EQ(log, "0");

    // A mouse moving over the list without a button held scrolls nothing.
    area->onMove(at(gcore::EventKind::EMove, 600, 100));
    area->onMove(at(gcore::EventKind::EMove, 600, 20));
    EXPECT_EQ(f->get_y(), 0);
}

TEST_F(ui_OptionsBase, AResizeKeepsTheSectionTheRowAndTheScroll) {
    RowsScreen* s = RowsScreen::make([](RowsScreen* scr) {
        if (scr->curSection == OptionsSection::S_Main)
            scr->addSimpleWidget(u"Open", std::nullopt, [scr] { scr->setSection(OptionsSection::S_Sound); });
        else
            rows(30, nullptr, true)(scr);
    });
    settle();
    pressThenFrame({uitest::K_ENTER});
    settle();
    s->select(20);
    frames(15);
    rt::Float y = s->scrollerFlow->get_y();
    ASSERT_LT(y, 0);
    ui::OptionWidget* before = (*s->widgets)[20];
    libs::Process::resizeAll();
    EXPECT_EQ(s->curSection, OptionsSection::S_Sound);
    EXPECT_EQ(s->curWidgetId, 20);
    EXPECT_NE((*s->widgets)[20], before) << "rows are built again";
    EXPECT_EQ(s->scrollerFlow->get_y(), y);
}

TEST_F(ui_OptionsBase, ValidationAndBackWaitWhileARebindListens) {
    std::string log;
    RowsScreen* s = RowsScreen::make(rows(3, &log));
    settle();
    s->cd->setS(ui::OptionsBase::CD_REBIND_WAIT, 1);
    pressThenFrame({uitest::K_DOWN});
    pressThenFrame({uitest::K_ENTER});
    pressThenFrame({uitest::K_ESC});
    EXPECT_EQ(s->curWidgetId, 0);
    EXPECT_EQ(log, "");
    EXPECT_FALSE(s->destroyed);
    frames(70);
    pressThenFrame({uitest::K_ENTER});
    EXPECT_EQ(log, "0");
}

TEST_F(ui_OptionsBase, PadKeysAddTheDirectionsOfSticksUsedAsButtons) {
    struct Case {
        rt::Int l, r, d;
        rt::Int extra;  // entries after the twelve buttons
        rt::Int first;  // the first of them
    } cases[] = {{0, 1, 0, 0, -1}, {2, 1, 0, 4, 21}, {0, 2, 0, 4, 27}, {0, 1, 2, 4, 12}, {2, 2, 2, 12, 21}};
    RowsScreen* s = RowsScreen::make(rows(1));
    for (const Case& c : cases) {
        Main::ME->options->lstickFunction = c.l;
        Main::ME->options->rstickFunction = c.r;
        Main::ME->options->dpadFunction = c.d;
        rt::Array<rt::Int>* keys = s->get_padKeys();
        ASSERT_EQ(keys->length(), 12 + c.extra);
        EXPECT_EQ((*keys)[0], 0);
        EXPECT_EQ((*keys)[11], 10);
        if (c.extra) {
            EXPECT_EQ((*keys)[12], c.first);
        }
    }
}

TEST_F(ui_OptionsBase, AQuestionOverTheScreenBlursItAndHidesItsHints) {
    ui::Options* s = ui::Options::create();
    ASSERT_NE(s->fControlLabel, nullptr);
    settle();
    s->setSection(OptionsSection::S_Gamepad);
    settle();
    ctrl()->mainMode = tool::MainMode::MM_Gamepad;
    ctrl()->bind(8, -1, -1, -1);
    pressThenFrame({uitest::K_ESC});
    ASSERT_NE(s->blurFilter, nullptr);
    EXPECT_EQ(s->root->filter, static_cast<g2d::filter::Filter*>(s->blurFilter));
    EXPECT_FALSE(s->fControlLabel->visible);
    frames(8);
    pressThenFrame({uitest::K_ESC});
    EXPECT_EQ(s->root->filter, nullptr);
    EXPECT_TRUE(s->fControlLabel->visible);
}
