// The atlases and fonts the build draws into the sample pack, read back from the packed archive
// through the real loader.
#include <gtest/gtest.h>

#include "g2d/Tile.h"
#include "g3d/RecordingDriver.h"
#include "gcore/Pixels.h"
#include "gcore/Res.h"
#include "gcore/ResTestSupport.h"
#include "gcore/res/Any.h"
#include "gcore/res/Atlas.h"
#include "gcore/res/Image.h"
#include "gcore/res/Loader.h"
#include "mobile/Res.h"

using namespace vvtest;
using gcore::res::Atlas;
using gcore::res::AtlasFrame;

namespace {

struct SamplePack {
    g3d::test::EngineFixture engine;
    SamplePack() { mobile::Res::initPak(rt::String::fromUtf8(VV_CONTENT_DIR) + u"/res"); }
    ~SamplePack() { gcore::Res::set_loader(nullptr); }
};

rt::Array<AtlasFrame*>* framesOf(const char* atlas, const char* region) {
    return gcore::Res::load(rt::String::fromUtf8(atlas))->to<Atlas>()->getContents()->get(rt::String::fromUtf8(region));
}

// The page pixel under a frame's tile at (x, y) from its corner.
uint32_t pixelIn(const char* page, AtlasFrame* f, int x, int y) {
    gcore::Pixels* p = gcore::Res::load(rt::String::fromUtf8(page))->toImage()->getPixels();
    return static_cast<uint32_t>(p->getPixel(f->t->x + x, f->t->y + y));
}

}  // namespace

TEST(gcore_res_SamplePack, AtlasesOfBothLayoutsLoadFromTheArchive) {
    SamplePack pack;
    struct Case {
        const char* atlas;
        const char* region;
        int frames, x, y, w, h, dx, dy, origW, origH;  // of the first frame
    };
    for (Case c : {
             Case{"atlas/ui.atlas", "button", 1, 0, 0, 24, 12, 0, 0, 24, 12},
             Case{"atlas/ui.atlas", "coin", 4, 26, 0, 8, 8, 0, 0, 8, 8},  // numbered from 1 in the file
             Case{"atlas/ui.atlas", "pointer", 1, 0, 14, 7, 7, 1, 1, 9, 9},
             Case{"atlas/ui.atlas", "panel", 1, 10, 14, 12, 12, 0, 0, 12, 12},
             Case{"atlas/icons.atlas", "heart", 1, 0, 0, 8, 8, 0, 0, 8, 8},
             Case{"atlas/icons.atlas", "gem", 1, 8, 0, 8, 8, 0, 0, 8, 8},
             Case{"atlas/icons.atlas", "dot", 2, 16, 0, 4, 4, 2, 2, 8, 8},
         }) {
        rt::Array<AtlasFrame*>* frames = framesOf(c.atlas, c.region);
        ASSERT_NE(frames, nullptr) << c.region;
        EXPECT_EQ(frames->length(), c.frames) << c.region;
        AtlasFrame* f = frames->get(0);
        ASSERT_NE(f, nullptr) << c.region;
        EXPECT_EQ((std::vector<int>{f->t->x, f->t->y, f->t->width, f->t->height, f->t->dx, f->t->dy, f->width, f->height}),
                  (std::vector<int>{c.x, c.y, c.w, c.h, c.dx, c.dy, c.origW, c.origH}))
            << c.region;
        EXPECT_NE(f->t->innerTex, nullptr) << c.region;
    }
    // The tiles cut what was drawn there: the coin turns edge-on in its third frame.
    rt::Array<AtlasFrame*>* coin = framesOf("atlas/ui.atlas", "coin");
    EXPECT_EQ(pixelIn("atlas/ui.png", coin->get(0), 1, 4), 0xFFE8B830u);
    EXPECT_EQ(pixelIn("atlas/ui.png", coin->get(2), 4, 4), 0xFFE8B830u);
    EXPECT_EQ(pixelIn("atlas/ui.png", coin->get(2), 1, 4) >> 24, 0u);
    EXPECT_EQ(pixelIn("atlas/icons.png", framesOf("atlas/icons.atlas", "dot")->get(1), 4, 4), 0xFFFFFFFFu);
}
