#include <gtest/gtest.h>

#include "g2d/Tile.h"
#include "g3d/RecordingDriver.h"
#include "gcore/BitmapData.h"
#include "gcore/ImageFixtures.h"
#include "gcore/ResTestSupport.h"
#include "gcore/fmt/pak/FileSystem.h"
#include "gcore/fmt/pak/Writer.h"
#include "gcore/fs/BytesFileEntry.h"
#include "gcore/res/Any.h"
#include "gcore/res/Image.h"
#include "gcore/res/Loader.h"
#include "rt/BytesInput.h"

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

TEST(gcore_res_Image, TilesCoverThePictureNotItsPadding) {
    EngineFixture f;
    Image::ALLOW_NPOT = false;
    Image* img = imageOf("ui/panel.png", makePNG(300, 200));
    g2d::Tile* t = img->toTile();
    Image::ALLOW_NPOT = true;
    EXPECT_EQ(t->innerTex, img->toTexture());
    EXPECT_EQ(t->width, 300);
    EXPECT_EQ(t->height, 200);
    EXPECT_EQ(t->x, 0);
    EXPECT_DOUBLE_EQ(t->u2, 300 / 512.0);
    EXPECT_DOUBLE_EQ(t->v2, 200 / 256.0);
    // A new tile each time, over the one texture filled once.
    g2d::Tile* again = img->toTile();
    EXPECT_NE(again, t);
    EXPECT_EQ(again->innerTex, t->innerTex);
    EXPECT_EQ(f.driver->callsStartingWith(u"uploadTexturePixels")->length(), 1);
}

TEST(gcore_res_Any, TilesOfTwoHandlesShareTheCachedImagesTexture) {
    EngineFixture f;
    auto* w = new gcore::fmt::pak::Writer();
    w->addFile(u"ui/icon.png", makePNG(5, 3));
    auto* fs = new gcore::fmt::pak::FileSystem();
    fs->addPak(new rt::BytesInput(w->build()));
    auto* loader = new gcore::res::Loader(fs);
    g2d::Tile* a = loader->load(u"ui/icon.png")->toTile();
    g2d::Tile* b = loader->load(u"ui/icon.png")->toTile();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->innerTex, b->innerTex);
    EXPECT_EQ(a->innerTex, loader->loadCache<Image>(u"ui/icon.png")->tex);
    EXPECT_EQ(a->width, 5);
    EXPECT_EQ(a->height, 3);
    EXPECT_EQ(f.driver->callsStartingWith(u"uploadTexturePixels")->length(), 1);
}

namespace {

// The driver also notes uploads of platform bitmaps.
class BitmapDriver : public g3d::test::RecordingDriver {
public:
    void uploadTextureBitmap(g3d::mat::Texture* t, gcore::BitmapData* bmp, rt::Int mip, rt::Int side) override {
        calls->push(u"uploadTextureBitmap(" + t->toString() + u")");
        lastBitmap = bmp;
    }
    gcore::BitmapData* lastBitmap = nullptr;
};

// An entry of a platform that decodes pictures by itself and answers some time later.
class PlatformEntry : public gcore::fs::BytesFileEntry {
public:
    using BytesFileEntry::BytesFileEntry;
    void loadBitmap(rt::Fn<void(gcore::fs::LoadedBitmap*)> onLoaded) override { pending->push(onLoaded); }
    // Answers the oldest request with a w x h bitmap of one grey.
    gcore::BitmapInnerDataImpl* answer(rt::Int w, rt::Int h) {
        auto* d = new gcore::BitmapInnerDataImpl();
        d->width = w;
        d->height = h;
        d->pixels = rt::Bytes::alloc(w * h * 4);
        d->pixels->fill(0, w * h * 4, 0x80);
        rt::Fn<void(gcore::fs::LoadedBitmap*)> cb = pending->shift();
        cb(new gcore::fs::LoadedBitmap(d));
        return d;
    }
    rt::Array<rt::Fn<void(gcore::fs::LoadedBitmap*)>>* pending = new rt::Array<rt::Fn<void(gcore::fs::LoadedBitmap*)>>();
};

struct AsyncFixture {
    BitmapDriver* driver = new BitmapDriver();
    AsyncFixture() {
        gcore::Window::inst = gcore::Window::detached(800, 600);
        auto* engine = new g3d::Engine(driver);
        engine->backgroundColor = std::nullopt;
        engine->init();
        driver->calls->clear();
        Image::DEFAULT_ASYNC = true;
    }
    ~AsyncFixture() { Image::DEFAULT_ASYNC = false; }
};

bool loading(g3d::mat::Texture* t) { return t->hasFlag(g3d::mat::TextureFlags::Loading); }

}  // namespace

TEST(gcore_res_Image, AsynchronousFillWaitsForThePlatformsBitmap) {
    AsyncFixture f;
    auto* entry = new PlatformEntry(u"ui/news.png", makePNG(6, 3));
    auto* img = new Image(entry);
    g3d::mat::Texture* t = img->toTexture();
    EXPECT_TRUE(loading(t));
    EXPECT_EQ(entry->pending->length(), 1);
    EXPECT_EQ(str(f.driver->joined()), "");  // no GPU memory until the pixels are there
    EXPECT_FALSE(t->hasFlag(g3d::mat::TextureFlags::WasCleared));
    EXPECT_FALSE(static_cast<bool>(t->realloc));
    int ran = 0;
    t->waitLoads = new rt::Array<rt::Fn<void()>>();
    t->waitLoads->push([&] {
        ran++;
        EXPECT_FALSE(loading(t));  // waiters see the texture ready
    });

    gcore::BitmapInnerDataImpl* delivered = entry->answer(6, 3);
    EXPECT_EQ(str(f.driver->joined()), "allocTexture(ui/news.png(6x3)); uploadTextureBitmap(ui/news.png(6x3))");
    ASSERT_NE(f.driver->lastBitmap, nullptr);
    EXPECT_EQ(f.driver->lastBitmap->data, delivered);  // handed over, not copied
    EXPECT_FALSE(loading(t));
    EXPECT_TRUE(t->hasFlag(g3d::mat::TextureFlags::WasCleared));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(t->waitLoads, nullptr);

    // After a lost context the reload asks the platform again.
    ASSERT_TRUE(static_cast<bool>(t->realloc));
    t->realloc();
    EXPECT_TRUE(loading(t));
    EXPECT_EQ(entry->pending->length(), 1);
    entry->answer(6, 3);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(f.driver->callsStartingWith(u"uploadTextureBitmap")->length(), 2);
}

TEST(gcore_res_Image, AsynchronousBitmapSmallerThanItsTextureIsPadded) {
    AsyncFixture f;
    Image::ALLOW_NPOT = false;
    auto* entry = new PlatformEntry(u"ui/odd.png", makePNG(3, 3));
    g3d::mat::Texture* t = (new Image(entry))->toTexture();
    Image::ALLOW_NPOT = true;
    entry->answer(3, 3);
    EXPECT_EQ(f.driver->callsStartingWith(u"uploadTextureBitmap")->length(), 0);
    EXPECT_EQ(str(rt::join(f.driver->callsStartingWith(u"uploadTexturePixels"), u"; ")),
              "uploadTexturePixels(ui/odd.png(4x4), 0, 0, 128 128 128 128)");
    EXPECT_FALSE(loading(t));
}

TEST(gcore_res_Image, AsynchronousFillNeedsAnEntryThatDecodesBitmaps) {
    AsyncFixture f;
    EXPECT_EQ(errorOf([&] { imageOf("ui/logo.png", makePNG(2, 2))->toTexture(); }), "Not implemented");
}
