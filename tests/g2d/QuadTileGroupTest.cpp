#include "g2d/QuadTileGroup.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g2d/_QuadTileGroup/QuadTileLayerContent.h"
#include "g2d/col/Bounds.h"
#include "g3d/Buffer.h"
#include "g3d/Vector.h"
#include "g2d/SceneShot.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/impl/ManagedBuffer.h"
#include "g3d/mat/Texture.h"

using g2d::_QuadTileGroup::QuadTileLayerContent;
using gltest::at;
using gltest::expectNear;

namespace {

std::vector<double> recordOf(QuadTileLayerContent* c, int q) {
    std::vector<double> v;
    for (int k = 0; k < 16; k++) v.push_back((*c->quads)[q * 16 + k]);
    return v;
}

class g2d_QuadTileGroup : public gltest::SceneShot {
protected:
    void SetUp() override {
        SceneShot::SetUp();
        white = g2d::Tile::fromColor(0xFFFFFF, 4, 4);
    }
    g2d::Tile* white = nullptr;
};

}  // namespace

TEST(g2d_QuadTileLayerContent, RecordsCornersTextureRectangleAndColour) {
    auto* tex = new g3d::mat::Texture(100, 80, {g3d::mat::TextureFlags::NoAlloc});
    auto* t = new g2d::Tile(tex, 10, 20, 10, 8, 2, 3);
    auto* c = new QuadTileLayerContent();
    EXPECT_TRUE(c->isEmpty());
    EXPECT_EQ(c->triCount(), 0);
    c->add(100, 50, t, 0.1, 0.2, 0.3, 0.4);
    EXPECT_FALSE(c->isEmpty());
    EXPECT_EQ(c->triCount(), 2);
    EXPECT_EQ(recordOf(c, 0), (std::vector<double>{102, 53, 112, 53, 102, 61, 112, 61, 0.1, 0.25, 0.2, 0.35, 0.1,
                                                    0.2, 0.3, 0.4}));
    EXPECT_EQ((std::vector<double>{c->xMin, c->yMin, c->xMax, c->yMax}), (std::vector<double>{102, 53, 112, 61}));
    // A quarter turn around the group's origin.
    auto* square = new g2d::Tile(nullptr, 0, 0, 10, 8);
    c->clear();
    c->addTransform(0, 0, 1, 1, M_PI / 2, new g3d::Vector(1, 0.5, 0.25, 1), square);
    std::vector<double> r = recordOf(c, 0);
    double want[8] = {0, 0, 0, 10, -8, 0, -8, 10};
    for (int i = 0; i < 8; i++) EXPECT_NEAR(r[i], want[i], 1e-9) << i;
    EXPECT_EQ((std::vector<double>{r[12], r[13], r[14], r[15]}), (std::vector<double>{1, 0.5, 0.25, 1}));
    EXPECT_NEAR(c->xMin, -8, 1e-9);
    EXPECT_NEAR(c->yMax, 10, 1e-9);
    // A partial record is not a quad.
    c->clear();
    for (int i = 0; i < 15; i++) c->quads->push(0);
    EXPECT_TRUE(c->isEmpty());
    EXPECT_EQ(c->triCount(), 0);
}

TEST_F(g2d_QuadTileGroup, ManyQuadsSplitIntoBatchesOfAtMost16383) {
    auto* g = g2d::QuadTileGroup::create(white, scene);
    // 16383 quads off the picture fill the first batch; the 16384th, on it, starts the second.
    for (int i = 0; i < 16383; i++) g->content->add(100, 100, white, 1, 1, 1, 1);
    g->content->add(10, 10, white, 0, 1, 0, 1);
    gcore::Pixels* p = shot();
    ASSERT_NE(g->content->buffers, nullptr);
    ASSERT_EQ(g->content->buffers->length(), 2);
    EXPECT_EQ(g->content->buffers->get(0)->totalVertices(), 65532);
    EXPECT_EQ(g->content->buffers->get(1)->totalVertices(), 4);
    EXPECT_EQ(engine->drawCalls, 2);
    EXPECT_EQ(engine->drawTriangles, 2 * 16384);
    EXPECT_EQ(g->content->triCount(), 2 * 16384);
    expectNear(at(p, 11, 11), {0, 255, 0, 255}, "the quad of the second batch");
    // Exactly one full batch: one buffer.
    g->clear();
    for (int i = 0; i < 16383; i++) g->content->add(i % 60, 0, white, 1, 1, 1, 1);
    g->invalidate();
    shot();
    EXPECT_EQ(g->content->buffers->length(), 1);
}

TEST_F(g2d_QuadTileGroup, FreeCornersAndColoursReachThePicture) {
    auto* g = g2d::QuadTileGroup::create(white, scene);
    g->setPosition(20, 20);
    g->content->add(0, 0, white, 1, 0.5, 0.25, 1);
    // A 4 x 4 tile scaled to 8 x 2 then turned a quarter: 2 wide, 8 tall, left of x = 30.
    g->content->addTransform(10, 0, 2, 0.5, M_PI / 2, new g3d::Vector(0, 0, 1, 0.5), white);
    gcore::Pixels* p = shot();
    EXPECT_EQ(engine->drawCalls, 1);
    expectNear(at(p, 21, 21), {255, 128, 64, 255}, "red, green, blue, alpha in order");
    expectNear(at(p, 29, 26), {0, 0, 128, 128}, "turned quad");
    expectNear(at(p, 27, 26), {0, 0, 0, 0}, "left of the turned quad");
    expectNear(at(p, 29, 29), {0, 0, 0, 0}, "below the turned quad");
    auto* b = g->getBounds();
    EXPECT_EQ((std::vector<double>{b->xMin, b->yMin, b->xMax, b->yMax}), (std::vector<double>{20, 20, 30, 28}));
}

TEST_F(g2d_QuadTileGroup, QuadsAddedLaterShowAfterInvalidateEvenIfTheFirstUploadWasEmpty) {
    auto* g = g2d::QuadTileGroup::create(white, scene);
    gcore::Pixels* p = shot();  // nothing to upload yet
    EXPECT_EQ(engine->drawCalls, 0);
    g->content->add(0, 0, white, 1, 1, 1, 1);
    g->invalidate();
    p = shot();
    expectNear(at(p, 1, 1), {255, 255, 255, 255}, "quad added to a group first synced empty");
    // Added after an upload: not drawn until invalidated.
    g->content->add(10, 0, white, 1, 1, 1, 1);
    p = shot();
    expectNear(at(p, 11, 1), {0, 0, 0, 0}, "quad added after the upload");
    g->invalidate();
    p = shot();
    expectNear(at(p, 11, 1), {255, 255, 255, 255}, "quad after invalidate");
    // Lost memory and a trip out of the scene both bring a new upload.
    g->content->buffers->get(0)->buffer->dispose();
    p = shot();
    EXPECT_FALSE(g->content->needsUpload());
    expectNear(at(p, 1, 1), {255, 255, 255, 255}, "after the memory was lost");
    g->remove();
    EXPECT_TRUE(g->content->needsUpload());
    EXPECT_EQ(g->content->triCount(), 4);  // the quads stay
    scene->addChild(g);
    p = shot();
    expectNear(at(p, 11, 1), {255, 255, 255, 255}, "after coming back");
    // Cleared: nothing drawn, bounds empty.
    g->clear();
    p = shot();
    EXPECT_EQ(engine->drawCalls, 0);
    auto* b = g->getBounds(g);
    EXPECT_EQ(b->xMin, b->xMax);
}
