#include <gtest/gtest.h>

#include "g3d/RecordingDriver.h"
#include "gcore/ImageFixtures.h"
#include "gcore/ResTestSupport.h"
#include "gcore/fs/BytesFileEntry.h"
#include "gcore/res/Any.h"
#include "gcore/res/Image.h"

using namespace vvtest;
using g3d::test::EngineFixture;
using gcore::res::Image;

namespace {

Image* imageOf(const char* path, rt::Bytes* bytes) {
    return new Image(new gcore::fs::BytesFileEntry(rt::String::fromUtf8(path), bytes));
}

std::string uploads(EngineFixture& f) { return str(rt::join(f.driver->callsStartingWith(u"upload"), u"; ")); }

}  // namespace

TEST(gcore_res_Image, OneTextureFilledFromThePixelsAndRefilledAfterALoss) {
    EngineFixture f;
    Image* img = imageOf("ui/logo.png", makePNG(6, 3));
    g3d::mat::Texture* t = img->toTexture();
    EXPECT_EQ(img->toTexture(), t);
    EXPECT_EQ(str(t->name), "ui/logo.png");
    EXPECT_EQ(t->width, 6);
    EXPECT_EQ(t->height, 3);
    EXPECT_TRUE(t->hasFlag(g3d::mat::TextureFlags::WasCleared));
    EXPECT_EQ(f.driver->callsStartingWith(u"uploadTexturePixels")->length(), 1);
    ASSERT_TRUE(static_cast<bool>(t->realloc));
    t->realloc();  // what the renderer does after losing the GPU memory
    EXPECT_EQ(f.driver->callsStartingWith(u"uploadTexturePixels")->length(), 2);
}

TEST(gcore_res_Image, WithoutNpotTheTextureIsPaddedButTheImageKeepsItsSize) {
    EngineFixture f;
    Image::ALLOW_NPOT = false;
    Image* img = imageOf("a.png", makePNG(300, 200));
    g3d::mat::Texture* t = img->toTexture();
    Image::ALLOW_NPOT = true;
    EXPECT_EQ(t->width, 512);
    EXPECT_EQ(t->height, 256);
    EXPECT_EQ(img->getSize()->width, 300);
    EXPECT_NE(uploads(f).find("uploadTexturePixels(a.png(512x256), 0, 0"), std::string::npos) << uploads(f);
}

TEST(gcore_res_Image, KtxTexturesTakeTheFilesFormatAndLevels) {
    EngineFixture f;
    KtxSpec s;
    s.levels = 2;
    g3d::mat::Texture* t = imageOf("atlas/ui.ktx", makeKTX(s))->toTexture();
    EXPECT_EQ(t->format, gcore::PixelFormat::GL_COMPRESSED_RGB8_ETC2_);
    EXPECT_TRUE(t->hasFlag(g3d::mat::TextureFlags::CompressedTexture));
    EXPECT_EQ(uploads(f), "uploadTextureCompressed(atlas/ui.ktx(8x8), 8x8, 0); "
                          "uploadTextureCompressed(atlas/ui.ktx(8x8), 4x4, 1)");
}

TEST(gcore_res_Image, AFillThatKeepsFailingGivesUpWithItsError) {
    EngineFixture f;
    rt::Bytes* cut = makePNG(4, 4)->sub(0, 40);  // the header reads, the pixels do not
    EXPECT_EQ(errorOf([&] { imageOf("ui/cut.png", cut)->toTexture(); }), "Failed to decode PNG ui/cut.png");
    EXPECT_EQ(f.driver->callsStartingWith(u"uploadTexturePixels")->length(), 0);
}
