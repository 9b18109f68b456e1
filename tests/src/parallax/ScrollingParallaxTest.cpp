#include "parallax/ScrollingParallax.h"

#include <gtest/gtest.h>

#include "g2d/Bitmap.h"
#include "g2d/Object.h"
#include "g2d/Tile.h"
#include "g2d/col/Bounds.h"
#include "parallax/ParallaxDisplay.h"
#include "parallax/ScrollingParallaxData.h"
#include "pr/Level.h"

namespace {

// A running level: the process the scrolling layer lives under.
struct RunningLevel : pr::Level {
    static RunningLevel* make() {
        auto* l = new RunningLevel();
        l->construct(nullptr);
        return l;
    }
};

// The level display's side: counts the copies it makes; parallax bounds only when given.
struct Display : parallax::ParallaxDisplay {
    g2d::Object* generateParallax(rt::Dyn inf) override {
        asked->push(inf);
        return g2d::Object::create();
    }
    g2d::col::Bounds* getParallaxBounds(rt::Dyn) override { return parallaxBounds; }
    g2d::col::Bounds* getLevelBounds() override { return levelBounds; }

    rt::Array<rt::Dyn>* asked = new rt::Array<rt::Dyn>();
    g2d::col::Bounds* parallaxBounds = nullptr;
    g2d::col::Bounds* levelBounds = nullptr;
};

g2d::col::Bounds* bounds(double xMin, double xMax) {
    auto* b = new g2d::col::Bounds();
    b->xMin = xMin;
    b->xMax = xMax;
    b->yMin = 0;
    b->yMax = 100;
    return b;
}

rt::Dyn desc(double scrollY, double levelX, double offsetX) {
    rt::Dyn d = rt::Dyn::record();
    rt::Dyn props = rt::Dyn::record();
    props.setField(u"scrollY", scrollY);
    rt::Dyn position = rt::Dyn::record();
    position.setField(u"levelX", levelX);
    position.setField(u"offsetX", offsetX);
    d.setField(u"props", props);
    d.setField(u"position", position);
    return d;
}

// A layer object whose first child is an image h pixels high, at y.
g2d::Object* layer(double y, rt::Int h) {
    auto* p = g2d::Object::create();
    g2d::Bitmap::create(new g2d::Tile(nullptr, 0, 0, 64, h), p);
    p->set_y(y);
    return p;
}

}  // namespace

TEST(parallax_ScrollingParallax, StacksCopiesOneImageHeightApart) {
    auto* display = new Display();
    rt::Dyn inf = desc(-2, 0, 0);
    auto* s = parallax::ScrollingParallax::create(RunningLevel::make(), display, parallax::ScrollingDir::BottomToTop,
                                                  layer(500, 120), inf, 2, -200);
    EXPECT_TRUE(s->enabled);
    EXPECT_EQ(s->parralaxHeight, 120);
    ASSERT_EQ(s->scrollingParallaxes->length(), 3);
    const double ys[] = {500, 380, 260};
    for (rt::Int i = 0; i < 3; i++) {
        parallax::ScrollingParallaxData* c = (*s->scrollingParallaxes)[i];
        EXPECT_EQ(c->p->get_y(), ys[i]) << i;
        EXPECT_EQ(c->speed, -2) << i;
    }
    EXPECT_EQ(s->lastParallax, (*s->scrollingParallaxes)[0]) << "the first copy stays the last of the stack";
    ASSERT_EQ(display->asked->length(), 2);
    EXPECT_TRUE((*display->asked)[0] == inf);
}

TEST(parallax_ScrollingParallax, MovesEveryCopyAndRecyclesThoseAboveTheLimit) {
    auto* display = new Display();
    display->levelBounds = bounds(0, 1000);
    auto* level = RunningLevel::make();
    auto* s = parallax::ScrollingParallax::create(level, display, parallax::ScrollingDir::BottomToTop, layer(100, 50),
                                                  desc(-10, 0.25, 7), 2, -20);
    // Copies at 100, 50, 0.
    s->tmod = 1.5;
    s->update();
    auto y = [s](rt::Int i) { return (*s->scrollingParallaxes)[i]->p->get_y(); };
    EXPECT_EQ(y(0), 85);
    EXPECT_EQ(y(1), 35);
    EXPECT_EQ(y(2), -15);
    s->tmod = 1;
    s->update();  // none below the limit yet when tested: -15 >= -20
    EXPECT_EQ(y(2), -25);
    // The copies are taken in list order: the first has already moved to 65 when the third (-25)
    // goes below it, then moves too.
    s->update();
    EXPECT_EQ(y(0), 65);
    EXPECT_EQ(y(2), 65 + 50 - 10);
    EXPECT_EQ((*s->scrollingParallaxes)[2]->p->get_x(), 1000 * 0.25 + 7) << "placed across the level's bounds";
    EXPECT_EQ(s->lastParallax, (*s->scrollingParallaxes)[2]);
    // The display's own parallax bounds win over the level's.
    display->parallaxBounds = bounds(100, 300);
    s->rePosParallax((*s->scrollingParallaxes)[0]);
    EXPECT_EQ((*s->scrollingParallaxes)[0]->p->get_x(), 200 * 0.25 + 7);
    EXPECT_EQ((*s->scrollingParallaxes)[0]->p->get_y(), 105 + 50);
}

TEST(parallax_ScrollingParallax, WithoutAnImageTheLayerStaysStill) {
    auto* display = new Display();
    auto* p = g2d::Object::create();
    g2d::Object::create(p);
    p->set_y(40);
    auto* s = parallax::ScrollingParallax::create(RunningLevel::make(), display, parallax::ScrollingDir::BottomToTop, p,
                                                  desc(-5, 0, 0), 3, 1000);
    EXPECT_FALSE(s->enabled);
    EXPECT_EQ(display->asked->length(), 0);
    s->update();
    EXPECT_EQ(p->get_y(), 40);
    EXPECT_EQ(s->scrollingParallaxes->length(), 1);
    // A description without a speed scrolls at 0.
    auto* still = parallax::ScrollingParallax::create(RunningLevel::make(), display, parallax::ScrollingDir::BottomToTop,
                                                      layer(10, 5), rt::Dyn::record(), 1, -100);
    EXPECT_EQ(still->lastParallax->speed, 0);
}
