#include "gcore/fmt/ktx/Reader.h"

#include <gtest/gtest.h>

#include "gcore/ImageFixtures.h"
#include "gcore/ResTestSupport.h"
#include "gcore/fmt/ktx/Data.h"
#include "gcore/fmt/ktx/Tools.h"
#include "rt/BytesInput.h"

using namespace vvtest;
using gcore::fmt::ktx::Data;
using gcore::fmt::ktx::Reader;
using g3d::mat::TextureFlags;

namespace {

Data* readKtx(const KtxSpec& s) { return (new Reader(new rt::BytesInput(makeKTX(s))))->read(); }

}  // namespace

TEST(gcore_fmt_ktx_Reader, ReadsLevelsFacesAndFlags) {
    for (bool big : {false, true}) {
        KtxSpec s;
        s.levels = 3;
        s.bigEndian = big;
        s.keyValue = {1, 2, 3, 4, 5, 6, 7, 8};
        Data* d = readKtx(s);
        EXPECT_EQ(d->format, gcore::PixelFormat::GL_COMPRESSED_RGB8_ETC2_);
        EXPECT_EQ(d->numberOfMipmapLevels, 3);
        ASSERT_EQ(d->mips->length(), 3);
        EXPECT_EQ((*d->mips)[2]->width, 2);
        EXPECT_EQ((*(*d->mips)[1]->faces)[0]->length(), 8);
        EXPECT_EQ((*(*d->mips)[1]->faces)[0]->get(0), 1);  // level 1's bytes count up from 1
        EXPECT_EQ(d->flags->length(), 3);
        EXPECT_TRUE(d->flags->contains(TextureFlags::CompressedTexture));
        EXPECT_TRUE(d->flags->contains(TextureFlags::MipMapped));
        auto* level = gcore::fmt::ktx::Tools::getMipData(d, 1, 0);
        EXPECT_EQ(level->width, 4);
        EXPECT_EQ(level->level, 1);
    }
}

TEST(gcore_fmt_ktx_Reader, ZeroLevelsCountAsOneWithoutMipFlags) {
    KtxSpec s;
    s.levels = 0;
    Data* d = readKtx(s);
    EXPECT_EQ(d->numberOfMipmapLevels, 1);
    EXPECT_EQ(d->mips->length(), 1);
    ASSERT_EQ(d->flags->length(), 1);
    EXPECT_EQ((*d->flags)[0], TextureFlags::CompressedTexture);
}

TEST(gcore_fmt_ktx_Reader, RefusesWhatItCannotUpload) {
    struct Case {
        const char* what;
        KtxSpec spec;
        const char* error;
    };
    auto with = [](auto f) {
        KtxSpec s;
        f(s);
        return s;
    };
    for (Case c : {
             Case{"plain bytes", with([](KtxSpec& s) { s.glType = 0x1401, s.glFormat = 0x1908; }),
                  "[KTX] Unsupported glType 0x1401"},
             Case{"type size 3", with([](KtxSpec& s) { s.glTypeSize = 3; }), "[KTX] Unsupported glTypeSize \"3\"."},
             Case{"half compressed", with([](KtxSpec& s) { s.glFormat = 0x1908; }),
                  "[KTX] glType and glFormat must be zero. Broken compression?"},
             Case{"no width", with([](KtxSpec& s) { s.width = 0; }),
                  "[KTX] texture must have width or height if it has depth."},
             Case{"depth without height", with([](KtxSpec& s) { s.height = 0, s.depth = 2; }),
                  "[KTX] texture must have width or height if it has depth."},
             Case{"two faces", with([](KtxSpec& s) { s.faces = 2; }), "[KTX] numberOfFaces must be either 1 or 6"},
             Case{"3D cube", with([](KtxSpec& s) { s.faces = 6, s.depth = 2; }), "[KTX] cubemap needs 2D faces."},
             Case{"unknown compression", with([](KtxSpec& s) { s.glInternalFormat = 0x1234; }),
                  "[KTX] Unsupported glInternalFormat 0x1234"},
         }) {
        EXPECT_EQ(errorOf([&] { readKtx(c.spec); }), c.error) << c.what;
    }
    EXPECT_EQ(errorOf([] { (new Reader(new rt::BytesInput(textBytes("not a ktx file at all"))))->read(); }),
              "Invalid header");
    rt::Bytes* cut = makeKTX({})->sub(0, 70);
    EXPECT_EQ(errorOf([&] { (new Reader(new rt::BytesInput(cut)))->read(); }), "Eof");
    EXPECT_FALSE(gcore::fmt::ktx::Tools::isKTXData(new rt::BytesInput(makePNG(1, 1))));
    EXPECT_TRUE(gcore::fmt::ktx::Tools::isKTXData(new rt::BytesInput(makeKTX({}))));
}
