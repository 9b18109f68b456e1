#include "g2d/Tile.h"

#include <gtest/gtest.h>

#include "g3d/RecordingDriver.h"
#include "g3d/mat/Texture.h"

using g2d::Tile;
using g3d::mat::Texture;
using g3d::mat::TextureFlags;

namespace {

// A texture that never reaches the GPU: enough for the arithmetic of tiles.
Texture* texture(rt::Int w, rt::Int h) { return new Texture(w, h, {TextureFlags::NoAlloc}); }

void expectUV(const Tile* t, double u, double v, double u2, double v2) {
    EXPECT_DOUBLE_EQ(t->u, u);
    EXPECT_DOUBLE_EQ(t->v, v);
    EXPECT_DOUBLE_EQ(t->u2, u2);
    EXPECT_DOUBLE_EQ(t->v2, v2);
}

}  // namespace

TEST(g2d_Tile, CoordinatesFollowTheRectangleInTheTexture) {
    Texture* tex = texture(64, 32);
    Tile* whole = Tile::fromTexture(tex);
    EXPECT_EQ(whole->innerTex, tex);
    EXPECT_EQ(whole->width, 64);
    EXPECT_EQ(whole->height, 32);
    expectUV(whole, 0, 0, 1, 1);

    // A sub-tile is placed from the parent's corner and takes none of its offsets.
    Tile* frame = new Tile(tex, 16, 8, 32, 16, 5, 6);
    Tile* s = frame->sub(4, 2, 8, 4);
    EXPECT_EQ(s->x, 20);
    EXPECT_EQ(s->y, 10);
    EXPECT_EQ(s->dx, 0);
    EXPECT_EQ(s->dy, 0);
    expectUV(s, 20 / 64.0, 10 / 32.0, 28 / 64.0, 14 / 32.0);
    EXPECT_EQ(frame->sub(0, 0, 1, 1, -3, 7)->dx, -3);

    s->setPosition(0, 16);
    expectUV(s, 0, 0.5, 8 / 64.0, 20 / 32.0);
    s->setSize(16, 16);
    expectUV(s, 0, 0.5, 0.25, 1);

    // Scaling stretches the same texels; switching textures keeps the rectangle.
    s->scaleToSize(100, 3);
    EXPECT_EQ(s->width, 100);
    expectUV(s, 0, 0.5, 0.25, 1);
    Tile* other = frame->clone();
    other->setTexture(texture(128, 64));
    expectUV(other, 16 / 128.0, 8 / 64.0, 48 / 128.0, 24 / 64.0);
}

TEST(g2d_Tile, ATileWithoutTextureKeepsItsCoordinates) {
    Tile* t = new Tile(nullptr, 3, 4, 10, 10);
    t->setSize(20, 30);
    t->setPosition(1, 1);
    EXPECT_EQ(t->width, 20);
    EXPECT_EQ(t->height, 30);
    EXPECT_EQ(t->x, 1);
    expectUV(t, 0, 0, 0, 0);
    EXPECT_TRUE(t->isDisposed());
    Tile* s = t->sub(1, 1, 2, 2);
    EXPECT_EQ(s->innerTex, nullptr);
    EXPECT_EQ(s->x, 2);
}

TEST(g2d_Tile, CentringAndMirroring) {
    struct Case {
        rt::Int w, h, dx, dy;
    };
    for (Case c : {Case{5, 4, -2, -2}, Case{4, 4, -2, -2}, Case{1, 7, 0, -3}, Case{0, 0, 0, 0}}) {
        Tile* t = new Tile(texture(16, 16), 2, 2, c.w, c.h, 9, 9);
        Tile* centred = t->center();
        EXPECT_EQ(centred->dx, c.dx) << c.w << "x" << c.h;
        EXPECT_EQ(centred->dy, c.dy) << c.w << "x" << c.h;
        EXPECT_EQ(centred->x, 2);
        EXPECT_NE(centred, t);
        EXPECT_EQ(t->dx, 9);  // the receiver is unchanged
    }

    Tile* t = new Tile(texture(40, 40), 10, 0, 20, 10);
    Tile* before = t->clone();
    t->flipX();
    EXPECT_EQ(t->dx, -20);
    expectUV(t, 0.75, 0, 0.25, 0.25);
    // A clone copies the coordinates: a mirrored tile stays mirrored.
    expectUV(t->clone(), 0.75, 0, 0.25, 0.25);
    t->flipX();
    EXPECT_EQ(t->dx, before->dx);
    expectUV(t, before->u, before->v, before->u2, before->v2);
    t->flipY();
    EXPECT_EQ(t->dy, -10);
    expectUV(t, 0.25, 0.25, 0.75, 0);
}

TEST(g2d_Tile, SolidColourTilesStretchOneTexel) {
    g3d::test::EngineFixture f;
    Tile* red = Tile::fromColor(0xFF0000, 10, 4);
    EXPECT_EQ(red->width, 10);
    EXPECT_EQ(red->height, 4);
    expectUV(red, 0, 0, 1, 1);
    EXPECT_EQ(red->innerTex->width, 1);
    // One texture per colour and alpha, shared by every tile of it.
    EXPECT_EQ(Tile::fromColor(0xFF0000)->innerTex, red->innerTex);
    EXPECT_NE(Tile::fromColor(0xFF0000, 1, 1, 0.5)->innerTex, red->innerTex);
    EXPECT_EQ(Tile::fromColor(0xFF0000)->width, 1);
}

TEST(g2d_Tile, DisposingFreesTheSharedTexture) {
    g3d::test::EngineFixture f;
    Texture* tex = new Texture(8, 8);
    Tile* a = Tile::fromTexture(tex);
    Tile* b = a->sub(0, 0, 4, 4);
    EXPECT_FALSE(b->isDisposed());
    a->dispose();
    EXPECT_EQ(a->innerTex, nullptr);
    EXPECT_TRUE(a->isDisposed());
    EXPECT_TRUE(b->isDisposed());  // same texture, now without GPU memory or a way back
    expectUV(b, 0, 0, 0.5, 0.5);

    // A texture that can be re-created is not disposed for its other tiles.
    Texture* kept = new Texture(8, 8);
    kept->realloc = [] {};
    Tile* c = Tile::fromTexture(kept);
    Tile::fromTexture(kept)->dispose();
    EXPECT_FALSE(c->isDisposed());
}
