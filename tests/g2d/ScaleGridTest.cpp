#include "g2d/ScaleGrid.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g2d/_TileGroup/TileLayerContent.h"
#include "g2d/col/Bounds.h"
#include "gcore/Pixels.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "gcore/res/Atlas.h"
#include "g2d/SceneShot.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/mat/Texture.h"
#include "mobile/Res.h"

using gltest::at;
using gltest::expectNear;

namespace {

// One piece of a grid as laid in its content: the drawn rectangle and the source rectangle
// in texture pixels.
struct Piece {
    int x0, y0, x1, y1;
    int sx0, sy0, sx1, sy1;
    bool operator==(const Piece& o) const {
        return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1 && sx0 == o.sx0 && sy0 == o.sy0 &&
               sx1 == o.sx1 && sy1 == o.sy1;
    }
};
std::ostream& operator<<(std::ostream& os, const Piece& p) {
    return os << "(" << p.x0 << "," << p.y0 << ")-(" << p.x1 << "," << p.y1 << ") from (" << p.sx0 << "," << p.sy0
              << ")-(" << p.sx1 << "," << p.sy1 << ")";
}

// The pieces of the grid, in the order they were added; builds them first through the bounds.
std::vector<Piece> pieces(g2d::ScaleGrid* g) {
    g->getBounds(g);
    rt::Array<float>* v = g->content->tmp;
    rt::Int tw = g->tile->innerTex->width, th = g->tile->innerTex->height;
    std::vector<Piece> out;
    for (rt::Int q = 0; q * 32 < v->length(); q++) {
        const float* tl = v->begin() + q * 32;
        const float* br = tl + 24;
        out.push_back({static_cast<int>(tl[0]), static_cast<int>(tl[1]), static_cast<int>(br[0]),
                       static_cast<int>(br[1]), static_cast<int>(std::lround(tl[2] * tw)),
                       static_cast<int>(std::lround(tl[3] * th)), static_cast<int>(std::lround(br[2] * tw)),
                       static_cast<int>(std::lround(br[3] * th))});
    }
    return out;
}

// A 30 x 30 tile with borders of 10.
g2d::ScaleGrid* grid30(rt::Int w, rt::Int h, bool tileBorders = false) {
    auto* tex = new g3d::mat::Texture(30, 30, {g3d::mat::TextureFlags::NoAlloc});
    auto* g = new g2d::ScaleGrid(g2d::Tile::fromTexture(tex), 10, 10);
    g->tileBorders = tileBorders;
    g->set_width(w);
    g->set_height(h);
    return g;
}

class g2d_ScaleGrid : public gltest::SceneShot {
protected:
    // A 6 x 6 picture of nine 2 x 2 blocks, each its own colour (ARGB), row by row.
    g2d::Tile* nineColours() {
        auto* px = gcore::Pixels::alloc(6, 6, gcore::PixelFormat::RGBA);
        for (int y = 0; y < 6; y++)
            for (int x = 0; x < 6; x++) px->setPixel(x, y, static_cast<rt::Int>(COLOURS[y / 2 * 3 + x / 2]));
        auto* t = new g3d::mat::Texture(6, 6, {}, gcore::PixelFormat::RGBA);
        t->uploadPixels(px);
        return g2d::Tile::fromTexture(t);
    }
    static gltest::Rgba rgba(unsigned argb) {
        return {static_cast<rt::Int>((argb >> 16) & 0xFF), static_cast<rt::Int>((argb >> 8) & 0xFF),
                static_cast<rt::Int>(argb & 0xFF), static_cast<rt::Int>(argb >> 24)};
    }
    static constexpr unsigned COLOURS[9] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF,
                                            0xFFFF00FF, 0xFF800000, 0xFF008000, 0xFF000080};
};

}  // namespace

TEST(g2d_ScaleGridPieces, StretchedCornersEdgesAndCentre) {
    std::vector<Piece> want = {
        {0, 0, 10, 10, 0, 0, 10, 10},      {90, 0, 100, 10, 20, 0, 30, 10},    // top corners
        {0, 40, 10, 50, 0, 20, 10, 30},    {90, 40, 100, 50, 20, 20, 30, 30},  // bottom corners
        {10, 0, 90, 10, 10, 0, 20, 10},    {10, 40, 90, 50, 10, 20, 20, 30},   // top, bottom
        {0, 10, 10, 40, 0, 10, 10, 20},    {90, 10, 100, 40, 20, 10, 30, 20},  // left, right
        {10, 10, 90, 40, 10, 10, 20, 20},                                      // centre
    };
    auto* g = grid30(100, 50);
    EXPECT_EQ(pieces(g), want);
    auto* b = g->getBounds(g);
    EXPECT_EQ((std::vector<double>{b->xMin, b->yMin, b->xMax, b->yMax}), (std::vector<double>{0, 0, 100, 50}));
    // Defaults: the tile's own size.
    auto* plain = new g2d::ScaleGrid(g->tile, 10, 10);
    EXPECT_EQ(plain->get_width(), 30);
    EXPECT_EQ(plain->get_height(), 30);
}

TEST(g2d_ScaleGridPieces, RepeatedEdgesWithAndWithoutARest) {
    struct Case {
        rt::Int w;
        size_t count;          // pieces in all
        Piece lastTop;         // the last piece along the top edge
    };
    // Height 50: three repeats on each side; width 100: eight repeats, no rest; 105: a 5-pixel rest.
    for (Case c : {Case{100, 4 + 16 + 6 + 1, {80, 0, 90, 10, 10, 0, 20, 10}},
                   Case{105, 4 + 18 + 6 + 1, {90, 0, 95, 10, 10, 0, 15, 10}}}) {
        std::vector<Piece> p = pieces(grid30(c.w, 50, true));
        ASSERT_EQ(p.size(), c.count) << c.w;
        size_t topEdges = (p.size() - 4 - 6 - 1) / 2;
        // Top and bottom pieces alternate after the corners; the last top one ends the row.
        EXPECT_EQ(p[4 + 2 * (topEdges - 1)], c.lastTop) << c.w;
        EXPECT_EQ(p[4], (Piece{10, 0, 20, 10, 10, 0, 20, 10})) << c.w;
        EXPECT_EQ(p[5], (Piece{10, 40, 20, 50, 10, 20, 20, 30})) << c.w;
        // Left and right follow, then the centre, stretched.
        EXPECT_EQ(p[4 + 2 * topEdges], (Piece{0, 10, 10, 20, 0, 10, 10, 20})) << c.w;
        EXPECT_EQ(p[4 + 2 * topEdges + 5], (Piece{c.w - 10, 30, c.w, 40, 20, 10, 30, 20})) << c.w;
        EXPECT_EQ(p.back(), (Piece{10, 10, c.w - 10, 40, 10, 10, 20, 20})) << c.w;
    }
}

TEST(g2d_ScaleGridPieces, SizesAtAndBelowTwiceTheBorder) {
    // At twice the border the middle pieces are there but have no width.
    std::vector<Piece> p = pieces(grid30(20, 50));
    ASSERT_EQ(p.size(), 9u);
    EXPECT_EQ(p[1], (Piece{10, 0, 20, 10, 20, 0, 30, 10}));
    EXPECT_EQ(p[4].x1 - p[4].x0, 0);
    EXPECT_EQ(p[8].x1 - p[8].x0, 0);
    // Below it they get no drawn size either way (never a mirrored one), and the corners overlap.
    for (bool repeat : {false, true}) {
        auto* g = grid30(15, 12, repeat);
        p = pieces(g);
        EXPECT_EQ(p[3], (Piece{5, 2, 15, 12, 20, 20, 30, 30})) << repeat;
        for (size_t i = 4; i < p.size(); i++) {
            EXPECT_GE(p[i].x1, p[i].x0) << i << " " << p[i];
            EXPECT_GE(p[i].y1, p[i].y0) << i << " " << p[i];
            EXPECT_TRUE(p[i].x1 == p[i].x0 || p[i].y1 == p[i].y0) << i << " " << p[i];
        }
        auto* b = g->getBounds(g);
        EXPECT_EQ((std::vector<double>{b->xMin, b->yMin, b->xMax, b->yMax}), (std::vector<double>{0, 0, 15, 12}));
    }
}

TEST(g2d_ScaleGridPieces, RepeatingATileWithoutAMiddleStretchesInstead) {
    // A 20 x 30 tile with borders of 10: nothing to repeat across, 10 pixels down.
    auto* tex = new g3d::mat::Texture(20, 30, {g3d::mat::TextureFlags::NoAlloc});
    auto* g = new g2d::ScaleGrid(g2d::Tile::fromTexture(tex), 10, 10);
    g->tileBorders = true;
    g->set_width(60);
    g->set_height(40);
    std::vector<Piece> p = pieces(g);
    ASSERT_EQ(p.size(), 4u + 2 + 4 + 1);
    EXPECT_EQ(p[4], (Piece{10, 0, 50, 10, 10, 0, 10, 10}));  // one stretched top edge
    EXPECT_EQ(p[6], (Piece{0, 10, 10, 20, 0, 10, 10, 20}));  // repeated down the left
    EXPECT_EQ(p[8], (Piece{0, 20, 10, 30, 0, 10, 10, 20}));
}

TEST(g2d_ScaleGridPieces, EverySetterEmptiesThePiecesAndOneQueryRebuildsThem) {
    auto* g = grid30(100, 50);
    pieces(g);
    EXPECT_EQ(g->content->triCount(), 18);
    auto setters = {+[](g2d::ScaleGrid* s) { s->set_width(s->get_width()); },
                    +[](g2d::ScaleGrid* s) { s->set_height(s->get_height()); },
                    +[](g2d::ScaleGrid* s) { s->set_borderWidth(s->get_borderWidth()); },
                    +[](g2d::ScaleGrid* s) { s->set_borderHeight(s->get_borderHeight()); }};
    for (auto set : setters) {
        set(g);
        EXPECT_EQ(g->content->triCount(), 0);  // even with the same value
        EXPECT_EQ(pieces(g).size(), 9u);
    }
    g->set_width(60);
    g->set_borderWidth(5);
    g->set_height(20);
    std::vector<Piece> p = pieces(g);
    ASSERT_EQ(p.size(), 9u);
    EXPECT_EQ(p[8], (Piece{5, 10, 55, 10, 5, 10, 25, 20}));
}

TEST_F(g2d_ScaleGrid, DrawsNineRegionsInOneCallAtAnySize) {
    auto* g = g2d::ScaleGrid::create(nineColours(), 2, 2, scene);
    g->setPosition(4, 4);
    g->set_width(40);
    g->set_height(20);
    gcore::Pixels* p = shot();
    EXPECT_EQ(engine->drawCalls, 1);
    struct Probe {
        int x, y, region;
    };
    for (Probe pr : {Probe{4, 4, 0}, Probe{5, 5, 0}, Probe{20, 4, 1}, Probe{43, 5, 2}, Probe{4, 14, 3},
                     Probe{6, 6, 4}, Probe{25, 14, 4}, Probe{41, 21, 4}, Probe{43, 12, 5}, Probe{4, 23, 6},
                     Probe{30, 22, 7}, Probe{42, 22, 8}, Probe{43, 23, 8}}) {
        std::string what = "(" + std::to_string(pr.x) + ", " + std::to_string(pr.y) + ")";
        expectNear(at(p, pr.x, pr.y), rgba(COLOURS[pr.region]), what.c_str());
    }
    expectNear(at(p, 44, 10), {0, 0, 0, 0}, "right of the grid");
    expectNear(at(p, 10, 24), {0, 0, 0, 0}, "below the grid");
    // Tinted through the current colour, rebuilt after a setter.
    g->setDefaultColor(0x808080);
    g->set_width(30);
    p = shot();
    expectNear(at(p, 4, 4), {128, 0, 0, 255}, "tinted corner");
    expectNear(at(p, 33, 23), {0, 0, 64, 255}, "moved bottom-right corner");
    expectNear(at(p, 40, 10), {0, 0, 0, 0}, "past the narrower grid");
}

TEST_F(g2d_ScaleGrid, TheSamplePanelKeepsItsOnePixelFrame) {
    mobile::Res::initPak(rt::String::fromUtf8(VV_CONTENT_DIR) + u"/res");
    auto* atlas = gcore::Res::load(u"atlas/ui.atlas")->to<gcore::res::Atlas>();
    gcore::res::AtlasFrame* panel = atlas->getContents()->get(u"panel")->get(0);
    auto* g = g2d::ScaleGrid::create(panel->t, 1, 1, scene);
    g->tileBorders = true;
    g->setPosition(2, 2);
    g->set_width(50);
    g->set_height(30);
    gcore::Pixels* p = shot();
    gcore::Res::set_loader(nullptr);
    const gltest::Rgba light = {0x8A, 0x9A, 0xBA, 255};
    for (auto xy : {std::pair{2, 2}, {26, 2}, {51, 2}, {2, 16}, {51, 31}, {30, 31}, {51, 20}})
        expectNear(at(p, xy.first, xy.second), light, ("frame at " + std::to_string(xy.first) + ", " +
                                                        std::to_string(xy.second)).c_str());
    for (auto xy : {std::pair{3, 3}, {26, 16}, {50, 30}}) {
        gltest::Rgba in = at(p, xy.first, xy.second);
        EXPECT_EQ(in.a, 0xCC) << "translucent inside at " << xy.first << ", " << xy.second;
        EXPECT_LT(in.b, 0x40) << "dark inside at " << xy.first << ", " << xy.second;
    }
    expectNear(at(p, 52, 10), {0, 0, 0, 0}, "right of the panel");
}
