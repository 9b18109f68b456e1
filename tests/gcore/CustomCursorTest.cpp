#include "gcore/CustomCursor.h"

#include <gtest/gtest.h>

#include <limits>

#include "gcore/BitmapData.h"
#include "gcore/Pixels.h"
#include "gcore/PixelsARGB.h"

TEST(gcore_CustomCursor, AdvancesByWholeFramesAndWraps) {
    auto* frames = rt::Array<gcore::BitmapData*>::of({new gcore::BitmapData(2, 2), new gcore::BitmapData(2, 2),
                                                       new gcore::BitmapData(2, 2)});
    auto* c = new gcore::CustomCursor(frames, 10, 1, 1);
    EXPECT_EQ(c->update(0.05), -1);  // still frame 0
    c->reset();
    EXPECT_EQ(c->update(0.25), 2);
    EXPECT_EQ(c->update(0.1), 0);  // wrapped
    auto* empty = new gcore::CustomCursor(new rt::Array<gcore::BitmapData*>(), 10, 0, 0);
    EXPECT_EQ(empty->update(1), -1);
}

// A speed of 0 or less, or a step that is not a finite time, used to spin the frame loop for
// ever; such a cursor now keeps its frame, and a long step jumps straight to its frame.
TEST(gcore_CustomCursor, StillSpeedsAndEndlessStepsKeepTheFrame) {
    auto* frames = rt::Array<gcore::BitmapData*>::of({new gcore::BitmapData(2, 2), new gcore::BitmapData(2, 2),
                                                       new gcore::BitmapData(2, 2)});
    const rt::Float inf = std::numeric_limits<rt::Float>::infinity();
    const rt::Float nan = std::numeric_limits<rt::Float>::quiet_NaN();
    struct Case {
        rt::Float speed, dt;
    };
    for (Case k : {Case{0, 1}, Case{-5, 1}, Case{nan, 1}, Case{inf, 1}, Case{10, inf}, Case{10, nan}, Case{10, -inf}}) {
        auto* c = new gcore::CustomCursor(frames, k.speed, 0, 0);
        EXPECT_EQ(c->update(k.dt), -1) << "speed " << k.speed << ", step " << k.dt;
        EXPECT_EQ(c->frameIndex, 0);
    }
    auto* c = new gcore::CustomCursor(frames, 4, 0, 0);
    EXPECT_EQ(c->update(nan), -1);
    EXPECT_EQ(c->update(0.25), 1) << "a step that was not a number leaves the clock usable";
    EXPECT_EQ(c->update(3000.25), 2) << "12001 frames later: (1 + 12001) mod 3";
}

TEST(gcore_BitmapData, PixelsAreABgraCopy) {
    EXPECT_EQ((new gcore::BitmapData(-101, -102))->data, nullptr);
    auto* b = new gcore::BitmapData(2, 1);
    b->data->pixels->set(0, 0x10);  // blue of pixel 0
    b->data->pixels->set(3, 0xFF);
    gcore::Pixels* p = b->getPixels();
    EXPECT_EQ(p->innerFormat, gcore::PixelFormat::BGRA);
    EXPECT_EQ(static_cast<uint32_t>(p->getPixel(0, 0)), 0xFF000010u);
    p->setPixel(0, 0, 0);
    EXPECT_EQ(b->data->pixels->get(0), 0x10);  // a copy

    gcore::Pixels* q = b->getPixels();
    q->setFlip(true);
    EXPECT_EQ(gcore::PixelsARGB::fromPixels(q), q);
    EXPECT_EQ(q->innerFormat, gcore::PixelFormat::ARGB);
    EXPECT_FALSE(q->hasFlag(gcore::Flags::FlipY));
    EXPECT_EQ(static_cast<uint32_t>(q->getPixel(0, 0)), 0xFF000010u);
}
