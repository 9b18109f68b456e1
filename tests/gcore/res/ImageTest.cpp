#include "gcore/res/Image.h"

#include <gtest/gtest.h>

#include "gcore/ImageFixtures.h"
#include "gcore/ResTestSupport.h"
#include "gcore/fs/BytesFileEntry.h"
#include "gcore/res/Loader.h"

using namespace vvtest;
using gcore::PixelFormat;
using gcore::res::Image;
using gcore::res::ImageInfo;

namespace {

Image* imageOf(const char* path, rt::Bytes* bytes) {
    return new Image(new gcore::fs::BytesFileEntry(rt::String::fromUtf8(path), bytes));
}

}  // namespace

TEST(gcore_res_Image, SizeComesFromTheHeaderOfEachKind) {
    struct Case {
        const char* what;
        const char* path;
        rt::Bytes* bytes;
        rt::Int format, width, height;
    };
    for (Case c : {
             Case{"png", "a.png", makePNG(5, 3), ImageInfo::PNG, 5, 3},
             Case{"png, chunk before IHDR", "a.png", pngWithChunkBeforeIHDR(7, 2), ImageInfo::PNG, 7, 2},
             Case{"jpeg, APPn before SOF0", "a.jpg", makeJPEG(12, 9), ImageInfo::JPG, 12, 9},
             Case{"jpeg, progressive SOF2", "a.jpg", makeJPEG(6, 4, true), ImageInfo::JPG, 6, 4},
             Case{"gif", "a.gif", makeGIF(), ImageInfo::GIF, 4, 3},
             Case{"tga bottom-left", "a.tga", makeTGA(3, 2, 0), ImageInfo::TGA, 3, 2},
             Case{"tga top-left, upper-case extension", "x.TGA", makeTGA(2, 5, 2), ImageInfo::TGA, 2, 5},
             Case{"ktx", "a.ktx", makeKTX({}), ImageInfo::KTX, 8, 8},
         }) {
        ImageInfo* info = imageOf(c.path, c.bytes)->getSize();
        EXPECT_EQ(info->format, c.format) << c.what;
        EXPECT_EQ(info->width, c.width) << c.what;
        EXPECT_EQ(info->height, c.height) << c.what;
    }
}

TEST(gcore_res_Image, BadHeadersFailWithTheirPathInsteadOfLooping) {
    struct Case {
        const char* what;
        const char* path;
        rt::Bytes* bytes;
        const char* error;
    };
    rt::Bytes* cutPng = makePNG(2, 2)->sub(0, 12);
    for (Case c : {
             Case{"unknown magic", "pics/a.bmp", textBytes("BM......"), "Unsupported texture format pics/a.bmp"},
             Case{"empty file", "pics/e.png", rt::Bytes::alloc(0), "Unsupported texture format pics/e.png"},
             // A zero segment length would otherwise walk the same bytes for ever.
             Case{"jpeg zero-length segment", "j.jpg", bytesOf({0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 1, 2}),
                  "Corrupted image header j.jpg"},
             Case{"jpeg without a frame", "j.jpg", bytesOf({0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 1, 2}),
                  "Corrupted image header j.jpg"},
             Case{"png cut inside the chunks", "p.png", cutPng, "Corrupted image header p.png"},
             Case{"png negative chunk length", "p.png",
                  bytesOf({0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0x80, 0, 0, 0, 'a', 'b', 'c', 'd'}),
                  "Corrupted image header p.png"},
             Case{"short tga", "t.tga", bytesOf({0, 0, 2}), "Corrupted image header t.tga"},
         }) {
        EXPECT_EQ(errorOf([&] { imageOf(c.path, c.bytes)->getSize(); }), c.error) << c.what;
    }
}

TEST(gcore_res_Image, DecodesPngAndJpegInTheAskedOrder) {
    Image* png = imageOf("a.png", makePNG(4, 3));
    gcore::Pixels* p = png->getPixels(PixelFormat::RGBA);
    EXPECT_EQ(p->innerFormat, PixelFormat::RGBA);
    EXPECT_EQ(static_cast<uint32_t>(p->getPixel(3, 2)), 0xFF3020C8u);
    EXPECT_EQ(p->bytes->get(0), 0);  // red of (0, 0), stored first in RGBA
    gcore::Pixels* flipped = png->getPixels(PixelFormat::ARGB, true);
    EXPECT_TRUE(flipped->hasFlag(gcore::Flags::FlipY));
    EXPECT_EQ(flipped->getPixel(3, 2), p->getPixel(3, 2));

    Image* jpg = imageOf("a.jpg", makeJPEG(8, 8));
    gcore::Pixels* j = jpg->getPixels();
    EXPECT_EQ(j->innerFormat, PixelFormat::BGRA);
    uint32_t c = static_cast<uint32_t>(j->getPixel(5, 5));
    EXPECT_EQ(c >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>(c & 0xFF), 128, 2);
    Image* flippedJpg = imageOf("a.jpg", makeJPEG(8, 8));
    EXPECT_TRUE(flippedJpg->getPixels(PixelFormat::RGBA, true)->hasFlag(gcore::Flags::FlipY));
}

TEST(gcore_res_Image, DecoderFailuresNameTheFile) {
    // A PNG whose header is patched to another size no longer matches what the decoder finds.
    rt::Bytes* png = makePNG(4, 4)->sub(0, 40);
    EXPECT_EQ(errorOf([&] { imageOf("ui/broken.png", png)->getPixels(); }), "Failed to decode PNG ui/broken.png");
    rt::Bytes* jpg = makeJPEG(8, 8);
    EXPECT_EQ(Image::decodeJPG(jpg, 9, 8, PixelFormat::BGRA, false), nullptr);
    EXPECT_EQ(errorOf([&] { imageOf("ui/cut.jpg", jpg->sub(0, 200))->getPixels(); }), "Failed to decode JPG ui/cut.jpg");
}

TEST(gcore_res_Image, GifFirstFrameOverTheWholeScreen) {
    gcore::Pixels* p = imageOf("a.gif", makeGIF())->getPixels();
    EXPECT_EQ(p->width, 4);
    EXPECT_EQ(p->height, 3);
    EXPECT_EQ(static_cast<uint32_t>(p->getPixel(1, 1)), 0xFFFF0000u);
    EXPECT_EQ(static_cast<uint32_t>(p->getPixel(2, 1)), 0xFF00FF00u);
    EXPECT_EQ(static_cast<uint32_t>(p->getPixel(1, 2)), 0xFF0000FFu);
    EXPECT_EQ(p->getPixel(2, 2), 0);  // the transparent index
    EXPECT_EQ(p->getPixel(0, 0), 0);  // outside the frame
}

TEST(gcore_res_Image, TgaOfBothOriginsReadsTheSamePicture) {
    for (int origin : {0, 2}) {
        gcore::Pixels* p = imageOf("a.tga", makeTGA(3, 2, origin))->getPixels();
        EXPECT_EQ(p->innerFormat, PixelFormat::ARGB);
        EXPECT_EQ(p->hasFlag(gcore::Flags::FlipY), origin == 0);
        EXPECT_EQ(static_cast<uint32_t>(p->getPixel(2, 1)), 0xFF020107u) << origin;
        EXPECT_EQ(static_cast<uint32_t>(p->getPixel(0, 0)), 0xFF000007u) << origin;
    }
    EXPECT_EQ(errorOf([] { imageOf("a.tga", makeTGA(2, 2, 2, 10))->getPixels(); }), "Not supported RunLengthTrueColor/32");
    EXPECT_EQ(errorOf([] { imageOf("a.tga", makeTGA(2, 2, 2, 2, 24))->getPixels(); }), "Not supported UncompressedTrueColor/24");
    EXPECT_EQ(errorOf([] { imageOf("a.tga", makeTGA(2, 2, 3))->getPixels(); }), "Not supported TopRight");
}

TEST(gcore_res_Image, KtxPixelsAreLevelZeroAsStored) {
    gcore::Pixels* p = imageOf("t.ktx", makeKTX({}))->getPixels();
    EXPECT_EQ(p->innerFormat, PixelFormat::GL_COMPRESSED_RGB8_ETC2_);
    EXPECT_EQ(p->width, 8);
    EXPECT_EQ(p->bytes->length(), 32);
    EXPECT_EQ(p->bytes->get(31), 31);
}

TEST(gcore_res_Image, FillRetriesThenRaisesItsError) {
    int runs = 0;
    Image::retryFill([&] {
        if (++runs < 2) throw rt::Error(u"busy");
    });
    EXPECT_EQ(runs, 2);
    runs = 0;
    EXPECT_EQ(errorOf([&] { Image::retryFill([&] {
                  runs++;
                  throw rt::Error(u"GPU lost");
              }); }),
              "GPU lost");
    EXPECT_EQ(runs, Image::FILL_TRIES);
}
