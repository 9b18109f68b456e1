#include "g2d/Graphics.h"

#include <cmath>
#include <initializer_list>

#include <gtest/gtest.h>

#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g2d/_Graphics/GPoint.h"
#include "g2d/_Graphics/GraphicsContent.h"
#include "g2d/col/Bounds.h"
#include "g3d/Buffer.h"
#include "g3d/Indexes.h"
#include "g3d/impl/ManagedBuffer.h"
#include "g2d/SceneShot.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/mat/Texture.h"

using g2d::Graphics;
using g2d::_Graphics::GPoint;
using g2d::_Graphics::GraphicsContent;
using gltest::at;
using gltest::expectNear;

namespace {

struct P {
    double x, y;
};

// A 64 x 64 scene drawn into a 64 x 64 target; scene units are target pixels.
class g2d_Graphics : public gltest::SceneShot {
protected:
    // Vertex i of the open segment: x, y, u, v, r, g, b, a.
    static float vert(Graphics* g, rt::Int i, rt::Int field) { return (*g->content->tmp)[i * 8 + field]; }
    static rt::Int triangles(Graphics* g) { return g->content->index->length() / 3; }
    static void path(Graphics* g, std::initializer_list<P> pts) {
        for (P p : pts) g->addVertex(p.x, p.y, g->curR, g->curG, g->curB, g->curA);
    }
    // Every segment, closed or open: whole triangles, indices inside the segment, no more
    // vertices than one vertex buffer and 16-bit indices hold, finite positions. Returns the
    // triangles of all segments.
    static rt::Int checkSegments(Graphics* g) {
        GraphicsContent* c = g->content;
        rt::Int tris = 0;
        auto check = [&](rt::Array<float>* buf, rt::Array<std::uint16_t>* idx) {
            rt::Int n = buf->length() / 8;
            EXPECT_LE(n, GraphicsContent::MAX_VERTICES);
            EXPECT_EQ(idx->length() % 3, 0);
            for (std::uint16_t i : *idx) {
                EXPECT_LT(i, n);
                if (i >= n) return;
            }
            for (rt::Int i = 0; i < n; i++) {
                EXPECT_TRUE(std::isfinite((*buf)[i * 8]) && std::isfinite((*buf)[i * 8 + 1])) << i;
                if (!std::isfinite((*buf)[i * 8])) return;
            }
            tris += idx->length() / 3;
        };
        for (GraphicsContent::Segment* s : *c->buffers) check(s->buf, s->idx);
        check(c->tmp, c->index);
        return tris;
    }

};

}  // namespace

TEST_F(g2d_Graphics, FilledRectIsTwoTrianglesOverFiveVertices) {
    auto* g = Graphics::create(scene);
    g->setPosition(5, 7);
    g->beginFill(0x336699, 0.5);
    g->ma = 0.5;  // u = x / 2 + 1
    g->mx = 1;
    g->drawRect(0, 0, 10, 10);
    EXPECT_EQ(g->content->vertexCount(), 5);
    ASSERT_EQ(triangles(g), 2);
    rt::Int want[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; i++) EXPECT_EQ((*g->content->index)[i], want[i]);
    // Vertex 1 is (10, 0): u = 6, v = 0, the fill colour.
    float v1[8] = {10, 0, 6, 0, 0x33 / 255.f, 0x66 / 255.f, 0x99 / 255.f, 0.5f};
    for (int f = 0; f < 8; f++) EXPECT_FLOAT_EQ(vert(g, 1, f), v1[f]) << f;
    EXPECT_TRUE(g->tmpPoints->isEmpty());
    // Local bounds, and in scene space moved with the node.
    g2d::col::Bounds* b = g->getBounds(g);
    EXPECT_DOUBLE_EQ(b->xMin, 0);
    EXPECT_DOUBLE_EQ(b->yMin, 0);
    EXPECT_DOUBLE_EQ(b->xMax, 10);
    EXPECT_DOUBLE_EQ(b->yMax, 10);
    b = g->getBounds();
    EXPECT_DOUBLE_EQ(b->xMin, 5);
    EXPECT_DOUBLE_EQ(b->yMax, 17);
}

TEST_F(g2d_Graphics, CircleSegmentsFollowTheRadius) {
    struct Case {
        double radius;
        rt::Int segments;
        rt::Int points;  // fill vertices: segments + 1, the last closing the path
    };
    for (Case c : {Case{10, 0, 17}, Case{-10, 0, 17}, Case{1, 0, 4}, Case{0, 0, 4}, Case{20, 0, 33},
                   Case{10, 5, 6}, Case{10, 2, 4}}) {
        auto* g = new Graphics();
        g->beginFill(0xFFFFFF);
        g->drawCircle(3, 4, c.radius, c.segments);
        EXPECT_EQ(g->content->vertexCount(), c.points) << c.radius << " " << c.segments;
        // A fan over the ring without its repeated last point.
        EXPECT_EQ(triangles(g), c.points - 3) << c.radius << " " << c.segments;
        // The last point repeats the first.
        EXPECT_NEAR(vert(g, c.points - 1, 0), vert(g, 0, 0), 1e-4);
        EXPECT_NEAR(vert(g, c.points - 1, 1), vert(g, 0, 1), 1e-4);
        EXPECT_NEAR(vert(g, 0, 0), 3 + c.radius, 1e-4);
    }
}

TEST_F(g2d_Graphics, ConvexityDecidesBetweenFanAndEarClipping) {
    auto* g = new Graphics();
    auto ring = [](std::initializer_list<P> pts) {
        auto* a = new rt::Array<GPoint*>();
        for (P p : pts) a->push(new GPoint(p.x, p.y, 0, 0, 0, 0));
        return a;
    };
    struct Case {
        const char* what;
        rt::Array<GPoint*>* pts;
        bool convex;
    };
    for (Case c : {Case{"empty", ring({}), true},
                   Case{"square", ring({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), true},
                   Case{"square the other way", ring({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), true},
                   Case{"L", ring({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}), false},
                   // A zero turn counts as negative: in a ring turning the positive way it breaks
                   // convexity, in one turning the other way it does not.
                   Case{"collinear, positive turns", ring({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}), false},
                   Case{"collinear, negative turns", ring({{0, 0}, {0, 10}, {10, 10}, {10, 5}, {10, 0}}), true}})
        EXPECT_EQ(g->isConvex(c.pts), c.convex) << c.what;
}

TEST_F(g2d_Graphics, ConcaveFillIsEarClippedInsideTheShape) {
    // An L whose fan from the first point would cover the notch [10, 20] x [10, 20].
    auto* g = Graphics::create(scene);
    g->beginFill(0xFF0000);
    path(g, {{20, 10}, {10, 10}, {10, 20}, {0, 20}, {0, 0}, {20, 0}, {20, 10}});
    g->endFill();
    ASSERT_EQ(triangles(g), 4);
    double area = 0;
    for (rt::Int t = 0; t < 4; t++) {
        double x[3], y[3];
        for (int k = 0; k < 3; k++) {
            rt::Int i = (*g->content->index)[t * 3 + k];
            EXPECT_LT(i, 6) << "the repeated last point is left out";
            x[k] = vert(g, i, 0);
            y[k] = vert(g, i, 1);
        }
        area += std::fabs((x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0])) / 2;
        double cx = (x[0] + x[1] + x[2]) / 3, cy = (y[0] + y[1] + y[2]) / 3;
        EXPECT_FALSE(cx > 10 && cy > 10) << "triangle " << t << " in the notch";
    }
    EXPECT_NEAR(area, 300, 1e-6);
    gcore::Pixels* p = shot();
    expectNear(at(p, 5, 5), {255, 0, 0, 255}, "corner");
    expectNear(at(p, 5, 15), {255, 0, 0, 255}, "lower arm");
    expectNear(at(p, 15, 5), {255, 0, 0, 255}, "right arm");
    expectNear(at(p, 15, 15), {0, 0, 0, 0}, "notch");
}

TEST_F(g2d_Graphics, OpenOutlineEndsSquareWithNothingPastTheLastPoint) {
    auto* g = new Graphics();
    g->lineStyle(2, 0x00FF00, 0.75);
    path(g, {{0, 0}, {10, 0}, {20, 0}});
    g->flush();
    ASSERT_EQ(g->content->vertexCount(), 6);
    P want[6] = {{0, 1}, {0, -1}, {10, 1}, {10, -1}, {20, 1}, {20, -1}};
    for (int i = 0; i < 6; i++) {
        EXPECT_NEAR(vert(g, i, 0), want[i].x, 1e-5) << i;
        EXPECT_NEAR(vert(g, i, 1), want[i].y, 1e-5) << i;
        float rest[6] = {0, 0, 0, 1, 0, 0.75f};
        for (int f = 0; f < 6; f++) EXPECT_FLOAT_EQ(vert(g, i, 2 + f), rest[f]) << i << " " << f;
    }
    ASSERT_EQ(triangles(g), 4);
    rt::Int tri[12] = {0, 1, 2, 1, 2, 3, 2, 3, 4, 3, 4, 5};
    for (int i = 0; i < 12; i++) EXPECT_EQ((*g->content->index)[i], tri[i]) << i;
    EXPECT_EQ(g->pindex, 6);
}

TEST_F(g2d_Graphics, ClosedSquareOutlineHasMiterCornersAndJoinsBackToItsStart) {
    auto* g = new Graphics();
    g->lineStyle(2, 0xFFFFFF);
    g->drawRect(0, 0, 10, 10);
    // No fill: only the outline's two vertices per corner, the repeated point dropped.
    ASSERT_EQ(g->content->vertexCount(), 8);
    P want[8] = {{1, 1}, {-1, -1}, {9, 1}, {11, -1}, {9, 9}, {11, 11}, {1, 9}, {-1, 11}};
    for (int i = 0; i < 8; i++) {
        EXPECT_NEAR(vert(g, i, 0), want[i].x, 1e-5) << i;
        EXPECT_NEAR(vert(g, i, 1), want[i].y, 1e-5) << i;
    }
    ASSERT_EQ(triangles(g), 8);
    rt::Int lastQuad[6] = {6, 7, 0, 7, 0, 1};
    for (int i = 0; i < 6; i++) EXPECT_EQ((*g->content->index)[18 + i], lastQuad[i]);
}

TEST_F(g2d_Graphics, SharpCornersAreBevelled) {
    // A V with its tip at (20, 0) and arms opening by `angle` degrees: the miter factor is
    // sin(angle / 2), bevelled at 0.25 or below (about 29 degrees).
    struct Case {
        double angle;
        rt::Int vertices;
        rt::Int triangles;
    };
    for (Case c : {Case{20, 7, 5}, Case{28, 7, 5}, Case{30, 6, 4}, Case{90, 6, 4}}) {
        auto* g = new Graphics();
        g->lineStyle(2, 0xFFFFFF);
        double h = std::tan(c.angle / 2 * M_PI / 180) * 20;
        path(g, {{0, -h}, {20, 0}, {0, h}});
        g->flush();
        EXPECT_EQ(g->content->vertexCount(), c.vertices) << c.angle;
        EXPECT_EQ(triangles(g), c.triangles) << c.angle;
        EXPECT_EQ(checkSegments(g), c.triangles);
        // Every outline vertex of the tip stays within reach of it: a miter would reach
        // 1 / sin(angle / 2) pixels past it, a bevel no further than the factor's floor allows.
        for (rt::Int i = 2; i < 2 + c.vertices - 4; i++) {
            double dx = vert(g, i, 0) - 20, dy = vert(g, i, 1);
            EXPECT_LE(std::sqrt(dx * dx + dy * dy), 1 / std::fmax(std::sin(c.angle / 2 * M_PI / 180), 0.1) + 1e-6);
        }
    }
    // Raising the threshold bevels a right angle too.
    auto* g = new Graphics();
    g->bevel = 0.8;
    g->lineStyle(2, 0xFFFFFF);
    path(g, {{0, 0}, {10, 0}, {10, 10}});
    g->flush();
    EXPECT_EQ(g->content->vertexCount(), 7);
}

TEST_F(g2d_Graphics, DegenerateOutlinesStayFinite) {
    // Repeated points have no direction; a path turning straight back has opposite normals.
    struct Case {
        const char* what;
        std::initializer_list<P> pts;
        rt::Int vertices;
    };
    for (Case c : {Case{"one point", {{5, 5}}, 0}, Case{"one point twice", {{5, 5}, {5, 5}}, 0},
                   Case{"repeated middle point", {{0, 0}, {10, 0}, {10, 0}, {20, 5}}, 6},
                   Case{"straight back", {{0, 0}, {10, 0}, {0, 0}}, 6},
                   Case{"out and back, open", {{0, 0}, {10, 0}, {5, 0}}, 7}}) {
        auto* g = new Graphics();
        g->lineStyle(2, 0xFFFFFF);
        path(g, c.pts);
        g->flush();
        EXPECT_EQ(g->content->vertexCount(), c.vertices) << c.what;
        checkSegments(g);
        EXPECT_EQ(g->pindex, c.vertices) << c.what;
    }
    // A repeated point changes nothing of the outline.
    auto* a = new Graphics();
    auto* b = new Graphics();
    for (Graphics* g : {a, b}) g->lineStyle(3, 0xFFFFFF);
    path(a, {{0, 0}, {10, 0}, {10, 0}, {20, 5}});
    path(b, {{0, 0}, {10, 0}, {20, 5}});
    a->flush();
    b->flush();
    ASSERT_EQ(a->content->tmp->length(), b->content->tmp->length());
    for (rt::Int i = 0; i < a->content->tmp->length(); i++) EXPECT_EQ((*a->content->tmp)[i], (*b->content->tmp)[i]);
}

TEST_F(g2d_Graphics, ClearKeepsTheFillButDropsShapesPathBoundsAndLine) {
    auto* g = Graphics::create(scene);
    g->beginFill(0x0000FF, 0.5);
    g->lineStyle(2, 0xFF0000);
    g->drawRect(10, 10, 20, 20);
    g->addVertex(1, 1, 0, 0, 0, 1);  // an open path
    shot();
    ASSERT_NE(g->content->buffer, nullptr);
    g->clear();
    EXPECT_EQ(g->content->buffer, nullptr);
    EXPECT_EQ(g->content->vertexCount(), 0);
    EXPECT_EQ(triangles(g), 0);
    EXPECT_TRUE(g->tmpPoints->isEmpty());
    EXPECT_EQ(g->pindex, 0);
    EXPECT_EQ(g->lineSize, 0);
    EXPECT_TRUE(g->doFill);
    EXPECT_DOUBLE_EQ(g->curA, 0.5);
    EXPECT_DOUBLE_EQ(g->lineR, 1);
    EXPECT_TRUE(g->getBounds(g)->isEmpty());
    gcore::Pixels* p = shot();
    expectNear(at(p, 20, 20), {0, 0, 0, 0}, "cleared");
    // The fill goes on with its colour.
    g->drawRect(0, 0, 4, 4);
    p = shot();
    expectNear(at(p, 2, 2), {0, 0, 128, 128}, "half blue after clear");
}

TEST_F(g2d_Graphics, FillsAndOutlinesDrawTheirColoursInOneCall) {
    auto* g = Graphics::create(scene);
    g->setPosition(2, 3);
    g->beginFill(0xFF0000);
    g->drawRect(0, 0, 20, 10);
    g->beginFill(0x00FF00, 0.5);
    g->drawCircle(40, 30, 8);
    g->endFill();
    g->lineStyle(2, 0x0000FF);
    g->drawRect(8, 38, 20, 20);
    gcore::Pixels* p = shot();
    EXPECT_EQ(engine->drawCalls, 1);
    expectNear(at(p, 12, 8), {255, 0, 0, 255}, "red rect, moved with the node");
    expectNear(at(p, 1, 8), {0, 0, 0, 0}, "left of the rect");
    expectNear(at(p, 12, 14), {0, 0, 0, 0}, "below the rect");
    expectNear(at(p, 42, 33), {0, 128, 0, 128}, "half green circle");
    expectNear(at(p, 42 + 7, 33 + 7), {0, 0, 0, 0}, "outside the circle's ring");
    expectNear(at(p, 10, 50), {0, 0, 255, 255}, "outline's left edge");
    expectNear(at(p, 20, 41), {0, 0, 255, 255}, "outline's top edge");
    expectNear(at(p, 20, 50), {0, 0, 0, 0}, "inside the unfilled outline");
    // The object's alpha fades everything it draws.
    g->alpha = 0.5;
    p = shot();
    expectNear(at(p, 12, 8), {128, 0, 0, 128}, "faded red");
}

TEST_F(g2d_Graphics, ShapesAreTexturedThroughTheMapping) {
    // Texels in rows: (red, green) then (blue, white).
    auto* tex2 = new g3d::mat::Texture(2, 2);
    auto* bytes = rt::Bytes::alloc(16);
    std::uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    for (rt::Int i = 0; i < 16; i++) bytes->set(i, texels[i]);
    tex2->uploadPixels(new gcore::Pixels(2, 2, bytes, gcore::PixelFormat::RGBA));
    auto* g = Graphics::create(scene);
    g->tile = g2d::Tile::fromTexture(tex2);
    // The 20 x 20 rectangle at (10, 10) spans the texture once.
    g->ma = g->md = 1 / 20.0;
    g->mx = g->my = -0.5;
    g->beginFill(0xFFFFFF);
    g->drawRect(10, 10, 20, 20);
    gcore::Pixels* p = shot();
    expectNear(at(p, 14, 14), {255, 0, 0, 255}, "top left");
    expectNear(at(p, 25, 14), {0, 255, 0, 255}, "top right");
    expectNear(at(p, 14, 25), {0, 0, 255, 255}, "bottom left");
    expectNear(at(p, 25, 25), {255, 255, 255, 255}, "bottom right");
}

TEST_F(g2d_Graphics, UploadedContentChangesOnlyAfterARelease) {
    auto* g = Graphics::create(scene);
    g->beginFill(0xFFFFFF);
    g->drawRect(0, 0, 10, 10);
    gcore::Pixels* p = shot();
    expectNear(at(p, 5, 5), {255, 255, 255, 255}, "first shape");
    // Drawn after the upload: kept, but not shown while the buffers live.
    g->drawRect(20, 0, 10, 10);
    p = shot();
    expectNear(at(p, 25, 5), {0, 0, 0, 0}, "second shape before a release");
    EXPECT_EQ(triangles(g), 4);
    // Releasing the buffers uploads both.
    g->content->dispose();
    p = shot();
    expectNear(at(p, 5, 5), {255, 255, 255, 255}, "first shape after the release");
    expectNear(at(p, 25, 5), {255, 255, 255, 255}, "second shape after the release");
}

TEST_F(g2d_Graphics, LeavingTheSceneDropsTheDrawing) {
    auto* g = Graphics::create(scene);
    g->beginFill(0xFFFFFF);
    g->drawRect(0, 0, 10, 10);
    shot();
    g->remove();
    EXPECT_EQ(triangles(g), 0);
    EXPECT_EQ(g->content->buffer, nullptr);
    EXPECT_TRUE(g->getBounds(g)->isEmpty());
    scene->addChild(g);
    gcore::Pixels* p = shot();
    expectNear(at(p, 5, 5), {0, 0, 0, 0}, "nothing until drawn again");
    g->drawRect(0, 0, 10, 10);
    p = shot();
    expectNear(at(p, 5, 5), {255, 255, 255, 255}, "drawn again");
}

TEST_F(g2d_Graphics, ASegmentClosesOnceItHoldsEnoughVertices) {
    auto* g = Graphics::create(scene);
    g->beginFill(0xFFFFFF);
    // 20001 vertices: below the limit, the segment stays open.
    g->drawCircle(16, 16, 10, 20000);
    EXPECT_TRUE(g->content->buffers->isEmpty());
    EXPECT_EQ(g->pindex, 20001);
    // 40002 vertices: closed at this flush, and the next shape starts a new segment at 0.
    g->drawCircle(48, 16, 10, 20000);
    ASSERT_EQ(g->content->buffers->length(), 1);
    EXPECT_EQ(g->pindex, 0);
    EXPECT_EQ(g->content->vertexCount(), 0);
    EXPECT_EQ(checkSegments(g), 2 * 19998);
    // A content whose open segment is empty still draws its closed ones.
    gcore::Pixels* p = shot();
    EXPECT_EQ(engine->drawCalls, 1);
    expectNear(at(p, 16, 16), {255, 255, 255, 255}, "first circle");
    expectNear(at(p, 48, 16), {255, 255, 255, 255}, "second circle");
    // A segment whose GPU memory was lost is uploaded again at the next sync.
    GraphicsContent::Segment* first = (*g->content->buffers)[0];
    ASSERT_NE(first->vbuf, nullptr);
    g3d::Buffer* lostBuffer = first->vbuf;
    first->vbuf->buffer->dispose();
    first->ibuf->dispose();
    p = shot();
    EXPECT_NE(first->vbuf, lostBuffer);
    EXPECT_FALSE(first->vbuf->isDisposed());
    EXPECT_FALSE(first->ibuf->isDisposed());
    expectNear(at(p, 16, 16), {255, 255, 255, 255}, "first circle after its memory was lost");
    g->drawRect(0, 40, 10, 10);
    EXPECT_EQ(g->pindex, 5);
    g->content->dispose();
    p = shot();
    EXPECT_EQ(engine->drawCalls, 2);
    expectNear(at(p, 48, 16), {255, 255, 255, 255}, "closed segment after the release");
    expectNear(at(p, 5, 45), {255, 255, 255, 255}, "open segment");
}

TEST_F(g2d_Graphics, PathsBeyondSixteenBitIndicesStillDraw) {
    auto* g = Graphics::create(scene);
    g->beginFill(0xFF0000);
    // 30001 vertices stay open; a 40001-point circle after them would reach index 70001.
    g->drawCircle(10, 10, 8, 30000);
    g->drawCircle(40, 10, 8, 40000);
    EXPECT_EQ(checkSegments(g), 29998 + 39998);
    EXPECT_EQ(g->content->buffers->length(), 2);
    // One path of more vertices than one segment can hold, filled and outlined.
    g->lineStyle(2, 0x0000FF);
    g->drawCircle(20, 44, 12, 70000);
    EXPECT_EQ(checkSegments(g), 29998 + 39998 + 69998 + 2 * 70000);
    gcore::Pixels* p = shot();
    expectNear(at(p, 10, 10), {255, 0, 0, 255}, "first circle");
    expectNear(at(p, 40, 10), {255, 0, 0, 255}, "circle moved to its own segment");
    expectNear(at(p, 20, 44), {255, 0, 0, 255}, "large circle's fill");
    expectNear(at(p, 20 + 12, 44), {0, 0, 255, 255}, "large circle's outline");
    expectNear(at(p, 20, 44 - 12), {0, 0, 255, 255}, "large circle's outline, top");
    expectNear(at(p, 20 + 15, 44 - 15), {0, 0, 0, 0}, "outside");
}
