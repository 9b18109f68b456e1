#include "gfxgen/SampleGfx.h"

#include <gtest/gtest.h>

// The pack is rebuilt only when a file's bytes change: drawing twice must give the same bytes.
TEST(tools_gfxgen_SampleGfx, DrawsTheSameBytesEveryTime) {
    rt::Map<rt::String, rt::Bytes*>* a = gfxgen::SampleGfx::files();
    rt::Map<rt::String, rt::Bytes*>* b = gfxgen::SampleGfx::files();
    ASSERT_GT(a->size(), 0);
    EXPECT_EQ(a->size(), b->size());
    for (const auto& f : *a) {
        ASSERT_TRUE(b->exists(f.key)) << f.key.toStdString();
        EXPECT_TRUE(b->get(f.key)->equals(f.value)) << f.key.toStdString();
    }
}
