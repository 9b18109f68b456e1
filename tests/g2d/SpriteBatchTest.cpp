#include "g2d/SpriteBatch.h"

#include <cmath>

#include <gtest/gtest.h>

#include "g2d/BatchElement.h"
#include "g2d/Bitmap.h"
#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g2d/col/Bounds.h"
#include "g3d/Buffer.h"
#include "g2d/SceneShot.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/mat/Texture.h"

using gltest::at;
using gltest::expectNear;

namespace {

// An element that lives a given number of updates, and may take its neighbour along.
class Mortal : public g2d::BatchElement {
public:
    Mortal(g2d::Tile* t, rt::Int life) : BatchElement(t), life(life) {}
    bool update(rt::Float et) override {
        updates++;
        if (victim) {
            victim->remove();
            victim = nullptr;
        }
        return --life > 0;
    }
    rt::Int life = 0;
    rt::Int updates = 0;
    BatchElement* victim = nullptr;
};

std::string order(g2d::SpriteBatch* b) {
    std::string s;
    for (g2d::BatchElement* e = b->first; e; e = e->next) s += std::to_string(static_cast<int>(e->x));
    return s;
}

g2d::BatchElement* at(g2d::SpriteBatch* b, g2d::Tile* t, rt::Float x, bool before = false) {
    auto* e = new g2d::BatchElement(t);
    e->x = x;
    return b->add(e, before);
}

class g2d_SpriteBatch : public gltest::SceneShot {
protected:
};

}  // namespace

TEST(g2d_SpriteBatchList, LinkingAndUnlinking) {
    auto* t = new g2d::Tile(nullptr, 0, 0, 2, 2);
    auto* b = new g2d::SpriteBatch(t);
    auto* e1 = at(b, t, 1);
    auto* e2 = at(b, t, 2);
    at(b, t, 0, true);
    auto* e3 = at(b, t, 3);
    EXPECT_EQ(order(b), "0123");
    e2->remove();
    EXPECT_EQ(order(b), "013");
    EXPECT_EQ(e2->batch, nullptr);
    EXPECT_EQ(e2->next, e3);  // left as it was, so a walk goes on
    e3->remove();
    EXPECT_EQ(b->last, e1);
    b->first->remove();
    EXPECT_EQ(b->first, e1);
    e1->remove();
    EXPECT_EQ(b->first, nullptr);
    EXPECT_EQ(b->last, nullptr);
    e2->remove();  // in no batch: nothing
    b->add(e2);
    EXPECT_EQ(order(b), "2");
    EXPECT_EQ(b->alloc(t)->batch, b);
}

TEST(g2d_SpriteBatchList, BoundsWithAndWithoutRotationScale) {
    auto* tex = new g3d::mat::Texture(16, 16, {g3d::mat::TextureFlags::NoAlloc});
    auto* t = new g2d::Tile(tex, 0, 0, 4, 2, -2, -1);
    auto* b = new g2d::SpriteBatch(t);
    auto* e = at(b, t, 10);
    e->y = 20;
    e->scaleX = 3;
    e->rotation = 1;  // ignored without hasRotationScale
    e->a = 0.5;
    // Without rotation and scale: the tile's rectangle at the element's position.
    auto* bounds = new g2d::col::Bounds();
    b->getBoundsRec(b, bounds, false);
    EXPECT_EQ(bounds->xMin, 8);
    EXPECT_EQ(bounds->xMax, 12);
    EXPECT_EQ(bounds->yMin, 19);
    EXPECT_EQ(bounds->yMax, 21);
    b->hasRotationScale = true;
    e->rotation = M_PI / 2;
    bounds->empty();
    b->getBoundsRec(b, bounds, false);
    // Scaled corners (-6..6, -1..1) turned a quarter: x from -1 to 1, y from -6 to 6, around (10, 20).
    EXPECT_NEAR(bounds->xMin, 9, 1e-9);
    EXPECT_NEAR(bounds->xMax, 11, 1e-6);
    EXPECT_NEAR(bounds->yMin, 14, 1e-9);
    EXPECT_NEAR(bounds->yMax, 26, 1e-6);
}

TEST_F(g2d_SpriteBatch, OneDrawOfEveryVisibleElement) {
    auto* red = g2d::Tile::fromColor(0xFF0000, 4, 4);
    auto* b = g2d::SpriteBatch::create(red, scene);
    b->setPosition(10, 10);
    auto* e1 = b->alloc(red);
    auto* e2 = b->alloc(red);
    e2->x = 20;
    e2->g = 0;
    e2->r = 0.5;
    auto* hidden = b->alloc(red);
    hidden->x = 40;
    hidden->visible = false;
    gcore::Pixels* p = shot();
    EXPECT_EQ(engine->drawCalls, 1);  // counted from the frame's start
    EXPECT_EQ(b->bufferVertices, 8);
    expectNear(at(p, 11, 11), {255, 0, 0, 255}, "first element");
    expectNear(at(p, 31, 11), {128, 0, 0, 255}, "second, tinted");
    expectNear(at(p, 51, 11), {0, 0, 0, 0}, "hidden element");
    (void)e1;
    // All hidden: nothing written, the buffer kept, nothing drawn.
    g3d::Buffer* kept = b->buffer;
    for (g2d::BatchElement* e = b->first; e; e = e->next) e->visible = false;
    p = shot();
    EXPECT_EQ(b->bufferVertices, 0);
    EXPECT_EQ(b->buffer, kept);
    EXPECT_EQ(engine->drawCalls, 0);
    expectNear(at(p, 11, 11), {0, 0, 0, 0}, "nothing drawn");
    // More elements than the buffer holds: a larger one; fewer again: the larger is kept.
    for (int i = 0; i < 6; i++) b->alloc(red)->x = i * 5;
    shot();
    EXPECT_NE(b->buffer, kept);
    EXPECT_EQ(b->bufferVertices, 24);
    g3d::Buffer* grown = b->buffer;
    b->last->remove();
    shot();
    EXPECT_EQ(b->buffer, grown);
    EXPECT_EQ(b->bufferVertices, 20);
    // Leaving the scene releases the buffer.
    b->remove();
    EXPECT_EQ(b->buffer, nullptr);
}

TEST_F(g2d_SpriteBatch, UpdatesRemoveElementsWithoutStoppingTheWalk) {
    auto* t = g2d::Tile::fromColor(0xFFFFFF, 2, 2);
    auto* b = g2d::SpriteBatch::create(t, scene);
    b->hasUpdate = true;
    auto* a = new Mortal(t, 1);      // dies at its first update
    auto* c = new Mortal(t, 5);
    auto* d = new Mortal(t, 5);
    auto* e = new Mortal(t, 5);
    b->add(a);
    b->add(c);
    b->add(d);
    b->add(e);
    c->victim = d;  // c removes the next element from its own update
    shot();
    EXPECT_EQ(a->batch, nullptr);
    EXPECT_EQ(d->batch, nullptr);
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(c->updates, 1);
    EXPECT_EQ(e->updates, 1);
    EXPECT_EQ(b->first, c);
    EXPECT_EQ(c->next, e);
    EXPECT_EQ(b->bufferVertices, 8);
}
