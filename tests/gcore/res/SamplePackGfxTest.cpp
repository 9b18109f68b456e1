// The atlases and fonts the build draws into the sample pack, read back from the packed archive
// through the real loader.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "g2d/Font.h"
#include "g2d/FontChar.h"
#include "g2d/Tile.h"
#include "g3d/RecordingDriver.h"
#include "gcore/Pixels.h"
#include "gcore/Res.h"
#include "gcore/ResTestSupport.h"
#include "gcore/res/Any.h"
#include "gcore/res/Atlas.h"
#include "gcore/res/BitmapFont.h"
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

namespace {

struct SourceGlyph {
    int code;
    std::vector<std::string> rows;
};

// The glyph pictures the pixel font is drawn from.
std::vector<SourceGlyph> pixelFontSource() {
    std::ifstream in(VV_SOURCE_DIR "/content/gfx/pixel_font.txt");
    std::vector<SourceGlyph> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("U+", 0) == 0) {
            out.push_back(SourceGlyph{std::stoi(line.substr(2), nullptr, 16), {}});
        } else if (!out.empty() && out.back().rows.size() < 5 && !line.empty()) {
            out.back().rows.push_back(line);
        }
    }
    return out;
}

}  // namespace

TEST(gcore_res_SamplePack, PixelFontsOfBothLayoutsDrawTheirSourcePictures) {
    SamplePack pack;
    std::vector<SourceGlyph> source = pixelFontSource();
    ASSERT_GT(source.size(), 60u);
    for (int scale : {1, 2}) {
        std::string path = "fonts/exported/pixel_" + std::to_string(6 * scale);
        g2d::Font* f = gcore::Res::load(rt::String::fromUtf8(path + ".fnt"))->to<gcore::res::BitmapFont>()->toFont();
        EXPECT_EQ(str(f->name), "Pixel") << path;
        EXPECT_EQ((std::vector<int>{f->size, f->lineHeight, f->baseLine}), (std::vector<int>{6 * scale, 8 * scale, 6 * scale}))
            << path;
        EXPECT_EQ(str(f->tilePath), "pixel_" + std::to_string(6 * scale) + ".png");
        EXPECT_EQ(f->defaultChar, f->glyphs->get(0x25A1)) << path;
        EXPECT_EQ(f->glyphs->get(32)->width, 3 * scale) << path;
        EXPECT_EQ(f->glyphs->get('V')->getKerningOffset('A'), -scale) << path;
        EXPECT_EQ(f->glyphs->get('a')->t->x, f->glyphs->get('A')->t->x) << path;  // lower case reuses the capitals
        EXPECT_EQ(f->glyphFor(0x00E9), f->glyphs->get('e')) << path;  // é drawn as e
        EXPECT_EQ(f->glyphFor(0x4E00), f->glyphs->get(0x25A1)) << path;  // no glyph: the white square
        gcore::Pixels* page = gcore::Res::load(rt::String::fromUtf8(path + ".png"))->toImage()->getPixels();
        for (const SourceGlyph& g : source) {
            g2d::FontChar* c = f->glyphs->get(g.code);
            ASSERT_NE(c, nullptr) << path << " " << g.code;
            EXPECT_EQ(c->t->innerTex, f->tile->innerTex);
            EXPECT_EQ(c->t->width, static_cast<int>(g.rows[0].size()) * scale) << path << " " << g.code;
            EXPECT_EQ(c->t->height, 5 * scale);
            EXPECT_EQ(c->t->dy, scale);
            std::string drawn;
            for (int row = 0; row < 5; row++) {
                for (size_t col = 0; col < g.rows[0].size(); col++) {
                    auto px = static_cast<uint32_t>(page->getPixel(c->t->x + static_cast<int>(col) * scale, c->t->y + row * scale));
                    drawn += (px >> 24) ? '#' : '.';
                }
                drawn += row < 4 ? "|" : "";
            }
            std::string expected;
            for (int row = 0; row < 5; row++) expected += g.rows[row] + (row < 4 ? "|" : "");
            EXPECT_EQ(drawn, expected) << path << " " << g.code;
        }
    }
}
