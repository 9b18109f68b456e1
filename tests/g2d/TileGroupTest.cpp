#include "g2d/TileGroup.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g2d/_TileGroup/TileLayerContent.h"
#include "g2d/col/Bounds.h"
#include "g3d/Buffer.h"
#include "g3d/Vector.h"
#include "g2d/SceneShot.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/impl/ManagedBuffer.h"
#include "g3d/mat/Texture.h"

using g2d::_TileGroup::TileLayerContent;
using gltest::at;
using gltest::expectNear;

namespace {

// The floats of vertex i of a content.
std::vector<float> vertexOf(TileLayerContent* c, int i) {
    std::vector<float> v;
    for (int k = 0; k < 8; k++) v.push_back((*c->tmp)[i * 8 + k]);
    return v;
}

// A 64 x 64 scene drawn into a 64 x 64 target; scene units are target pixels.
class g2d_TileGroup : public gltest::SceneShot {
protected:
    // Five 4 x 4 white quads in a row, at x = 0, 10, 20, 30, 40 (y = 0).
    g2d::TileGroup* row() {
        auto* white = g2d::Tile::fromColor(0xFFFFFF, 4, 4);
        auto* g = g2d::TileGroup::create(white, scene);
        for (int i = 0; i < 5; i++) g->content->add(i * 10, 0, white, 1, 1, 1, 1);
        return g;
    }
    // Which of the row's quads show, as a string of 0 and 1.
    static std::string shown(gcore::Pixels* p) {
        std::string s;
        for (int i = 0; i < 5; i++) s += at(p, i * 10 + 1, 1).a > 0 ? '1' : '0';
        return s;
    }
};

// Draws a tile group with its own transform and colour, as a text does.
class Carrier : public g2d::Drawable {
public:
    void draw(g2d::RenderContext* ctx) override { group->drawWith(ctx, this); }
    g2d::TileGroup* group = nullptr;
};

}  // namespace

TEST(g2d_TileLayerContent, AddWritesTheQuadShiftedByTheTileOffset) {
    auto* tex = new g3d::mat::Texture(100, 80, {g3d::mat::TextureFlags::NoAlloc});
    auto* t = new g2d::Tile(tex, 10, 20, 10, 8, 2, 3);
    auto* c = new TileLayerContent();
    EXPECT_TRUE(c->isEmpty());
    c->add(100, 50, t, 0.1, 0.2, 0.3, 0.4);
    ASSERT_EQ(c->tmp->length(), 32);
    EXPECT_EQ(c->triCount(), 2);
    // Top-left, top-right, bottom-left, bottom-right; colour in red, green, blue, alpha order.
    EXPECT_EQ(vertexOf(c, 0), (std::vector<float>{102, 53, 0.1f, 0.25f, 0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(vertexOf(c, 1), (std::vector<float>{112, 53, 0.2f, 0.25f, 0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(vertexOf(c, 2), (std::vector<float>{102, 61, 0.1f, 0.35f, 0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(vertexOf(c, 3), (std::vector<float>{112, 61, 0.2f, 0.35f, 0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ((std::vector<double>{c->xMin, c->yMin, c->xMax, c->yMax}), (std::vector<double>{102, 53, 112, 61}));
    c->clear();
    EXPECT_TRUE(c->isEmpty());
    EXPECT_GT(c->xMin, c->xMax);
}

TEST(g2d_TileLayerContent, AddTransformScalesTurnsThenMoves) {
    auto* t = new g2d::Tile(nullptr, 0, 0, 10, 8);
    struct Case {
        rt::Int x, y;
        rt::Float sx, sy, r;
        float want[8];  // x, y of the four corners
    };
    for (const Case& k : {
             Case{0, 0, 1, 1, M_PI / 2, {0, 0, 0, 10, -8, 0, -8, 10}},
             Case{5, 7, 2, 0.5, 0, {5, 7, 25, 7, 5, 11, 25, 11}},
             Case{10, 0, 1, 1, M_PI, {10, 0, 0, 0, 10, -8, 0, -8}},
         }) {
        auto* c = new TileLayerContent();
        auto* colour = new g3d::Vector(0.25, 0.5, 0.75, 1);
        c->addTransform(k.x, k.y, k.sx, k.sy, k.r, colour, t);
        for (int i = 0; i < 4; i++) {
            std::vector<float> v = vertexOf(c, i);
            EXPECT_NEAR(v[0], k.want[i * 2], 1e-5) << "corner " << i << " r " << k.r;
            EXPECT_NEAR(v[1], k.want[i * 2 + 1], 1e-5) << "corner " << i << " r " << k.r;
            EXPECT_EQ((std::vector<float>{v[4], v[5], v[6], v[7]}), (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));
        }
        rt::Float minX = 1e9, maxX = -1e9;
        for (int i = 0; i < 4; i++) {
            minX = std::fmin(minX, k.want[i * 2]);
            maxX = std::fmax(maxX, k.want[i * 2]);
        }
        EXPECT_NEAR(c->xMin, minX, 1e-5);
        EXPECT_NEAR(c->xMax, maxX, 1e-5);
    }
}

TEST(g2d_TileGroupBounds, EmptyGroupAddsNothingAndQuadsAddTheirBox) {
    auto* tex = new g3d::mat::Texture(16, 16, {g3d::mat::TextureFlags::NoAlloc});
    auto* root = new g2d::Object();
    auto* g = g2d::TileGroup::create(new g2d::Tile(tex, 0, 0, 10, 8, 2, 3), root);
    g->setPosition(5, 5);
    auto* b = g->getBounds(g);
    EXPECT_EQ(b->xMin, b->xMax);  // nothing to show: a point at the origin
    g->content->add(100, 50, g->tile, 1, 1, 1, 1);
    b = g->getBounds(root);
    EXPECT_EQ((std::vector<double>{b->xMin, b->yMin, b->xMax, b->yMax}), (std::vector<double>{107, 58, 117, 66}));
    g->setDefaultColor(0x336699, 0.5);
    EXPECT_NEAR(g->curColor->x, 0x33 / 255.0, 1e-12);
    EXPECT_NEAR(g->curColor->y, 0x66 / 255.0, 1e-12);
    EXPECT_NEAR(g->curColor->z, 0x99 / 255.0, 1e-12);
    EXPECT_EQ(g->curColor->w, 0.5);
}

TEST_F(g2d_TileGroup, EveryQuadInOneDrawWithItsColour) {
    auto* white = g2d::Tile::fromColor(0xFFFFFF, 4, 4);
    auto* g = g2d::TileGroup::create(white, scene);
    g->setPosition(8, 8);
    g->content->add(0, 0, white, 1, 0, 0, 1);
    g->content->add(10, 0, white, 0, 0.5, 1, 1);
    g->content->addTransform(30, 10, 2, 2, 0, new g3d::Vector(0, 1, 0, 0.5), white);
    gcore::Pixels* p = shot();
    EXPECT_EQ(engine->drawCalls, 1);
    EXPECT_EQ(engine->drawTriangles, 6);
    expectNear(at(p, 9, 9), {255, 0, 0, 255}, "red quad, moved with the group");
    expectNear(at(p, 11, 11), {255, 0, 0, 255}, "red quad's last pixel");
    expectNear(at(p, 12, 12), {0, 0, 0, 0}, "past the red quad");
    expectNear(at(p, 19, 9), {0, 128, 255, 255}, "blue-green quad");
    expectNear(at(p, 45, 25), {0, 128, 0, 128}, "scaled half-transparent green quad");
    expectNear(at(p, 47, 17), {0, 0, 0, 0}, "past the scaled quad");
    // The group's own colour multiplies the quads'.
    g->color->set(1, 1, 1, 0.5);
    p = shot();
    expectNear(at(p, 9, 9), {128, 0, 0, 128}, "red quad at half alpha");
}

TEST_F(g2d_TileGroup, EmptyGroupDrawsNothing) {
    g2d::TileGroup::create(g2d::Tile::fromColor(0xFFFFFF, 4, 4), scene);
    gcore::Pixels* p = shot();
    EXPECT_EQ(engine->drawCalls, 0);
    expectNear(at(p, 1, 1), {0, 0, 0, 0}, "nothing drawn");
}

TEST_F(g2d_TileGroup, RangesPickTheQuadsDrawn) {
    auto* g = row();
    struct Case {
        rt::Int min, max;
        const char* shown;
        rt::Int triangles;
    };
    for (Case c : {
             Case{-1, -1, "11111", 10},
             Case{1, 3, "01100", 4},   // rangeMax is where drawing stops
             Case{1, 9, "01111", 8},   // past the last quad: to the last
             Case{-1, 2, "11000", 4},
             Case{4, -1, "00001", 2},
             Case{5, -1, "00000", 0},  // starts past the last quad
             Case{3, 2, "00000", 0},   // ends before it starts
             Case{2, 2, "00000", 0},
             Case{0, 0, "11111", 10},  // 0 is not an end: to the last
         }) {
        g->rangeMin = c.min;
        g->rangeMax = c.max;
        gcore::Pixels* p = shot();
        EXPECT_EQ(shown(p), c.shown) << c.min << ".." << c.max;
        EXPECT_EQ(engine->drawTriangles, c.triangles) << c.min << ".." << c.max;
    }
}

TEST_F(g2d_TileGroup, QuadsReachTheGpuOnlyWhenNoLiveCopyExists) {
    auto* g = row();
    shot();
    g3d::Buffer* uploaded = g->content->buffer;
    ASSERT_NE(uploaded, nullptr);
    EXPECT_EQ(g->content->triCount(), 10);
    // Added after the upload: counted by neither triCount nor the picture.
    auto* white = g->tile;
    g->content->add(0, 20, white, 1, 1, 1, 1);
    gcore::Pixels* p = shot();
    EXPECT_EQ(g->content->buffer, uploaded);
    EXPECT_EQ(g->content->triCount(), 10);
    expectNear(at(p, 1, 21), {0, 0, 0, 0}, "quad added after the upload");
    // Leaving the scene releases the GPU copy and keeps the quads; back in, all six are drawn.
    g->remove();
    EXPECT_EQ(g->content->buffer, nullptr);
    EXPECT_EQ(g->content->triCount(), 12);
    scene->addChild(g);
    p = shot();
    expectNear(at(p, 1, 21), {255, 255, 255, 255}, "quad uploaded after coming back");
    EXPECT_EQ(shown(p), "11111");
    // The renderer dropping the memory has the same effect.
    g->content->add(20, 20, white, 1, 1, 1, 1);
    g->content->buffer->buffer->dispose();
    ASSERT_TRUE(g->content->buffer->isDisposed());
    p = shot();
    EXPECT_FALSE(g->content->buffer->isDisposed());
    expectNear(at(p, 21, 21), {255, 255, 255, 255}, "quad uploaded after the memory was lost");
    // Cleared: nothing left to draw, and the next quads are uploaded at once.
    g->clear();
    EXPECT_EQ(g->content->buffer, nullptr);
    p = shot();
    EXPECT_EQ(engine->drawCalls, 0);
    g->content->add(40, 40, white, 1, 1, 1, 1);
    p = shot();
    expectNear(at(p, 41, 41), {255, 255, 255, 255}, "quad added after a clear");
    expectNear(at(p, 1, 1), {0, 0, 0, 0}, "cleared quads");
}

TEST_F(g2d_TileGroup, AnotherDrawableLendsItsTransformColourAndRange) {
    auto* white = g2d::Tile::fromColor(0xFFFFFF, 4, 4);
    auto* g = new g2d::TileGroup(white);  // not in the scene: drawn only through the carrier
    g->content->add(0, 0, white, 1, 1, 1, 1);
    g->content->add(10, 0, white, 1, 1, 1, 1);
    g->rangeMin = 1;
    auto* carrier = new Carrier();
    carrier->group = g;
    carrier->color->set(0, 0, 1, 1);
    scene->addChild(carrier);
    carrier->setPosition(20, 30);
    gcore::Pixels* p = shot();
    expectNear(at(p, 31, 31), {0, 0, 255, 255}, "second quad at the carrier's place and colour");
    expectNear(at(p, 21, 31), {0, 0, 0, 0}, "first quad, outside the range");
}
