#include "gcore/Pixels.h"

#include <gtest/gtest.h>

#include "gcore/ResTestSupport.h"
#include "gcore/res/Image.h"

using namespace vvtest;
using gcore::PixelFormat;
using gcore::Pixels;

namespace {

// A 2 x 2 buffer: red, green on the top row; blue, half-transparent white below.
Pixels* sample(PixelFormat f) {
    Pixels* p = Pixels::alloc(2, 2, f);
    p->setPixel(0, 0, static_cast<rt::Int>(0xFFFF0000));
    p->setPixel(1, 0, static_cast<rt::Int>(0xFF00FF00));
    p->setPixel(0, 1, static_cast<rt::Int>(0xFF0000FF));
    p->setPixel(1, 1, static_cast<rt::Int>(0x80FFFFFF));
    return p;
}

std::vector<uint32_t> colours(Pixels* p) {
    std::vector<uint32_t> v;
    for (rt::Int c : *p->toVector()) v.push_back(static_cast<uint32_t>(c));
    return v;
}

const std::vector<uint32_t> SAMPLE = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF};

}  // namespace

TEST(gcore_Pixels, ByteOrderInMemoryFollowsTheFormatName) {
    struct Case {
        PixelFormat f;
        std::vector<int> firstPixel;  // bytes of opaque red
    };
    for (Case c : {Case{PixelFormat::ARGB, {0xFF, 0xFF, 0, 0}}, Case{PixelFormat::BGRA, {0, 0, 0xFF, 0xFF}},
                   Case{PixelFormat::RGBA, {0xFF, 0, 0, 0xFF}}}) {
        Pixels* p = sample(c.f);
        for (int k = 0; k < 4; k++) EXPECT_EQ(p->bytes->get(k), c.firstPixel[k]) << gcore::pixelFormatName(c.f).toStdString();
        EXPECT_EQ(colours(p), SAMPLE);
    }
}

TEST(gcore_Pixels, ConversionsKeepTheColours) {
    PixelFormat all[] = {PixelFormat::ARGB, PixelFormat::BGRA, PixelFormat::RGBA};
    for (PixelFormat from : all)
        for (PixelFormat to : all) {
            Pixels* p = sample(from);
            p->convert(to);
            EXPECT_EQ(p->innerFormat, to);
            EXPECT_EQ(colours(p), SAMPLE) << gcore::pixelFormatName(from).toStdString() << " -> "
                                          << gcore::pixelFormatName(to).toStdString();
        }
    Pixels* rg = sample(PixelFormat::BGRA);
    rg->convert(PixelFormat::RG8);
    EXPECT_EQ(rg->bytesPerPixel, 2);
    EXPECT_EQ(rg->bytes->length(), 8);
    EXPECT_EQ(rg->bytes->get(0), 0xFF);  // red of the red pixel
    EXPECT_EQ(rg->bytes->get(3), 0xFF);  // green of the green pixel
    EXPECT_EQ(errorOf([] { sample(PixelFormat::RGBA)->convert(PixelFormat::RG8); }), "Cannot convert from RGBA to RG8");
    EXPECT_EQ(errorOf([] { Pixels::alloc(1, 1, PixelFormat::R8)->getPixel(0, 0); }),
              "Unsupported format for this operation : R8");
}

TEST(gcore_Pixels, ReadOnlyBuffersAreCopiedBeforeAnyChangeButNotForNothing) {
    Pixels* p = sample(PixelFormat::BGRA);
    rt::Bytes* shared = p->bytes;
    p->flags |= gcore::flagBit(gcore::Flags::ReadOnly);
    p->convert(PixelFormat::BGRA);  // same format: nothing, not even a copy
    EXPECT_EQ(p->bytes, shared);
    p->setFlip(true);
    EXPECT_NE(p->bytes, shared);
    EXPECT_FALSE(p->hasFlag(gcore::Flags::ReadOnly));
    EXPECT_EQ(shared->get(2), 0xFF);  // the shared bytes still hold red first
}

TEST(gcore_Pixels, FlippingMovesRowsNotColours) {
    Pixels* p = sample(PixelFormat::ARGB);
    rt::Int before = p->getPixel(0, 0);
    p->setFlip(true);
    EXPECT_EQ(p->getPixel(0, 0), before);
    EXPECT_EQ(p->bytes->get(8 + 1), 0xFF);  // red now stored in the second row
    p->setFlip(false);
    EXPECT_EQ(p->bytes->get(1), 0xFF);
    Pixels* odd = Pixels::alloc(3, 2, PixelFormat::RGB8);  // 9-byte rows
    EXPECT_EQ(errorOf([&] { odd->setFlip(true); }), "Unsupported format for this operation : RGB8");
}

TEST(gcore_Pixels, MakeSquarePadsWithZerosToPowersOfTwo) {
    Pixels* p = Pixels::alloc(300, 200, PixelFormat::BGRA);
    p->setPixel(299, 199, static_cast<rt::Int>(0xFF123456));
    Pixels* sq = p->makeSquare(true);
    EXPECT_EQ(sq->width, 512);
    EXPECT_EQ(sq->height, 256);
    EXPECT_EQ(p->width, 300);  // the copy leaves the original alone
    EXPECT_EQ(static_cast<uint32_t>(sq->getPixel(299, 199)), 0xFF123456u);
    EXPECT_EQ(sq->getPixel(300, 199), 0);
    EXPECT_EQ(sq->getPixel(0, 200), 0);
    Pixels* already = Pixels::alloc(64, 32, PixelFormat::BGRA);
    EXPECT_EQ(already->makeSquare(), already);
    p->makeSquare(false);
    EXPECT_EQ(p->width, 512);
}

TEST(gcore_Pixels, PixelAccessOutsideTheBuffer) {
    Pixels* p = sample(PixelFormat::BGRA);
    EXPECT_EQ(p->getPixel(5, 5), 0);
    EXPECT_NE(errorOf([&] { p->setPixel(5, 5, 1); }), "(no error)");
}

TEST(gcore_Pixels, PngRoundTripThroughTheDecoder) {
    for (PixelFormat f : {PixelFormat::ARGB, PixelFormat::RGBA}) {
        Pixels* p = sample(f);
        p->setFlip(true);  // written top row first whatever the storage
        rt::Bytes* png = p->toPNG();
        Pixels* back = gcore::res::Image::decodePNG(png, 2, 2, PixelFormat::BGRA, false);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(colours(back), SAMPLE);
    }
}

TEST(gcore_Pixels, HostileSizesAreRefusedBeforeAllocating) {
    for (auto wh : {std::pair{100000, 1}, std::pair{16384, 16384}, std::pair{-1, 4}}) {
        EXPECT_EQ(errorOf([&] { Pixels::alloc(wh.first, wh.second, PixelFormat::BGRA); }).rfind("Image too large", 0), 0u);
    }
    EXPECT_EQ(Pixels::alloc(16384, 1, PixelFormat::BGRA)->bytes->length(), 65536);
}

TEST(gcore_Pixels, AShortBufferIsRefusedNotOverrun) {
    auto* p = new Pixels(4, 4, rt::Bytes::alloc(20), PixelFormat::BGRA);
    EXPECT_EQ(errorOf([&] { p->convert(PixelFormat::RGBA); }), "Pixel buffer too small for 4x4 BGRA");
    EXPECT_EQ(errorOf([&] { p->setFlip(true); }), "Pixel buffer too small for 4x4 BGRA");
    EXPECT_EQ(errorOf([&] { (new Pixels(3, 3, rt::Bytes::alloc(8), PixelFormat::BGRA))->makeSquare(); }),
              "Pixel buffer too small for 3x3 BGRA");
}
