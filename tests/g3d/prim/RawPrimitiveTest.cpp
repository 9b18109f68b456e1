#include "g3d/prim/RawPrimitive.h"

#include <gtest/gtest.h>

#include "g3d/Buffer.h"
#include "g3d/Indexes.h"
#include "g3d/RecordingDriver.h"
#include "g3d/col/Bounds.h"
#include "g3d/impl/MemoryManager.h"
#include "g3d/prim/Plane2D.h"
#include "rt/Error.h"
#include "support/Errors.h"

namespace {

using g3d::BufferFlag;
using g3d::prim::RawPrimitive;
using g3d::test::ib;
using vvtest::errorMessage;

RawPrimitive::Source* source(rt::Int vertices, rt::Int stride, std::optional<bool> quads = std::nullopt) {
    auto* s = new RawPrimitive::Source();
    s->vbuf = new rt::Array<float>(vertices * stride);
    s->stride = stride;
    s->quads = quads;
    return s;
}

}  // namespace

TEST(g3d_prim_RawPrimitive, TriangleListsAndQuadsDrawOverTheSharedIndexes) {
    g3d::test::EngineFixture f;
    auto* tri = new RawPrimitive(source(6, 5));
    EXPECT_EQ(tri->buffer->flags, g3d::flagBit(BufferFlag::Triangles) | g3d::flagBit(BufferFlag::RawFormat));
    EXPECT_EQ(tri->vcount, 6);
    EXPECT_EQ(tri->tcount, 2);
    auto* quad = new RawPrimitive(source(8, 8, true));
    EXPECT_EQ(quad->buffer->flags, g3d::flagBit(BufferFlag::Quads));  // 8 floats: the standard layout
    EXPECT_EQ(quad->tcount, 4);
    EXPECT_EQ(quad->indexes, nullptr);

    f.driver->calls->clear();
    tri->render(f.engine);
    quad->render(f.engine);
    EXPECT_EQ(rt::join(f.driver->callsStartingWith(u"draw"), u"; "),
              u"draw(" + ib(f.mem()->triIndexes) + u", 0, 2); draw(" + ib(f.mem()->quadIndexes) + u", 0, 4)");
    EXPECT_EQ(tri->toString(), u"RawPrimitive");
}

TEST(g3d_prim_RawPrimitive, IndexedPrimitivesDrawTheirOwnIndexes) {
    g3d::test::EngineFixture f;
    auto* s = source(4, 3);
    s->ibuf = rt::Array<std::uint16_t>::of({0, 1, 2, 2, 1, 3});
    s->quads = true;  // ignored with indices
    s->bounds = new g3d::col::Bounds();
    auto* p = new RawPrimitive(s);
    EXPECT_EQ(p->buffer->flags, g3d::flagBit(BufferFlag::RawFormat));
    EXPECT_EQ(p->tcount, 2);
    EXPECT_EQ(p->getBounds(), s->bounds);
    ASSERT_NE(p->indexes, nullptr);
    f.driver->calls->clear();
    p->render(f.engine);
    EXPECT_EQ(rt::join(f.driver->callsStartingWith(u"draw"), u"; "), u"draw(" + ib(p->indexes) + u", 0, 2)");
    p->dispose();
    EXPECT_EQ(p->buffer, nullptr);
    EXPECT_EQ(p->indexes, nullptr);

    EXPECT_EQ(errorMessage([] { (new RawPrimitive(source(3, 3)))->getBounds(); }), u"Bounds not defined for RawPrimitive");
}

TEST(g3d_prim_RawPrimitive, OnlyAPersistentPrimitiveSurvivesALostContext) {
    g3d::test::EngineFixture f;
    auto* kept = new RawPrimitive(source(6, 8), true);
    auto* dropped = new RawPrimitive(source(6, 8));
    EXPECT_TRUE(dropped->onContextLost.isNull());  // the arrays are not retained
    f.engine->onCreate(true);
    EXPECT_TRUE(kept->buffer->isDisposed());
    f.driver->calls->clear();
    kept->render(f.engine);
    EXPECT_FALSE(kept->buffer->isDisposed());
    EXPECT_EQ(f.driver->callsStartingWith(u"draw")->length(), 1);
    EXPECT_EQ(errorMessage([&] { dropped->render(f.engine); }), u"Cannot realloc RawPrimitive");
}

TEST(g3d_prim_Primitive, TheBaseHasNoGeometry) {
    g3d::test::EngineFixture f;
    auto* p = new g3d::prim::Primitive();
    EXPECT_EQ(errorMessage([&] { p->getBounds(); }), u"not implemented for Primitive");
    EXPECT_EQ(errorMessage([&] { p->alloc(f.engine); }), u"not implemented");
}

TEST(g3d_prim_Plane2D, OneFullScreenQuadPerEngine) {
    g3d::test::EngineFixture f;
    g3d::prim::Plane2D* plane = g3d::prim::Plane2D::get();
    EXPECT_EQ(g3d::prim::Plane2D::get(), plane);
    f.driver->calls->clear();
    plane->render(f.engine);
    EXPECT_EQ(rt::join(f.driver->callsStartingWith(u"draw"), u"; "), u"draw(" + ib(f.mem()->quadIndexes) + u", 0, 2)");
    g3d::Buffer* b = plane->buffer;
    EXPECT_EQ(b->flags, g3d::flagBit(BufferFlag::Quads) | g3d::flagBit(BufferFlag::RawFormat));
    auto* gpu = f.driver->vertexMemory->get(b->buffer->vbuf->b);
    float expect[] = {-1, -1, 0, 1, -1, 1, 0, 0, 1, -1, 1, 1, 1, 1, 1, 0};
    for (int i = 0; i < 16; i++) EXPECT_EQ((*gpu)[b->position * 4 + i], expect[i]) << i;

    g3d::test::EngineFixture other;
    EXPECT_NE(g3d::prim::Plane2D::get(), plane);
}
