// Layers that scroll at their own speed against the camera: the projection, its limits, the
// self-scrolling strips and the fills of the quad groups.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Parallax.h"
#include "ParallaxBatch.h"
#include "ParallaxGroup.h"
#include "g2d/Tile.h"
#include "g2d/_QuadTileGroup/QuadTileLayerContent.h"
#include "g2d/col/Bounds.h"
#include "libs/Rand.h"
#include "pr/Level.h"

namespace {

g2d::col::Bounds* span(double x0, double y0, double x1, double y1) {
    auto* b = new g2d::col::Bounds();
    b->xMin = x0;
    b->yMin = y0;
    b->xMax = x1;
    b->yMax = y1;
    return b;
}

Viewport* camera(double x, double y) {
    auto* v = new Viewport();
    v->x = x;
    v->y = y;
    v->wid = 683;
    v->hei = 384;
    return v;
}

// Tiles of a plain colour with the given widths (height 10).
rt::Array<g2d::Tile*>* tilesOf(std::initializer_list<int> widths) {
    auto* a = new rt::Array<g2d::Tile*>();
    for (int w : widths) a->push(new g2d::Tile(nullptr, 0, 0, w, 10));
    return a;
}

// The top-left corners of the group's quads, in order.
std::vector<double> quadXs(ParallaxGroup* g) {
    std::vector<double> out;
    auto* q = g->content->quads;
    for (rt::Int i = 0; q && i < q->length(); i += g2d::_QuadTileGroup::QuadTileLayerContent::RECORD)
        out.push_back((*q)[i]);
    return out;
}

TEST(Parallax, ProjectsAgainstTheCamera) {
    struct Case {
        double scroll, camX, v, drawn;
    };
    // A span exactly as wide as the native screen: with factor 0 an element at v is drawn v
    // pixels right of the camera's left edge wherever the camera is; with 1 where it is.
    for (Case c : {Case{1, 500, 120, 120}, Case{1, 0, 120, 120}, Case{0, 500, 120, 500 - 341.5 + 120},
                   Case{0, 1000, 120, 1000 - 341.5 + 120}, Case{0.5, 500, 120, 199.25}}) {
        auto* p = Parallax::create(span(0, 0, 683, 384), camera(c.camX, 0));
        p->scrollX = c.scroll;
        p->setPosition(c.v, 0);
        p->calcAbsPos();
        EXPECT_DOUBLE_EQ(p->absX, std::floor(c.drawn + 0.5)) << c.scroll << " " << c.camX;
        EXPECT_DOUBLE_EQ(p->get_x(), c.v) << "it keeps its level position";
    }
    auto* limited = Parallax::create(span(0, 0, 683, 384), camera(5000, 0), nullptr, span(-10, -10, 200, 200));
    limited->scrollX = 0;
    limited->setPosition(50, 0);
    limited->calcAbsPos();
    EXPECT_DOUBLE_EQ(limited->absX, 200) << "clamped into the limit";
}

TEST(ParallaxGroup, SelfScrollingStripsWrapSeamlessly) {
    auto* g = ParallaxGroup::create(new g2d::Tile(nullptr, 0, 0, 4, 4), span(0, 0, 3000, 384), camera(0, 0));
    g->hfill(tilesOf({100, 100, 100}), 0, 0, 300, 1, [](rt::Int n) { return 0; }, nullptr, 2);
    EXPECT_DOUBLE_EQ(g->originX, 300);
    EXPECT_DOUBLE_EQ(g->curOffsetX, -300);
    EXPECT_DOUBLE_EQ(g->maxOffsetX, 300);
    EXPECT_EQ(quadXs(g), (std::vector<double>{0, 100, 200, 300, 400, 500})) << "the strip is laid twice";
    for (int i = 1; i < 150; i++) {
        g->calcAbsPos();
        EXPECT_DOUBLE_EQ(g->curOffsetX, -300 + 2 * i);
    }
    g->calcAbsPos();
    EXPECT_DOUBLE_EQ(g->curOffsetX, -300) << "wraps on reaching 0";

    auto* back = ParallaxGroup::create(new g2d::Tile(nullptr, 0, 0, 4, 4), span(0, 0, 3000, 384), camera(0, 0));
    back->hfill(tilesOf({100, 100, 100}), 0, 0, 300, 1, nullptr, nullptr, -2);
    EXPECT_DOUBLE_EQ(back->maxOffsetX, -300);
    EXPECT_DOUBLE_EQ(back->originX, 0);
    EXPECT_DOUBLE_EQ(back->curOffsetX, 0);
}

TEST(ParallaxGroup, FillsRunTowardTheirEnd) {
    // Every seed: steps are a tile (50 or 70) plus a gap of 10 to 19, so at most 89.
    for (rt::Int seed = 1; seed <= 40; seed++) {
        auto* g = ParallaxGroup::create(new g2d::Tile(nullptr, 0, 0, 4, 4), span(0, 0, 3000, 1000), camera(0, 0));
        auto* rng = new libs::Rand(seed);
        std::vector<double> at;
        g->hfillRand(tilesOf({50, 70}), 0, 800, 200, 10, 20, [rng](rt::Int n) { return rng->random(n); },
                     [&](rt::Float x, rt::Float, rt::Int) { at.push_back(x); });
        ASSERT_GE(at.size(), 2u) << seed;
        EXPECT_DOUBLE_EQ(at.front(), 800) << seed;
        for (size_t i = 1; i < at.size(); i++) EXPECT_LT(at[i], at[i - 1]) << "leftward, seed " << seed;
        EXPECT_GT(at.back(), 200) << "the last tile starts before the end is reached, seed " << seed;
        EXPECT_LE(at.back() - 89, 200) << "and the next would have passed it, seed " << seed;
    }

    // A density-1 fill shorter than its first tile: one tile, no gap.
    auto* one = ParallaxGroup::create(new g2d::Tile(nullptr, 0, 0, 4, 4), span(0, 0, 3000, 1000), camera(0, 0));
    one->hfill(tilesOf({100}), 0, 0, 40);
    EXPECT_EQ(quadXs(one).size(), 1u);

    // A random vertical fill with no ends covers the group's span.
    auto* col = ParallaxGroup::create(new g2d::Tile(nullptr, 0, 0, 4, 4), span(0, 0, 3000, 1000), camera(0, 0));
    double last = 0;
    int n = 0;
    col->vfillRand(tilesOf({10}), 0, std::nullopt, std::nullopt, 5, 15, nullptr, [&](rt::Float, rt::Float y, rt::Int) {
        last = y;
        n++;
    });
    EXPECT_GT(n, 30);
    EXPECT_GE(last + 25, 1000 - 1e-9) << "the last piece reaches the end of the span";
    EXPECT_LT(last, 1000);
}

TEST(ParallaxGroup, StaysAtAFixedHeightPastItsLimit) {
    auto* v = camera(0, 0);
    auto* g = ParallaxGroup::create(new g2d::Tile(nullptr, 0, 0, 4, 4), span(0, 0, 2000, 1000), v, 1, 0.5, nullptr,
                                    nullptr, 600);
    g->setPosition(0, 100);
    // The limit for the anchor: 600 - 1000 x (1 - levelY) = -400. A high camera puts the anchor
    // above it: the group follows its factor, shifted by the limit.
    v->y = -500;
    g->calcAbsPos();
    double ay = -500 + 384 * (100.0 / 1000) - 192;
    EXPECT_DOUBLE_EQ(g->absY, std::floor(ay + (100 - ay) * 0.5 + 0.5) - 0.5 * (1000 - 600));
    // Low camera: past the limit it keeps the anchor's own height on screen.
    for (double cy : {0.0, 900.0}) {
        v->y = cy;
        g->calcAbsPos();
        double a = cy + 384 * (100.0 / 1000) - 192;
        EXPECT_DOUBLE_EQ(g->absY, std::floor(a + 0.5)) << cy;
    }
}

TEST(ParallaxBatch, LayersProjectAndCullTheirElements) {
    auto* v = camera(1000, 200);
    auto* b = ParallaxBatch::create(new g2d::Tile(nullptr, 0, 0, 4, 4), span(0, 0, 683, 384), v);
    ParallaxLayer* far = b->createLayer(5, 0, 0);
    ParallaxLayer* near = b->createLayer(2);
    ParallaxLayer* same = b->createLayer(5);
    EXPECT_EQ((*b->layers)[0], near) << "a lower priority draws first";
    EXPECT_EQ((*b->layers)[1], far) << "equal priorities keep their order";
    EXPECT_EQ((*b->layers)[2], same);

    g2d::Tile* t = new g2d::Tile(nullptr, 0, 0, 20, 20);
    ParallaxElement* fixed = far->alloc(t);
    fixed->setPosition(120, 30);
    ParallaxElement* moving = near->alloc(t);
    moving->setPosition(120, 30);
    far->update();
    near->update();
    EXPECT_DOUBLE_EQ(fixed->x, 1000 - 341.5 + 120 + 0.5) << "v pixels right of the view's left edge";
    EXPECT_DOUBLE_EQ(moving->x, 120);
    EXPECT_TRUE(fixed->visible);

    // The view spans x 659 .. 1341 (half width 341); a picture ending 100 pixels left of it shows.
    struct Case {
        double px;
        bool visible;
    };
    for (Case c : {Case{539, true}, Case{538, false}, Case{1441, true}, Case{1442, false}}) {
        moving->setPosition(c.px, 200);
        near->update();
        EXPECT_EQ(moving->visible, c.visible) << c.px;
    }

    moving->remove();
    EXPECT_EQ(near->first, nullptr);
    EXPECT_EQ(near->last, nullptr);
    EXPECT_EQ(moving->batch, nullptr);
}

TEST(ParallaxBatch, FillsLayTilesAlongTheSpan) {
    auto* b = ParallaxBatch::create(new g2d::Tile(nullptr, 0, 0, 4, 4), span(0, 0, 2000, 1000), camera(0, 0));
    ParallaxLayer* l = b->createLayer(0);
    l->hfill(tilesOf({100}), 50, 0, 40);
    ASSERT_NE(l->first, nullptr);
    EXPECT_EQ(l->first, l->last) << "a span shorter than the tile: one tile";
    EXPECT_DOUBLE_EQ(l->first->px, 0);

    ParallaxLayer* r = b->createLayer(1);
    r->hfillRand(tilesOf({30}), 0, 500, 100, 10, 20);
    std::vector<double> xs;
    for (g2d::BatchElement* e = r->first; e; e = e->next) xs.push_back(static_cast<ParallaxElement*>(e)->px);
    ASSERT_GE(xs.size(), 2u);
    EXPECT_DOUBLE_EQ(xs.front(), 500);
    for (size_t i = 1; i < xs.size(); i++) EXPECT_LT(xs[i], xs[i - 1]);
    EXPECT_GT(xs.back(), 100) << "stops once the position reaches 100";
    EXPECT_LE(xs.back() - 50, 100);

    ParallaxLayer* even = b->createLayer(2);
    even->hfill(tilesOf({50, 50}), 0, 0, 1000, 0.5, [](rt::Int n) { return 0; });
    std::vector<double> ex;
    for (g2d::BatchElement* e = even->first; e; e = e->next) ex.push_back(static_cast<ParallaxElement*>(e)->px);
    ASSERT_EQ(ex.size(), 10u) << "half of the length covered by tiles";
    EXPECT_DOUBLE_EQ(ex[1] - ex[0], 100) << "the rest spread as even gaps";
}

}  // namespace
