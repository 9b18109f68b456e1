#include "g3d/mat/Texture.h"

#include <gtest/gtest.h>

#include "g3d/RecordingDriver.h"
#include "g3d/mat/DepthBuffer.h"
#include "gcore/BitmapData.h"
#include "gcore/Pixels.h"
#include "gcore/fmt/ktx/Data.h"
#include "rt/Error.h"
#include "support/Errors.h"

namespace {

using g3d::mat::Texture;
using g3d::mat::TextureFlags;
using g3d::test::EngineFixture;
using vvtest::errorMessage;

gcore::Pixels* pixels(rt::Int w, rt::Int h) { return gcore::Pixels::alloc(w, h, gcore::PixelFormat::RGBA); }

}  // namespace

TEST(g3d_mat_Texture, SidesNotAPowerOfTwoAreMarked) {
    EngineFixture f;
    struct Case {
        rt::Int w, h;
        bool npot;
    };
    for (Case c : {Case{100, 64, true}, Case{128, 64, false}, Case{64, 3, true}, Case{1, 1, false}}) {
        auto* t = new Texture(c.w, c.h);
        EXPECT_EQ(t->hasFlag(TextureFlags::IsNPOT), c.npot) << c.w << "x" << c.h;
    }
    auto* t = new Texture(100, 64);
    t->resize(128, 64);
    EXPECT_FALSE(t->hasFlag(TextureFlags::IsNPOT));
    EXPECT_NE(t->t, nullptr);  // re-allocated at the new size
    EXPECT_EQ(t->t->width, 128);
    t->resize(100, 64);
    EXPECT_TRUE(t->hasFlag(TextureFlags::IsNPOT));
}

TEST(g3d_mat_Texture, ConstructionSetsIdsFlagsAndSampler) {
    EngineFixture f;
    auto* a = new Texture(4, 4);
    auto* b = new Texture(8, 4, {TextureFlags::MipMapped, TextureFlags::NoAlloc}, gcore::PixelFormat::RGBA16F);
    EXPECT_EQ(b->id, a->id + 1);
    EXPECT_EQ(a->format, Texture::nativeFormat);
    EXPECT_EQ(b->format, gcore::PixelFormat::RGBA16F);
    EXPECT_NE(a->t, nullptr);
    EXPECT_EQ(b->t, nullptr);          // NoAlloc
    EXPECT_TRUE(b->isDisposed());      // and nothing to re-create it with
    EXPECT_EQ(a->bits, 8);             // filter Linear
    EXPECT_EQ(b->bits, 9);             // mip map Nearest, filter Linear
    b->set_wrap(g3d::mat::Wrap::Repeat);
    b->set_mipMap(g3d::mat::MipMap::Linear);
    b->set_filter(g3d::mat::Filter::Nearest);
    EXPECT_EQ(b->bits, 2 | 0 << 3 | 1 << 6);
    EXPECT_EQ(a->get_layerCount(), 1);
    EXPECT_EQ((new Texture(1, 1, {TextureFlags::Cube}))->get_layerCount(), 6);
    auto* target = new Texture(4, 4, {TextureFlags::Target});
    target->dispose();
    EXPECT_FALSE(target->isDisposed());  // a target is simply drawn again
    EXPECT_EQ(a->toString(), u"Texture_" + rt::String::ofInt(a->id) + u"(4x4)");
    a->setName(u"glow");
    EXPECT_EQ(a->toString(), u"glow(4x4)");
    EXPECT_TRUE((new Texture(1, 1, nullptr, gcore::PixelFormat::SRGB_ALPHA))->isSRGB());
}

TEST(g3d_mat_Texture, UploadsMustMatchTheMipLevelSize) {
    EngineFixture f;
    auto* t = new Texture(256, 256);
    EXPECT_EQ(errorMessage([&] { t->uploadPixels(pixels(64, 64), 1); }), u"Invalid upload size : 64x64 should be 128x128");
    EXPECT_EQ(errorMessage([&] { t->uploadPixels(pixels(1, 1), 3); }), u"(no error)");
    EXPECT_EQ(errorMessage([&] { t->uploadPixels(pixels(1, 1), 20); }), u"(no error)");
    EXPECT_EQ(errorMessage([&] { t->uploadPixels(pixels(64, 64), 2); }), u"(no error)");
    EXPECT_EQ(errorMessage([&] { t->uploadBitmap(new gcore::BitmapData(32, 16), 3); }),
              u"Invalid upload size : 32x16 should be 32x32");
    EXPECT_EQ(errorMessage([&] { t->uploadCompressedData(rt::Bytes::alloc(8), 2, 2, 7); }), u"(no error)");
    auto* wide = new Texture(256, 4);
    EXPECT_EQ(errorMessage([&] { wide->uploadPixels(pixels(64, 2), 3); }), u"Invalid upload size : 64x2 should be 32x1");
    EXPECT_TRUE(t->hasFlag(TextureFlags::WasCleared));
}

TEST(g3d_mat_Texture, MipsAreBuiltAfterLevelZeroOfTheLastFace) {
    EngineFixture f;
    auto* cube = new Texture(4, 4, {TextureFlags::Cube, TextureFlags::MipMapped});
    for (rt::Int side = 0; side < 6; side++) {
        cube->uploadPixels(pixels(4, 4), 0, side);
        EXPECT_EQ(f.driver->callsStartingWith(u"generateMipMaps")->length(), side == 5 ? 1 : 0) << side;
    }
    auto* flat = new Texture(4, 4, {TextureFlags::MipMapped});
    flat->uploadPixels(pixels(2, 2), 1);  // a lower level builds nothing
    flat->uploadPixels(pixels(4, 4), 0);
    auto* manual = new Texture(4, 4, {TextureFlags::MipMapped, TextureFlags::ManualMipMapGen});
    manual->uploadPixels(pixels(4, 4), 0);
    EXPECT_EQ(f.driver->callsStartingWith(u"generateMipMaps")->length(), 2);
}

TEST(g3d_mat_Texture, ClearUploadsOnePixelOrRendersIntoLargerTextures) {
    EngineFixture f;
    auto* dot = new Texture(1, 1);
    dot->setName(u"dot");
    f.driver->calls->clear();
    dot->clear(0x102030, 0.5);
    EXPECT_EQ(f.driver->joined(), u"uploadTexturePixels(dot(1x1), 0, 0, 16 32 48 127)");

    auto* cube = new Texture(1, 1, {TextureFlags::Cube});
    f.driver->calls->clear();
    cube->clear(0xFF, 2.0);  // alpha is clamped to 255
    EXPECT_EQ(f.driver->callsStartingWith(u"uploadTexturePixels")->length(), 6);
    EXPECT_TRUE(f.driver->calls->first().endsWith(u"0 0 255 255)"));
    f.driver->calls->clear();
    cube->clear(0xFF, 1.0, 4);
    EXPECT_EQ(f.driver->joined(), u"uploadTexturePixels(Texture_" + rt::String::ofInt(cube->id) + u"(1x1), 0, 4, 0 0 255 255)");

    auto* big = new Texture(8, 8, {TextureFlags::Target, TextureFlags::Cube});
    big->setName(u"big");
    f.driver->calls->clear();
    big->clear(0x00FF00, 0.5, 2);
    EXPECT_EQ(f.driver->joined(), u"setRenderTarget(big(8x8), 2, 0); clear(0 1 0 0.4980392156862745, -, -)");
    EXPECT_EQ(f.engine->getCurrentTarget(), nullptr);
    f.driver->calls->clear();
    big->clear(0);
    EXPECT_EQ(f.driver->callsStartingWith(u"clear")->length(), 6);
}

TEST(g3d_mat_Texture, OnePixelClearsFollowTheNativeByteOrder) {
    EngineFixture f;
    auto* t = new Texture(1, 1);
    Texture::nativeFormat = gcore::PixelFormat::BGRA;
    f.driver->calls->clear();
    t->clear(0x102030);
    EXPECT_EQ(f.driver->joined(), u"uploadTexturePixels(Texture_" + rt::String::ofInt(t->id) + u"(1x1), 0, 0, 48 32 16 255)");
    Texture::nativeFormat = gcore::PixelFormat::ARGB;
    EXPECT_EQ(errorMessage([&] { t->clear(0); }), u"TODO");
    Texture::nativeFormat = gcore::PixelFormat::RGBA;
}

TEST(g3d_mat_Texture, ColourTexturesAreSharedPerColourAndAlpha) {
    EngineFixture f;
    Texture* half = Texture::fromColor(0xFF0000, 0.5);
    EXPECT_EQ(Texture::fromColor(0xFF0000, 0.5), half);
    EXPECT_EQ(Texture::fromColor(0x12FF0000, 0.5), half);  // only the colour's low 24 bits count
    EXPECT_EQ(f.engine->textureColorCache->get(0x7FFF0000), half);
    Texture* opaque = Texture::fromColor(0xFF0000);
    EXPECT_NE(opaque, half);
    EXPECT_EQ(f.engine->textureColorCache->get(static_cast<rt::Int>(0xFFFF0000)), opaque);
    EXPECT_EQ(half->width, 1);

    // After a lost context the colour comes back through its re-creation function.
    half->dispose();
    f.driver->calls->clear();
    half->alloc();
    half->realloc();
    EXPECT_EQ(rt::join(f.driver->callsStartingWith(u"uploadTexturePixels"), u"; "),
              u"uploadTexturePixels(" + half->toString() + u", 0, 0, 255 0 0 127)");
}

TEST(g3d_mat_Texture, TheDefaultCubeIsOnePerEngine) {
    EngineFixture f;
    Texture* cube = Texture::defaultCubeTexture();
    EXPECT_EQ(Texture::defaultCubeTexture(), cube);
    EXPECT_TRUE(cube->hasFlag(TextureFlags::Cube));
    auto* faces = f.driver->callsStartingWith(u"uploadTexturePixels");
    ASSERT_EQ(faces->length(), 6);
    EXPECT_TRUE((*faces)[5].endsWith(u", 0, 5, 32 32 32 255)"));
    EngineFixture other;
    EXPECT_NE(Texture::defaultCubeTexture(), cube);
}

TEST(g3d_mat_Texture, CaptureKeepsTheEvictionClock) {
    EngineFixture f;
    auto* t = new Texture(4, 4);
    t->lastFrame = 77;
    // The recording driver cannot read back: the base driver's refusal comes through.
    EXPECT_EQ(errorMessage([&] { t->capturePixels(); }), u"Can't capture pixels on this platform");
    EXPECT_EQ(t->lastFrame, 77);
    t->preventAutoDispose();
    EXPECT_EQ(t->lastFrame, 0x7FFFFFFF);
}

TEST(g3d_mat_DepthBuffer, AllocatesOnlyWithASize) {
    EngineFixture f;
    auto* empty = new g3d::mat::DepthBuffer(0, 0);
    EXPECT_TRUE(empty->isDisposed());
    auto* d = new g3d::mat::DepthBuffer(64, 32);
    EXPECT_FALSE(d->isDisposed());
    EXPECT_EQ(d->format, g3d::mat::DepthFormat::Depth24);
    EXPECT_FALSE(d->hasStencil());
    d->format = g3d::mat::DepthFormat::Depth24Stencil8;
    EXPECT_TRUE(d->hasStencil());
    d->dispose();
    EXPECT_TRUE(d->isDisposed());
    d->alloc();
    EXPECT_FALSE(d->isDisposed());
    EXPECT_EQ(g3d::mat::DepthBuffer::getDefault(), f.driver->getDefaultDepthBuffer());
}

TEST(g3d_mat_Texture, KtxTexturesTakeTheirFormatAndUploadEveryLevel) {
    EngineFixture f;
    auto* ktx = new gcore::fmt::ktx::Data();
    ktx->format = gcore::PixelFormat::GL_COMPRESSED_RGBA8_ETC2_EAC_;
    ktx->flags->push(TextureFlags::MipMapped);
    ktx->flags->push(TextureFlags::ManualMipMapGen);
    ktx->width = 8;
    ktx->height = 4;
    ktx->numberOfMipmapLevels = 3;
    for (rt::Int level = 0; level < 3; level++) {
        auto* mip = new gcore::fmt::ktx::Mip();
        mip->width = 8 >> level;
        mip->height = 4 >> level;
        mip->faces->push(rt::Bytes::alloc(16));
        ktx->mips->push(mip);
    }
    auto* t = new Texture(1, 1, {TextureFlags::NoAlloc, TextureFlags::CompressedTexture});
    t->setName(u"atlas");
    t->asKTX(ktx);
    EXPECT_EQ(t->format, gcore::PixelFormat::GL_COMPRESSED_RGBA8_ETC2_EAC_);
    EXPECT_EQ(t->width, 8);
    EXPECT_EQ(t->height, 4);
    EXPECT_TRUE(t->hasFlag(TextureFlags::MipMapped));
    EXPECT_EQ(t->t, nullptr);  // NoAlloc: allocated by the first upload
    f.driver->calls->clear();
    t->uploadKTX(ktx, 0);
    EXPECT_EQ(rt::join(f.driver->callsStartingWith(u"upload"), u"; "),
              u"uploadTextureCompressed(atlas(8x4), 8x4, 0); uploadTextureCompressed(atlas(8x4), 4x2, 1); "
              u"uploadTextureCompressed(atlas(8x4), 2x1, 2)");
    EXPECT_EQ(f.driver->callsStartingWith(u"generateMipMaps")->length(), 0);  // the levels came with it
}
