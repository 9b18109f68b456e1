#include "gcore/res/Atlas.h"

#include <gtest/gtest.h>

#include "g2d/Tile.h"
#include "gcore/ImageFixtures.h"
#include "gcore/ResTestSupport.h"
#include "gcore/res/Any.h"
#include "gcore/res/Image.h"
#include "gcore/res/PackFixture.h"

using namespace vvtest;
using gcore::res::Atlas;
using gcore::res::AtlasFrame;

namespace {

using Contents = rt::Map<rt::String, rt::Array<AtlasFrame*>*>;

Contents* contentsOf(PackFixture& p, const char* path) {
    return p.loader->load(rt::String::fromUtf8(path))->to<Atlas>()->getContents();
}

rt::Array<AtlasFrame*>* framesOf(Contents* c, const char* name) { return c->get(rt::String::fromUtf8(name)); }

// "x,y wxh +dx,dy orig WxH" of a frame, or "-" for an empty position.
std::string describe(AtlasFrame* f) {
    if (!f) return "-";
    g2d::Tile* t = f->t;
    return std::to_string(t->x) + "," + std::to_string(t->y) + " " + std::to_string(t->width) + "x" +
           std::to_string(t->height) + " +" + std::to_string(t->dx) + "," + std::to_string(t->dy) + " orig " +
           std::to_string(f->width) + "x" + std::to_string(f->height);
}

std::string describeAll(rt::Array<AtlasFrame*>* frames) {
    if (!frames) return "(none)";
    std::string out;
    for (AtlasFrame* f : *frames) out += (out.empty() ? "" : " | ") + describe(f);
    return out;
}

// Two pages; regions numbered from -1, from 1, from 0, with offsets and an unknown property.
const char* TEXT_ATLAS = R"(
hero.png
size: 64,64
format: RGBA8888
filter: Nearest,Nearest
repeat: none
idle
  rotate: false
  xy: 2, 4
  size: 10, 8
  orig: 16, 16
  offset: 3, 2
  index: -1
walk
  xy: 20, 0
  size: 4, 4
  orig: 4, 4
  offset: 0, 0
  index: 1
walk
  xy: 24, 0
  size: 4, 4
  orig: 4, 4
  offset: 0, 0
  index: 2
walk
  xy: 28, 0
  size: 4, 4
  orig: 4, 4
  offset: 0, 0
  index: 3
  pad: 1, 1
jump
  xy: 0, 20
  size: 5, 5
  orig: 5, 5
  offset: 0, 0
  index: 0

items.png
size: 32, 16
gem
  xy: 1, 1
  size: 6, 6
  orig: 6, 6
  offset: 0, 0
  index: 0
jump
  xy: 10, 1
  size: 5, 5
  orig: 5, 5
  offset: 0, 0
  index: 1
)";

}  // namespace

TEST(gcore_res_Atlas, TextAtlasCutsEveryRegionFromItsPage) {
    PackFixture p;
    p.add("atlas/hero.atlas", TEXT_ATLAS);
    p.add("atlas/hero.png", makePNG(64, 64));
    p.add("atlas/items.png", makePNG(32, 16));
    p.open();
    Contents* c = contentsOf(p, "atlas/hero.atlas");
    struct Case {
        const char* region;
        const char* frames;
    };
    for (Case k : {
             // 10x8 placed 3 from the left and 2 from the bottom of a 16x16 picture: dy 16-(2+8).
             Case{"idle", "2,4 10x8 +3,6 orig 16x16"},
             // Numbered 1..3: shifted to 0..2.
             Case{"walk", "20,0 4x4 +0,0 orig 4x4 | 24,0 4x4 +0,0 orig 4x4 | 28,0 4x4 +0,0 orig 4x4"},
             // Frames 0 and 1 on two pages: both kept.
             Case{"jump", "0,20 5x5 +0,0 orig 5x5 | 10,1 5x5 +0,0 orig 5x5"},
             Case{"gem", "1,1 6x6 +0,0 orig 6x6"},
         })
        EXPECT_EQ(describeAll(framesOf(c, k.region)), k.frames) << k.region;
    EXPECT_EQ(c->size(), 4);
    EXPECT_EQ(p.traced(), "Unknown prop pad");
    // Page textures are the images' own, shared with any other user of the file.
    auto* heroPage = p.loader->loadCache<gcore::res::Image>(u"atlas/hero.png");
    EXPECT_EQ(framesOf(c, "idle")->get(0)->t->innerTex, heroPage->tex);
    EXPECT_EQ(framesOf(c, "jump")->get(1)->t->innerTex, p.loader->loadCache<gcore::res::Image>(u"atlas/items.png")->tex);
    // Parsed once: the same map and the same object for the path.
    EXPECT_EQ(contentsOf(p, "atlas/hero.atlas"), c);
}

TEST(gcore_res_Atlas, TextPageAtAnotherResolutionCutsScaledAndDrawsAtDeclaredSizes) {
    PackFixture p;
    p.add("big.atlas",
          "page.png\nsize: 2048, 2048\nflag\n  xy: 100, 40\n  size: 51, 20\n  orig: 60, 30\n  offset: 4, 6\n  index: -1\n");
    p.add("page.png", makePNG(1024, 4));
    p.open();
    AtlasFrame* f = framesOf(contentsOf(p, "big.atlas"), "flag")->get(0);
    EXPECT_EQ(f->t->x, 50);
    EXPECT_EQ(f->t->y, 20);
    EXPECT_EQ(f->t->width, 51);  // drawn at the packed size
    EXPECT_EQ(f->t->height, 20);
    EXPECT_DOUBLE_EQ(f->t->u2 - f->t->u, 25 / 1024.0);  // the texels of half the rectangle (25.5 cut to 25)
    EXPECT_EQ(f->t->dx, 4);  // offsets are not scaled
    EXPECT_EQ(f->t->dy, 4);
}

TEST(gcore_res_Atlas, TextAtlasRefusesWhatItCannotDraw) {
    struct Case {
        const char* what;
        const char* text;
        const char* error;
    };
    for (Case c : {
             Case{"rotated region", "p.png\nr\n  rotate: true\n  xy: 0, 0\n", "Rotation not supported in atlas"},
             // The index sizes the region's array: a huge one must not allocate billions of slots.
             Case{"index beyond 16 bits", "p.png\nr\n  index: 2000000000\n",
                  "Frame index 2000000000 out of range in atlas a.atlas"},
             // The page scale divides by the declared width.
             Case{"zero page width", "p.png\nsize: 0, 0\nr\n  xy: 1, 1\n", "Invalid page size 0, 0 in atlas a.atlas"},
             Case{"missing page image", "nothere.png\nr\n", "Resource file not found 'nothere.png'"},
         }) {
        PackFixture p;
        p.add("a.atlas", c.text);
        p.add("p.png", makePNG(4, 4));
        p.open();
        Atlas* atlas = p.loader->load(u"a.atlas")->to<Atlas>();
        EXPECT_EQ(errorOf([&] { atlas->getContents(); }), c.error) << c.what;
        EXPECT_EQ(atlas->contents, nullptr) << c.what;  // nothing half-filled is kept
    }
}

namespace {

LeBytes& name(LeBytes& b, const std::string& s) {
    if (s.size() >= 0xFF)
        b.u8(0xFF).u16(static_cast<int>(s.size()));
    else
        b.u8(static_cast<int>(s.size()));
    return b.raw(s);
}

LeBytes& region(LeBytes& b, const std::string& n, std::initializer_list<int> nine) {
    name(b, n);
    for (int v : nine) b.u16(v);
    return b;
}

}  // namespace

TEST(gcore_res_Atlas, BinaryAtlasPrefersKtxPagesAndKeepsFramePositions) {
    std::string longName(300, 'n');
    LeBytes b;
    b.raw("BATL");
    name(b, "ui.png");  // a KTX of that name exists
    region(b, "icon", {1, 2, 3, 8, 6, 1, 2, 10, 9});  // frame 1 only: position 0 stays empty
    region(b, longName, {0, 0, 0, 4, 4, 0, 0, 4, 4});
    b.u8(0);  // end of the page
    name(b, "fx.png");  // no KTX: the PNG
    region(b, "spark", {0, 4, 4, 2, 2, 0, 0, 2, 2});
    b.u8(0).u8(0);  // end of the page, end of the file
    b.raw("whatever follows is not read");

    PackFixture p;
    p.add("atlas/ui.atlas", b.bytes());
    p.add("atlas/ui.ktx", makeKTX({}));
    p.add("atlas/ui.png", makePNG(8, 8));
    p.add("atlas/fx.png", makePNG(16, 16));
    p.open();
    Contents* c = contentsOf(p, "atlas/ui.atlas");
    EXPECT_EQ(describeAll(framesOf(c, "icon")), "- | 2,3 8x6 +1,2 orig 10x9");
    EXPECT_EQ(describeAll(framesOf(c, longName.c_str())), "0,0 4x4 +0,0 orig 4x4");
    EXPECT_EQ(describeAll(framesOf(c, "spark")), "4,4 2x2 +0,0 orig 2x2");
    EXPECT_EQ(framesOf(c, "icon")->get(1)->t->innerTex, p.loader->loadCache<gcore::res::Image>(u"atlas/ui.ktx")->tex);
    EXPECT_EQ(framesOf(c, "spark")->get(0)->t->innerTex, p.loader->loadCache<gcore::res::Image>(u"atlas/fx.png")->tex);
    EXPECT_FALSE(p.loader->cache->exists(u"atlas/ui.png"));
}

TEST(gcore_res_Atlas, BinaryAtlasCutShortNamesTheFile) {
    LeBytes whole;
    whole.raw("BATL");
    name(whole, "ui.png");
    region(whole, "icon", {0, 0, 0, 4, 4, 0, 0, 4, 4});
    for (size_t cut : {size_t{6}, whole.v.size() - 1, whole.v.size() - 12}) {
        LeBytes b;
        b.v.assign(whole.v.begin(), whole.v.begin() + static_cast<long>(cut));
        PackFixture p;
        p.add("ui.atlas", b.bytes());
        p.add("ui.png", makePNG(4, 4));
        p.open();
        EXPECT_EQ(errorOf([&] { contentsOf(p, "ui.atlas"); }), "Truncated atlas file ui.atlas") << cut;
    }
}
