#include "g3d/impl/TextureCache.h"

#include <gtest/gtest.h>

#include "g3d/RecordingDriver.h"
#include "g3d/impl/RenderContext.h"
#include "g3d/mat/DepthBuffer.h"
#include "g3d/mat/Texture.h"

namespace {

using g3d::mat::Texture;

}  // namespace

TEST(g3d_impl_TextureCache, TargetsAreReusedInCallOrderAcrossFrames) {
    g3d::test::EngineFixture f;
    auto* ctx = new g3d::impl::RenderContext();
    g3d::impl::TextureCache* cache = ctx->textures;
    EXPECT_EQ(ctx->engine, f.engine);
    EXPECT_EQ(cache->defaultDepthBuffer, f.driver->getDefaultDepthBuffer());

    cache->begin();
    Texture* a = cache->allocTarget(u"a", 64, 64);
    Texture* b = cache->allocTarget(u"b", 32, 16, false);
    EXPECT_TRUE(a->hasFlag(g3d::mat::TextureFlags::Target));
    EXPECT_EQ(a->depthBuffer, cache->defaultDepthBuffer);
    EXPECT_EQ(b->depthBuffer, nullptr);
    EXPECT_EQ(b->toString(), u"b(32x16)");

    cache->begin();  // the next frame asks for the first size only
    EXPECT_EQ(cache->allocTarget(u"again", 64, 64), a);
    EXPECT_EQ(a->name, u"again");
    EXPECT_NE(b->t, nullptr);  // still kept: it was used in the frame before

    cache->begin();  // the frame that did not ask for b has ended: b goes
    EXPECT_EQ(b->t, nullptr);
    EXPECT_EQ(cache->cache->length(), 1);
    EXPECT_NE(a->t, nullptr);
}

TEST(g3d_impl_TextureCache, ASlotWithAnotherSizeOrFormatGetsANewTexture) {
    g3d::test::EngineFixture f;
    auto* cache = (new g3d::impl::RenderContext())->textures;
    cache->begin();
    Texture* a = cache->allocTarget(u"a", 64, 64);
    cache->begin();
    Texture* bigger = cache->allocTarget(u"a", 128, 64);
    EXPECT_NE(bigger, a);
    EXPECT_EQ(a->t, nullptr);
    cache->begin();
    Texture* hdr = cache->allocTarget(u"a", 128, 64, true, gcore::PixelFormat::RGBA16F,
                                      rt::Array<g3d::mat::TextureFlags>::of({g3d::mat::TextureFlags::Target,
                                                                              g3d::mat::TextureFlags::MipMapped}));
    EXPECT_NE(hdr, bigger);
    EXPECT_TRUE(hdr->hasFlag(g3d::mat::TextureFlags::MipMapped));
    cache->begin();
    // Flags are not compared: the same size and format keep the texture.
    EXPECT_EQ(cache->allocTarget(u"a", 128, 64, true, gcore::PixelFormat::RGBA16F), hdr);
    cache->dispose();
    EXPECT_EQ(hdr->t, nullptr);
    EXPECT_EQ(cache->cache->length(), 0);
}
