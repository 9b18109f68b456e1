#include "g3d/Buffer.h"

#include <gtest/gtest.h>

#include "g3d/Indexes.h"
#include "g3d/RecordingDriver.h"
#include "g3d/impl/ManagedBuffer.h"
#include "rt/Error.h"

namespace {

using g3d::Buffer;
using g3d::BufferFlag;

rt::Array<float>* ramp(rt::Int n) {
    auto* a = new rt::Array<float>(n);
    for (rt::Int i = 0; i < n; i++) (*a)[i] = static_cast<float>(i);
    return a;
}

float gpuAt(g3d::test::RecordingDriver* d, Buffer* piece, rt::Int vertex, rt::Int component) {
    auto* mem = d->vertexMemory->get(piece->buffer->vbuf->b);
    return (*mem)[(piece->position + vertex) * piece->buffer->stride + component];
}

}  // namespace

TEST(g3d_Buffer, UploadsCrossFromOnePieceToTheNext) {
    g3d::test::EngineFixture f;
    auto* b = new Buffer(65540, 2, {BufferFlag::Quads});
    ASSERT_EQ(b->vertices, 65532);
    ASSERT_EQ(b->next->vertices, 8);
    b->uploadVector(ramp(40), 6, 10, 65530);  // vertices 65530 .. 65539, from float 6
    EXPECT_EQ(gpuAt(f.driver, b, 65530, 0), 6);
    EXPECT_EQ(gpuAt(f.driver, b, 65531, 1), 9);
    EXPECT_EQ(gpuAt(f.driver, b->next, 0, 0), 10);
    EXPECT_EQ(gpuAt(f.driver, b->next, 7, 1), 25);
    EXPECT_EQ(rt::join(f.driver->callsStartingWith(u"uploadVertexBuffer"), u"; "),
              u"uploadVertexBuffer(65530, 2, 6); uploadVertexBuffer(0, 8, 10)");

    f.driver->calls->clear();
    b->uploadVector(ramp(40), 0, 4, 65534);  // starts inside the second piece
    EXPECT_EQ(f.driver->joined(), u"uploadVertexBuffer(2, 4, 0)");

    try {
        b->uploadVector(ramp(40), 0, 9, 65532);
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), u"Too many vertices");
    }
}

TEST(g3d_Buffer, OfFloatsTakesWholeVertices) {
    g3d::test::EngineFixture f;
    auto* b = Buffer::ofFloats(ramp(11), 3, {BufferFlag::Managed});
    EXPECT_EQ(b->vertices, 3);
    EXPECT_EQ(gpuAt(f.driver, b, 2, 2), 8);
    auto* s = Buffer::ofSubFloats(ramp(11), 2, 2, {BufferFlag::Managed});
    EXPECT_EQ(s->vertices, 2);
    EXPECT_EQ(gpuAt(f.driver, s, 1, 1), 3);
    EXPECT_NE(b->id, s->id);
}

TEST(g3d_Buffer, DisposeReturnsEveryPiece) {
    g3d::test::EngineFixture f;
    auto* b = new Buffer(70000, 4, {BufferFlag::Triangles, BufferFlag::Managed});
    g3d::impl::ManagedBuffer* first = b->buffer;
    g3d::impl::ManagedBuffer* second = b->next->buffer;
    EXPECT_FALSE(b->isDisposed());
    b->dispose();
    EXPECT_TRUE(b->isDisposed());
    EXPECT_EQ(b->next->buffer, nullptr);
    EXPECT_EQ(first->freeList->count, first->size);
    EXPECT_EQ(second->freeList->count, second->size);
    b->dispose();  // a second dispose has nothing left to return
}

TEST(g3d_Indexes, AllocUploadsFromTheGivenStart) {
    g3d::test::EngineFixture f;
    auto* src = rt::Array<std::uint16_t>::of({9, 9, 0, 1, 2, 3});
    auto* whole = g3d::Indexes::alloc(src);
    auto* tail = g3d::Indexes::alloc(src, 2);
    auto* part = g3d::Indexes::alloc(src, 2, 3);
    EXPECT_EQ(whole->count, 6);
    EXPECT_EQ(tail->count, 4);
    EXPECT_EQ(part->count, 3);
    auto* gpu = f.driver->indexMemory->get(tail->ibuf->b);
    EXPECT_EQ((*gpu)[0], 0);
    EXPECT_EQ((*gpu)[3], 3);
    EXPECT_EQ((*f.driver->indexMemory->get(part->ibuf->b))[2], 2);

    rt::Float used = f.mem()->usedMemory;
    tail->dispose();
    EXPECT_TRUE(tail->isDisposed());
    EXPECT_EQ(f.mem()->usedMemory, used - 4 * 2);
    auto* wide = new g3d::Indexes(10, true);
    EXPECT_EQ(f.mem()->usedMemory, used - 8 + 40);
    EXPECT_TRUE(wide->ibuf->is32);
}
