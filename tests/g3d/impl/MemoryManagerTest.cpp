#include "g3d/impl/MemoryManager.h"

#include <gtest/gtest.h>

#include "g3d/Buffer.h"
#include "g3d/RecordingDriver.h"
#include "g3d/impl/ManagedBuffer.h"
#include "g3d/mat/DepthBuffer.h"
#include "g3d/mat/Texture.h"
#include "gcore/Timer.h"
#include "rt/Error.h"
#include "support/Errors.h"

namespace {

using g3d::Buffer;
using g3d::BufferFlag;
using g3d::impl::ManagedBuffer;
using g3d::mat::Texture;
using g3d::test::EngineFixture;
using g3d::test::freeCells;
using vvtest::errorMessage;

// The pieces of a chain as "vertices@position" joined by " + ".
rt::String pieces(Buffer* b) {
    rt::String out = u"";
    for (Buffer* p = b; p; p = p->next) {
        if (p != b) out += u" + ";
        out += rt::String::ofInt(p->vertices) + u"@" + rt::String::ofInt(p->position);
    }
    return out;
}

// A texture the memory manager may evict, last used at the given frame.
Texture* evictable(rt::String name, rt::Int lastFrame) {
    auto* t = new Texture(4, 4);
    t->setName(name);
    t->realloc = [] {};
    t->lastFrame = lastFrame;
    return t;
}

}  // namespace

TEST(g3d_impl_MemoryManager, LongPrimitiveListsSplitAtWholePrimitives) {
    struct Case {
        rt::Int vertices;
        BufferFlag kind;
        rt::Int first, rest;
    };
    for (Case c : {Case{70000, BufferFlag::Quads, 65532, 4468}, Case{70002, BufferFlag::Triangles, 65532, 4470},
                   Case{65532, BufferFlag::Triangles, 65532, 0}, Case{65535, BufferFlag::Triangles, 65532, 3}}) {
        for (bool managed : {false, true}) {
            EngineFixture f;
            auto* flags = rt::Array<BufferFlag>::of({c.kind});
            if (managed) flags->push(BufferFlag::Managed);
            auto* b = new Buffer(c.vertices, 8, flags);
            EXPECT_EQ(b->vertices, c.first) << c.vertices;
            EXPECT_EQ(b->totalVertices(), c.vertices);
            if (c.rest == 0) {
                EXPECT_EQ(b->next, nullptr);
                continue;
            }
            ASSERT_NE(b->next, nullptr) << c.vertices;
            EXPECT_EQ(b->next->vertices, c.rest);
            EXPECT_EQ(b->next->flags, b->flags);
            // A triangle list's first piece ends on a whole triangle, so the next starts with one.
            EXPECT_EQ(b->vertices % (c.kind == BufferFlag::Quads ? 4 : 3), 0);
        }
    }
}

TEST(g3d_impl_MemoryManager, OnlyPrimitiveListsCanSplit) {
    EngineFixture f;
    EXPECT_EQ(errorMessage([] { new Buffer(70000, 8, {BufferFlag::Managed}); }),
              u"Cannot split buffer with 70000 vertices if it's not Quads/Triangles");
    auto* b = new Buffer(65534, 8, {});  // the longest private buffer that still fits
    EXPECT_EQ(b->next, nullptr);
}

TEST(g3d_impl_MemoryManager, SmallBuffersShareOneGpuBufferAlignedToTheirPrimitive) {
    struct Case {
        BufferFlag kind;
        rt::Int a, b, posB;
    };
    for (Case c : {Case{BufferFlag::Quads, 100, 200, 100}, Case{BufferFlag::Triangles, 99, 201, 99}}) {
        EngineFixture f;
        auto* a = new Buffer(c.a, 8, {c.kind, BufferFlag::Managed});
        auto* b = new Buffer(c.b, 8, {c.kind, BufferFlag::Managed});
        EXPECT_EQ(a->position, 0);
        EXPECT_EQ(b->position, c.posB);
        EXPECT_EQ(a->buffer, b->buffer);
        EXPECT_EQ(f.mem()->bufferCount, 1);
        EXPECT_EQ(a->buffer->size, 65533);
    }

    // A quad after 3 loose vertices starts at 4: the vertex between becomes a free cell.
    EngineFixture f;
    auto* loose = new Buffer(3, 8, {BufferFlag::Managed});
    auto* quad = new Buffer(8, 8, {BufferFlag::Quads, BufferFlag::Managed});
    auto* tri = new Buffer(3, 8, {BufferFlag::Triangles, BufferFlag::Managed});
    EXPECT_EQ(quad->position, 4);
    EXPECT_EQ(tri->position, 12);
    EXPECT_EQ(freeCells(loose->buffer), u"3+1 15+65518");
    // Other strides get their own buffers.
    auto* other = new Buffer(3, 5, {BufferFlag::Managed});
    EXPECT_NE(other->buffer, loose->buffer);
    EXPECT_EQ(other->position, 0);
}

TEST(g3d_impl_MemoryManager, FreedNeighboursMergeIntoOneCell) {
    EngineFixture f;
    auto* a = new Buffer(10, 4, {BufferFlag::Managed});
    auto* b = new Buffer(10, 4, {BufferFlag::Managed});
    auto* c = new Buffer(10, 4, {BufferFlag::Managed});
    ManagedBuffer* m = a->buffer;
    EXPECT_EQ(freeCells(m), u"30+65503");
    a->dispose();
    EXPECT_EQ(freeCells(m), u"0+10 30+65503");
    b->dispose();
    EXPECT_EQ(freeCells(m), u"0+20 30+65503");
    c->dispose();
    EXPECT_EQ(freeCells(m), u"0+65533");
    EXPECT_NE(m->vbuf, nullptr);  // a shared buffer stays until cleaned
    EXPECT_EQ(a->buffer, nullptr);

    // Returning the middle range last joins both sides.
    a = new Buffer(10, 4, {BufferFlag::Managed});
    b = new Buffer(10, 4, {BufferFlag::Managed});
    c = new Buffer(10, 4, {BufferFlag::Managed});
    a->dispose();
    c->dispose();
    EXPECT_EQ(freeCells(m), u"0+10 20+65513");
    b->dispose();
    EXPECT_EQ(freeCells(m), u"0+65533");
}

TEST(g3d_impl_MemoryManager, AFreedPrivateBufferReleasesItsGpuBufferAtOnce) {
    EngineFixture f;
    auto* priv = new Buffer(30, 4, {BufferFlag::Dynamic});
    ManagedBuffer* m = priv->buffer;
    EXPECT_EQ(m->size, 30);
    EXPECT_EQ(m->flags, g3d::flagBit(BufferFlag::Dynamic));
    EXPECT_EQ((*f.mem()->buffers)[0], m);
    EXPECT_EQ(f.mem()->bufferCount, 1);
    rt::Float used = f.mem()->usedMemory;
    priv->dispose();
    EXPECT_EQ(m->vbuf, nullptr);
    EXPECT_EQ(f.mem()->bufferCount, 0);
    EXPECT_EQ(f.mem()->usedMemory, used - 30 * 4 * 4);
    EXPECT_EQ((*f.mem()->buffers)[0], nullptr);
    EXPECT_EQ(f.driver->liveVertexBuffers, 0);
}

TEST(g3d_impl_MemoryManager, LongBuffersAreHalvedIntoFreeSpace) {
    EngineFixture f;
    auto* filler = new Buffer(60000, 4, {BufferFlag::Managed});  // leaves 5,533 free
    auto* tri = new Buffer(9000, 4, {BufferFlag::Triangles, BufferFlag::Managed});
    EXPECT_EQ(pieces(tri), u"4500@60000 + 4500@0");
    EXPECT_EQ(tri->buffer, filler->buffer);
    EXPECT_NE(tri->next->buffer, filler->buffer);
    // A short buffer is never halved: it goes whole where it fits.
    auto* small = new Buffer(2000, 4, {BufferFlag::Quads, BufferFlag::Managed});
    EXPECT_EQ(pieces(small), u"2000@4500");
}

TEST(g3d_impl_MemoryManager, TheGpuBufferLimitFailsOnceCleaningFreesNothing) {
    EngineFixture f;
    // An empty shared buffer is released to make room for a new one.
    auto* shared = new Buffer(4, 2, {BufferFlag::Managed});
    ManagedBuffer* emptied = shared->buffer;
    shared->dispose();
    for (rt::Int i = 0; i < g3d::impl::MemoryManager::MAX_BUFFERS - 1; i++) new Buffer(1, 1, {});
    EXPECT_EQ(f.mem()->bufferCount, 2048);
    new Buffer(1, 1, {});
    EXPECT_EQ(emptied->vbuf, nullptr);
    EXPECT_EQ(f.mem()->buffers->get(2), nullptr);
    EXPECT_EQ(f.mem()->bufferCount, 2048);
    // The 2,049th buffer in use cannot be made.
    EXPECT_EQ(errorMessage([] { new Buffer(1, 1, {}); }), u"Too many buffers");
    EXPECT_EQ(f.mem()->bufferCount, 2048);
}

TEST(g3d_impl_MemoryManager, TheMemoryBudgetFailsWithTheBytesInUse) {
    EngineFixture f;
    rt::Int garbageRuns = 0;
    f.mem()->garbage = [&] { garbageRuns++; };
    for (int i = 0; i < 3; i++) new Buffer(65534, 100, {});  // 26,213,600 bytes each
    // 78,640,800 bytes of vertices and 327,662 of the shared index buffers are in use.
    EXPECT_EQ(errorMessage([] { new Buffer(65534, 100, {}); }), u"Memory full (77118 KB,3 buffers)");
    EXPECT_EQ(garbageRuns, 1);
}

TEST(g3d_impl_MemoryManager, AFailedGpuAllocationIsRetriedAfterCleaning) {
    EngineFixture f;
    auto* shared = new Buffer(4, 3, {BufferFlag::Managed});
    shared->dispose();
    f.driver->maxVertexBuffers = 1;  // the GPU holds the empty shared buffer only
    auto* b = new Buffer(8, 4, {});
    EXPECT_FALSE(b->isDisposed());
    EXPECT_EQ(f.driver->liveVertexBuffers, 1);
}

TEST(g3d_impl_MemoryManager, ADisposedDriverLeavesBuffersWithoutGpuStorage) {
    EngineFixture f;
    f.driver->disposed = true;
    f.driver->maxVertexBuffers = 0;
    auto* b = new Buffer(8, 4, {BufferFlag::Managed});
    EXPECT_NE(b->buffer, nullptr);
    EXPECT_TRUE(b->isDisposed());
    b->uploadVector(rt::Array<float>::of({1, 2, 3, 4}), 0, 1);  // nothing to write into: no failure
    f.driver->maxTextures = 0;
    auto* t2 = new Texture(8, 8);
    EXPECT_EQ(t2->t, nullptr);
}

TEST(g3d_impl_MemoryManager, OutOfTextureMemoryEvictsLeastRecentlyUsedOneAtATime) {
    EngineFixture f;
    gcore::Timer::frameCount = 100;
    auto* pinned = evictable(u"pinned", 1);
    pinned->preventAutoDispose();
    auto* recent = evictable(u"recent", 90);
    auto* old = evictable(u"old", 10);
    auto* loaded = new Texture(4, 4);  // an image that cannot be rebuilt
    loaded->setName(u"loaded");
    loaded->lastFrame = 0;
    f.driver->calls->clear();

    f.driver->maxTextures = 2;  // room for the image and one more: every evictable one must go
    auto* fresh = new Texture(2, 2);
    fresh->setName(u"fresh");
    EXPECT_NE(fresh->t, nullptr);
    EXPECT_EQ(rt::join(f.driver->callsStartingWith(u"disposeTexture"), u"; "),
              u"disposeTexture(old(4x4)); disposeTexture(recent(4x4)); disposeTexture(pinned(4x4))");
    EXPECT_EQ(f.driver->callsStartingWith(u"allocTexture")->length(), 4);  // three refusals, one success
    EXPECT_NE(loaded->t, nullptr);
    EXPECT_EQ(old->t, nullptr);
    EXPECT_EQ(recent->t, nullptr);

    EXPECT_EQ(errorMessage([] { new Texture(2, 2); }), u"Maximum texture memory reached");
    EXPECT_EQ(f.mem()->textures->length(), 2);
    gcore::Timer::frameCount = 0;
}

TEST(g3d_impl_MemoryManager, AnIdleTextureIsEvictedAtTheNextAllocation) {
    EngineFixture f;
    gcore::Timer::frameCount = 0;
    auto* idle = evictable(u"idle", 10000 - 3601);
    auto* idle2 = evictable(u"idle2", 10);
    auto* busy = evictable(u"busy", 10000 - 3600);
    gcore::Timer::frameCount = 10000;
    new Texture(4, 4);
    EXPECT_EQ(idle2->t, nullptr);  // the oldest goes first, one per allocation
    EXPECT_NE(idle->t, nullptr);
    new Texture(4, 4);
    EXPECT_EQ(idle->t, nullptr);
    new Texture(4, 4);
    EXPECT_NE(busy->t, nullptr);
    gcore::Timer::frameCount = 0;
}

TEST(g3d_impl_MemoryManager, TextureAndDepthBytesAreCounted) {
    EngineFixture f;
    auto* t = new Texture(16, 8);
    auto* c = new Texture(16, 8, {g3d::mat::TextureFlags::CompressedTexture});
    auto* d = new g3d::mat::DepthBuffer(10, 10);
    EXPECT_EQ(f.mem()->texMemory, 16 * 8 * 4 + 16 * 8 / 2 + 10 * 10 * 4);
    t->dispose();
    c->dispose();
    d->dispose();
    EXPECT_EQ(f.mem()->texMemory, 0);
    EXPECT_TRUE(d->isDisposed());
    EXPECT_EQ(f.mem()->depths->length(), 0);
}

TEST(g3d_impl_MemoryManager, WipeDisposesOnlyRecreatableTextures) {
    EngineFixture f;
    auto* a = evictable(u"a", 0);
    auto* b = new Texture(4, 4);
    f.mem()->wipeTextures();
    EXPECT_EQ(a->t, nullptr);
    EXPECT_NE(b->t, nullptr);
}

TEST(g3d_impl_MemoryManager, SharedIndexBuffersHoldTheTriangleAndQuadPatterns) {
    EngineFixture f;
    auto* tri = f.driver->indexMemory->get(f.mem()->triIndexes->ibuf->b);
    auto* quad = f.driver->indexMemory->get(f.mem()->quadIndexes->ibuf->b);
    ASSERT_EQ(tri->length(), 65533);
    EXPECT_EQ((*tri)[0], 0);
    EXPECT_EQ((*tri)[65532], 65532);
    ASSERT_EQ(quad->length(), 16383 * 6);
    rt::Int expect[] = {4, 5, 6, 6, 5, 7};  // the second quad
    for (int i = 0; i < 6; i++) EXPECT_EQ((*quad)[6 + i], expect[i]);
    EXPECT_EQ((*quad)[16383 * 6 - 1], 65531);
}

TEST(g3d_impl_MemoryManager, StatsCountLiveObjectsAndReturnToTheirStartWhenReleased) {
    using g3d::mat::TextureFlags;
    EngineFixture f;
    // A fresh manager holds only the shared triangle and quad index buffers.
    g3d::impl::MemoryManager::Stats start = f.mem()->stats();
    EXPECT_EQ(start.vertexBuffers, 0);
    EXPECT_EQ(start.indexBuffers, 2);
    EXPECT_EQ(start.bufferBytes, (65533 + 16383 * 6) * 2);
    EXPECT_EQ(start.textures + start.targets + start.depthBuffers, 0);
    EXPECT_EQ(start.textureBytes, 0);

    // Two small managed buffers share one GPU buffer; a private one has its own.
    auto* shared1 = new Buffer(100, 8, {BufferFlag::Quads, BufferFlag::Managed});
    auto* shared2 = new Buffer(200, 8, {BufferFlag::Quads, BufferFlag::Managed});
    auto* own = new Buffer(30, 4);
    auto* idx = new g3d::Indexes(12);
    auto* tex = new Texture(16, 8);
    auto* target = new Texture(32, 32, {TextureFlags::Target});
    auto* depth = new g3d::mat::DepthBuffer(10, 10);
    g3d::impl::MemoryManager::Stats s = f.mem()->stats();
    EXPECT_EQ(s.vertexBuffers, 2);
    EXPECT_EQ(s.indexBuffers, 3);
    EXPECT_EQ(s.bufferBytes, start.bufferBytes + 65533 * 8 * 4 + 30 * 4 * 4 + 12 * 2);
    EXPECT_EQ(s.textures, 2);
    EXPECT_EQ(s.targets, 1);
    EXPECT_EQ(s.depthBuffers, 1);
    EXPECT_EQ(s.textureBytes, 16 * 8 * 4 + 32 * 32 * 4 + 10 * 10 * 4);
    EXPECT_EQ(s.targetBytes, 32 * 32 * 4);

    // Releasing everything brings every figure back, except the shared GPU buffer, which stays
    // until a cleaning finds it empty.
    for (Buffer* b : {shared1, shared2, own}) b->dispose();
    idx->dispose();
    tex->dispose();
    target->dispose();
    depth->dispose();
    s = f.mem()->stats();
    EXPECT_EQ(s.vertexBuffers, 1);
    f.mem()->cleanManagedBuffers();
    s = f.mem()->stats();
    EXPECT_EQ(s.vertexBuffers, 0);
    EXPECT_EQ(s.indexBuffers, start.indexBuffers);
    EXPECT_EQ(s.bufferBytes, start.bufferBytes);
    EXPECT_EQ(s.textures + s.targets + s.depthBuffers, 0);
    EXPECT_EQ(s.textureBytes + s.targetBytes, 0);
}
