// The save-slot screen over real slot files: opening, the strip's centring and scrolling, held
// and fresh directions, choosing, copying and deleting through the real confirmation, leaving,
// taps and drags on the strip, and the refresh after a cloud synchronisation.
#include "ui/SaveChoice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "AssistModeData.h"
#include "g2d/Flow.h"
#include "g2d/Interactive.h"
#include "g2d/Mask.h"
#include "g2d/ScaleGrid.h"
#include "libs/gfx/slib/HSprite.h"
#include "src/ui/SaveSlotsFixture.h"
#include "tool/ControllerAccess.h"
#include "ui/Confirmation.h"
#include "ui/ControlLabel.h"
#include "ui/FlowBox.h"
#include "ui/SaveWindow.h"
#include "ui/UIBox.h"

namespace {

rt::Int ceilInt(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

class ui_SaveChoice : public uitest::SaveSlotsTest {
protected:
    // The open question, if any.
    static ui::Confirmation* question() {
        for (ui::Process* p : *ui::Process::ALL) {
            if (auto* q = dynamic_cast<ui::Confirmation*>(p); q && !q->closing && !q->destroyed) return q;
        }
        return nullptr;
    }
    // The open question answered by a key once it hears keys, then the frames until the screen
    // hears them again.
    static void answer(rt::Int key) {
        frames(8);
        tap(key);
        frames(8);
    }
    static g2d::Interactive* tapArea(ui::SaveWindow* w) {
        for (g2d::Object* o : *w->children) {
            if (auto* i = dynamic_cast<g2d::Interactive*>(o)) return i;
        }
        return nullptr;
    }
    static gcore::Event* at(rt::Float x, rt::Float y = 20) {
        auto* e = new gcore::Event(gcore::EventKind::EMove);
        e->relX = x;
        e->relY = y;
        return e;
    }
    // Where the selected card's right edge stands in the viewport.
    static rt::Float rightEdge(ui::SaveChoice* sc) {
        ui::SaveWindow* w = (*sc->saves)[sc->curSaveId];
        return sc->fSave->get_x() + w->get_x() + w->wid;
    }
    static bool hintShown(ui::SaveChoice* sc, rt::Int i) {
        return sc->fControlLabel->children->get(i)->visible;
    }
};

}  // namespace

TEST_F(ui_SaveChoice, OpensWithEverySlotsCardAndTheFirstSelectedWhateverTheCurrentSlot) {
    writeSlot(3, profile({}, 4));
    Main::ME->options->curSlot = 3;
    auto* ts = new ui::SaveChoice::Opener();
    ui::SaveChoice* sc = ui::SaveChoice::create(ts);
    EXPECT_EQ(sc->fControlLabel->alpha, 0) << "the hints fade in after the slide";
    EXPECT_LT(sc->fb->get_y(), 0) << "the window starts above the stage";
    EXPECT_EQ(ctrl()->exclusiveId, sc->controller->id);
    frames(20);
    EXPECT_GE(sc->fb->get_y(), 0);
    EXPECT_EQ(sc->fControlLabel->alpha, 1);

    ASSERT_EQ(sc->saves->length(), tool::Save::NUM_SLOTS);
    for (rt::Int i = 0; i < tool::Save::NUM_SLOTS; i++) {
        ui::SaveWindow* w = (*sc->saves)[i];
        EXPECT_EQ(w->si->index, i);
        EXPECT_EQ(w->si->exists, i == 3);
        EXPECT_EQ(w->isCurrent(), i == 3);
        EXPECT_EQ(w->parent, sc->fSave);
        EXPECT_EQ(w->wid, 24 * 10 + 5 * 10) << "ten flask icons and their spacings";
    }
    ASSERT_NE((*sc->saves)[3]->si->user, nullptr);
    EXPECT_EQ((*sc->saves)[3]->si->user->userStats->runs, 4);
    EXPECT_EQ(sc->curSaveId, 0);
    EXPECT_EQ(sc->selection->parent, sc->fSave);
    EXPECT_EQ(sc->selection->get_x(), (*sc->saves)[0]->get_x() - 4);
    EXPECT_EQ(sc->selection->get_width(), 290 + 7);
    // Without a file the first card offers neither copy nor delete.
    EXPECT_FALSE(hintShown(sc, 0));
    EXPECT_FALSE(hintShown(sc, 1));
    EXPECT_TRUE(hintShown(sc, 2));
    EXPECT_TRUE(hintShown(sc, 3));
}

TEST_F(ui_SaveChoice, ANarrowStripStaysStillAWideOneScrollsTheSelectionIntoView) {
    const rt::Int strip = 7 * 290 + 6 * 5;
    for (rt::Int stageW : {2400, 1200}) {
        stage(stageW, 600);
        ui::SaveChoice* sc = open();
        rt::Int view = static_cast<rt::Int>(stageW * 0.95);
        EXPECT_EQ(sc->saveMask->width, view);
        // The strip is never narrower than its viewport (its minimum width).
        EXPECT_EQ(ceilInt(sc->fSave->calculatedWidth), std::max(strip, view));
        bool wide = strip > view;
        EXPECT_EQ(sc->hasScroll(), wide) << stageW;
        EXPECT_EQ(sc->sliderScroller->visible, wide) << stageW;
        EXPECT_EQ(sc->boxScroller->visible, wide) << stageW;
        if (!wide) {
            EXPECT_EQ(sc->fSave->get_x(), 0);
            sc->select(6, true);
            EXPECT_EQ(sc->fSave->get_x(), 0) << "a strip without scroll never moves";
            EXPECT_EQ(sc->selection->get_x(), (*sc->saves)[6]->get_x() - 4);
        } else {
            EXPECT_EQ(sc->fSave->get_x(), 10) << "the first card keeps a 10-pixel margin";
            rt::Float trackStart = sc->sliderScroller->get_x();
            sc->select(6, true);
            EXPECT_EQ(rightEdge(sc), view - 10);
            EXPECT_EQ(sc->fSave->get_x(), view - (strip + 10));
            EXPECT_EQ(sc->sliderScroller->get_x(), sc->boxScroller->get_x() + sc->boxScroller->wid +
                                                       2 * sc->boxScroller->padH);
            EXPECT_GT(sc->sliderScroller->get_x(), trackStart);
            // Animated: the strip arrives after the scroll time.
            sc->select(0);
            EXPECT_EQ(sc->fSave->get_x(), view - (strip + 10));
            frames(10);
            EXPECT_EQ(sc->fSave->get_x(), 10);
            EXPECT_EQ(sc->selection->get_x(), (*sc->saves)[0]->get_x() - 4) << "the frame rides with the strip";
        }
        sc->disposeImmediately();
    }
}

TEST_F(ui_SaveChoice, AHeldDirectionRepeatsAndStopsAtTheEndAFreshPressWraps) {
    ui::SaveChoice* sc = open();
    keyEvent(KEY_RIGHT, true);
    frames(1);
    EXPECT_EQ(sc->curSaveId, 1) << "at once";
    frames(6);
    EXPECT_EQ(sc->curSaveId, 1) << "then the first repeat waits 0.2 s";
    frames(60);
    EXPECT_EQ(sc->curSaveId, 6) << "held, the selection stops on the last card";
    keyEvent(KEY_RIGHT, false);
    tap(KEY_RIGHT);
    EXPECT_EQ(sc->curSaveId, 0) << "a fresh press wraps";
    frames(20);
    tap(KEY_LEFT);
    EXPECT_EQ(sc->curSaveId, 6) << "and back the other way";
    keyEvent(KEY_LEFT, true);
    frames(120);
    EXPECT_EQ(sc->curSaveId, 0);
    frames(30);
    EXPECT_EQ(sc->curSaveId, 0);
    keyEvent(KEY_LEFT, false);
}

TEST_F(ui_SaveChoice, ChoosingAUsableSlotMakesItCurrentAndTheScreenStaysWhereItWas) {
    writeSlot(5, profile());
    tool::File::saveBytes(tool::Save::fileName(2), rt::Bytes::ofText(u"not a save"), true);
    Main::ME->options->assistMode = new AssistModeData();
    Main::ME->options->assistMode->modeAuto = true;
    ui::SaveChoice* sc = open();

    sc->select(2, true);
    tap(KEY_VALIDATE);
    EXPECT_FALSE(Main::ME->options->curSlot.has_value()) << "a save this version cannot read is refused";
    EXPECT_FALSE(tool::File::exists(Options::FILE));
    EXPECT_FALSE(Main::ME->options->assistMode->pendingAutoHitConfirm);

    sc->select(5, true);
    rt::Float x = sc->fSave->get_x();
    tap(KEY_VALIDATE);
    EXPECT_EQ(Main::ME->options->curSlot, 5);
    EXPECT_EQ(Options::load()->curSlot, 5) << "the options are written at once";
    EXPECT_TRUE(Main::ME->options->assistMode->pendingAutoHitConfirm);
    EXPECT_FALSE(sc->destroyed);
    EXPECT_EQ(sc->fSave->get_x(), x) << "the rebuilt strip keeps its scroll";
    EXPECT_TRUE((*sc->saves)[5]->isCurrent()) << "the cards are rebuilt";
    EXPECT_EQ(sc->selection->get_x(), (*sc->saves)[5]->get_x() - 4);

    // An empty slot can be chosen too: the next run makes its profile there.
    sc->select(0, true);
    tap(KEY_VALIDATE);
    EXPECT_EQ(Main::ME->options->curSlot, 0);
    EXPECT_EQ(calls, "");
}

TEST_F(ui_SaveChoice, CopyingTakesASourceThenATargetAndAConfirmation) {
    rt::Bytes* source = writeSlot(1, profile({}, 3));
    ui::SaveChoice* sc = open();
    sc->select(1, true);
    tap(KEY_COPY);
    ASSERT_TRUE(sc->isCopying);
    EXPECT_EQ(sc->copyFromSlot, 1);
    EXPECT_FALSE(hintShown(sc, 0));
    EXPECT_FALSE(hintShown(sc, 1));

    tap(KEY_VALIDATE);
    EXPECT_EQ(question(), nullptr) << "the source cannot be its own target";

    tap(KEY_RIGHT);
    ASSERT_EQ(sc->curSaveId, 2);
    tap(KEY_VALIDATE);
    ASSERT_NE(question(), nullptr);
    EXPECT_FALSE(sc->fControlLabel->visible);
    answer(KEY_CANCEL);
    EXPECT_TRUE(sc->isCopying) << "declining keeps the copy mode";
    EXPECT_TRUE(sc->fControlLabel->visible);
    EXPECT_FALSE(slotExists(2));

    tap(KEY_VALIDATE);
    ASSERT_NE(question(), nullptr);
    answer(KEY_VALIDATE);
    EXPECT_FALSE(sc->isCopying);
    ASSERT_TRUE(slotExists(2));
    EXPECT_TRUE(tool::File::getBytes(tool::Save::fileName(2))->equals(source));
    EXPECT_TRUE((*sc->saves)[2]->si->exists) << "the strip shows the files as they are";
    EXPECT_EQ((*sc->saves)[2]->si->user->userStats->runs, 3);
    EXPECT_TRUE(hintShown(sc, 0));
    EXPECT_FALSE(sc->destroyed);
}

TEST_F(ui_SaveChoice, DeletingAsksFirstAndLeavesTheCurrentSlotAlone) {
    writeSlot(0, profile());
    Main::ME->options->curSlot = 0;
    ui::SaveChoice* sc = open();

    tap(KEY_DELETE);
    ASSERT_NE(question(), nullptr);
    answer(KEY_CANCEL);
    EXPECT_TRUE(slotExists(0));
    EXPECT_TRUE(sc->fControlLabel->visible);

    tap(KEY_DELETE);
    answer(KEY_VALIDATE);
    EXPECT_FALSE(slotExists(0));
    EXPECT_FALSE((*sc->saves)[0]->si->exists);
    EXPECT_EQ(Main::ME->options->curSlot, 0);
    EXPECT_EQ(sc->curSaveId, 0);

    tap(KEY_DELETE);
    EXPECT_EQ(question(), nullptr) << "nothing to delete";
    tap(KEY_COPY);
    EXPECT_FALSE(sc->isCopying) << "nothing to copy";
}

TEST_F(ui_SaveChoice, CancelEndsTheCopyModeFirstThenSlidesAwayAndHandsBackToThePlayMenu) {
    writeSlot(0, profile());
    ui::SaveChoice* sc = open();
    tap(KEY_COPY);
    ASSERT_TRUE(sc->isCopying);
    tap(KEY_CANCEL);
    EXPECT_FALSE(sc->isCopying);
    EXPECT_NE(sc->controller, nullptr);
    EXPECT_EQ(calls, "");

    frames(5);
    tap(KEY_CANCEL);
    EXPECT_EQ(sc->controller, nullptr) << "no input during the slide";
    EXPECT_EQ(calls, "leaving playMenu ");
    EXPECT_TRUE(ctrl()->exclusiveId.isNull());
    EXPECT_FALSE(sc->isDisposed());
    frames(15);
    EXPECT_TRUE(sc->isDisposed()) << "gone once the window is off the stage";
}

TEST_F(ui_SaveChoice, TapsSelectThenChooseAndADragOnlyScrolls) {
    writeSlot(1, profile());
    ui::SaveChoice* sc = open();
    auto release = [&](rt::Int card) { tapArea((*sc->saves)[card])->onRelease(at(0)); };

    sc->inter->onPush(at(400));
    release(1);
    EXPECT_EQ(sc->curSaveId, 1) << "a tap selects";
    EXPECT_FALSE(Main::ME->options->curSlot.has_value());
    sc->inter->onRelease(at(400));
    sc->inter->onPush(at(400));
    release(1);
    EXPECT_EQ(Main::ME->options->curSlot, 1) << "a tap on the selected card chooses it";

    // A finger that travels 10 pixels or less leaves the strip still.
    frames(10);
    rt::Float x = sc->fSave->get_x();
    sc->inter->onPush(at(400));
    sc->inter->onMove(at(395));
    sc->inter->onMove(at(390));
    EXPECT_EQ(sc->fSave->get_x(), x);
    sc->inter->onMove(at(380));
    EXPECT_EQ(sc->fSave->get_x(), x - 10) << "past the threshold the strip follows the finger";
    EXPECT_TRUE(sc->dragged);
    release(3);
    sc->inter->onRelease(at(380));
    EXPECT_EQ(sc->curSaveId, 1) << "the release that ends a drag does nothing";

    // The thumb dragged to the track's end brings the strip's end into view.
    sc->inter->onPush(at(sc->sliderScroller->get_x(), sc->sliderScroller->get_y()));
    EXPECT_TRUE(sc->thumbGrabbed);
    sc->inter->onMove(at(100000, sc->sliderScroller->get_y()));
    EXPECT_EQ(sc->fSave->get_x(), sc->saveMask->width - ceilInt(sc->fSave->calculatedWidth));
    sc->inter->onRelease(at(0));
    EXPECT_FALSE(sc->thumbGrabbed);
}

TEST_F(ui_SaveChoice, ACloudSynchronisationClosesTheScreenAndOpensAFreshOne) {
    ui::SaveChoice* sc = open();
    tap(KEY_COPY);  // nothing to copy on an empty slot
    pl::CloudSave::syncOccured = true;
    frames(1);
    EXPECT_FALSE(pl::CloudSave::syncOccured);
    EXPECT_EQ(calls, "leaving playMenu saveMenu ");
    EXPECT_EQ(sc->controller, nullptr);
    frames(15);
    EXPECT_TRUE(sc->isDisposed());
}

TEST_F(ui_SaveChoice, TheWheelMovesTheStripByFiftyPixelsWithinItsEnds) {
    ui::SaveChoice* sc = open();
    const rt::Float lo = sc->saveMask->width - (ceilInt(sc->fSave->calculatedWidth) + 10);
    auto wheel = [&](rt::Float d) {
        gcore::Event e(gcore::EventKind::EWheel);
        e.wheelDelta = d;
        sc->inter->onWheel(&e);
        return sc->fSave->get_x();
    };
    ASSERT_EQ(sc->fSave->get_x(), 10);
    EXPECT_EQ(wheel(-1), 10) << "already at the left end";
    EXPECT_EQ(wheel(1), -40);
    EXPECT_EQ(wheel(1), -90);
    EXPECT_EQ(wheel(-1), -40);
    for (int i = 0; i < 40; i++) wheel(1);
    EXPECT_EQ(sc->fSave->get_x(), lo) << "never past the right end";
    frames(10);
    EXPECT_EQ(sc->sliderScroller->get_x(), sc->boxScroller->get_x() + sc->boxScroller->wid) << "the thumb follows";

    sc->controller->lock();
    EXPECT_EQ(wheel(-1), lo) << "a locked screen ignores the wheel";
}

TEST_F(ui_SaveChoice, OnANotchedDeviceTheWindowTakesNinetyPercentAndTheStripNinetyOfThat) {
    struct Case {
        bool notch;
        rt::Int maskWidth;
        rt::Float lineScale;
    } cases[] = {
        {false, 1140, 1200 - 12},
        {true, 972, 1080 - 12},
    };
    for (const Case& c : cases) {
        platform::Device::hasWindowScene = !c.notch;  // without a window scene the device counts as notched
        ui::SaveChoice* sc = open();
        EXPECT_EQ(sc->fb->maxWidth.has_value(), c.notch);
        if (c.notch) {
            EXPECT_EQ(*sc->fb->maxWidth, 1080);
        }
        EXPECT_EQ(sc->saveMask->width, c.maskWidth) << c.notch;
        EXPECT_EQ(sc->inter->width, c.maskWidth) << c.notch;
        EXPECT_DOUBLE_EQ(sc->line->get_scaleX(), c.lineScale) << c.notch;
        sc->disposeImmediately();
    }
}
