#include "g3d/mat/Stencil.h"

#include <gtest/gtest.h>

using g3d::mat::Compare;
using g3d::mat::Stencil;
using g3d::mat::StencilOp;

TEST(g3d_mat_Stencil, WordsPackTestsOperationsAndMasks) {
    auto* s = new Stencil();
    EXPECT_EQ(s->opBits, 0);
    EXPECT_EQ(s->maskBits, 0x0000FFFF);

    s->setFunc(Compare::Equal, 1);
    EXPECT_EQ(s->opBits, 0x2002);
    EXPECT_EQ(s->maskBits, 0x0001FFFF);

    s->setFront(StencilOp::Zero, StencilOp::Replace, StencilOp::Invert);
    EXPECT_EQ(s->opBits, 0x2002 | 7 << 3 | 1 << 6 | 2 << 9);
    s->setBack(StencilOp::Increment, StencilOp::Keep, StencilOp::DecrementWrap);
    EXPECT_EQ(s->opBits >> 12, 2 | 6 << 3 | 3 << 6 | 0 << 9);
    s->setOp(StencilOp::Keep, StencilOp::Keep, StencilOp::Keep);
    EXPECT_EQ(s->opBits, 0x2002);

    s->setFunc(Compare::Less, 300, 0x0F, 0x1F0);  // each byte taken modulo 256
    EXPECT_EQ(s->maskBits, 44 << 16 | 0xF0 << 8 | 0x0F);
    EXPECT_EQ(s->reference, 44);
    s->set_writeMask(0xAB);
    EXPECT_EQ(s->maskBits, 44 << 16 | 0xAB << 8 | 0x0F);
    s->set_backTest(Compare::Never);
    EXPECT_EQ(s->opBits & 7, 6);
    EXPECT_EQ(s->opBits >> 12 & 7, 1);
}
