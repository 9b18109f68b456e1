#include "g3d/impl/ManagedBuffer.h"

#include <gtest/gtest.h>

#include "g3d/Buffer.h"
#include "g3d/RecordingDriver.h"
#include "rt/Error.h"

namespace {

using g3d::impl::ManagedBuffer;
using g3d::test::freeCells;

}  // namespace

TEST(g3d_impl_ManagedBuffer, FirstFitPadsToTheAlignment) {
    g3d::test::EngineFixture f;
    auto* m = new ManagedBuffer(4, 20);
    struct Step {
        rt::Int nvert, align, pos;
        const char16_t* cells;
    };
    for (Step s : {Step{3, 1, 0, u"3+17"}, Step{4, 4, 4, u"3+1 8+12"}, Step{2, 1, 8, u"3+1 10+10"},
                   Step{1, 1, 3, u"4+0 10+10"}, Step{5, 3, 12, u"4+0 10+2 17+3"}, Step{7, 1, -1, u"4+0 10+2 17+3"},
                   Step{2, 2, 10, u"4+0 12+0 17+3"}, Step{3, 1, 17, u"4+0 12+0 20+0"}}) {
        EXPECT_EQ(m->allocPosition(s.nvert, s.align), s.pos) << s.nvert << " " << s.align;
        EXPECT_EQ(freeCells(m), rt::String::fromUnits(s.cells)) << s.nvert << " " << s.align;
    }
}

TEST(g3d_impl_ManagedBuffer, ARangeThatIsNotInTheBufferIsRefused) {
    g3d::test::EngineFixture f;
    auto* m = new ManagedBuffer(4, 20, g3d::flagBit(g3d::BufferFlag::Managed));
    auto* b = new g3d::Buffer(5, 4, {g3d::BufferFlag::NoAlloc});
    ASSERT_TRUE(m->allocBuffer(b));
    b->position = 30;  // past the end: no free cell can take it back
    try {
        m->freeBuffer(b);
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), u"assert");
    }
}

TEST(g3d_impl_ManagedBuffer, UploadsLandAtTheirVertexPosition) {
    g3d::test::EngineFixture f;
    auto* m = new ManagedBuffer(2, 4);
    m->uploadVertexBuffer(1, 2, rt::Array<float>::of({9, 9, 1, 2, 3, 4}), 2);
    auto* gpu = f.driver->vertexMemory->get(m->vbuf->b);
    float expect[] = {0, 0, 1, 2, 3, 4, 0, 0};
    for (int i = 0; i < 8; i++) EXPECT_EQ((*gpu)[i], expect[i]) << i;
    // Reading past the source or writing past the buffer is a caller's bug, never a raw copy.
    EXPECT_THROW(m->uploadVertexBuffer(3, 2, rt::Array<float>::of({1, 2, 3, 4}), 0), rt::Error);
    EXPECT_THROW(m->uploadVertexBuffer(0, 2, rt::Array<float>::of({1, 2, 3}), 0), rt::Error);
}
