#include "g2d/filter/Filter.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "g2d/Bitmap.h"
#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g2d/col/Bounds.h"
#include "g3d/Engine.h"
#include "g2d/SceneShot.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/impl/TextureCache.h"
#include "g3d/mat/Texture.h"

using gltest::at;
using gltest::expectNear;
using gltest::Rgba;

namespace {

// Keeps what the pass hands it, and answers with the picture itself (the base behaviour),
// with a tile of its own, or with nothing.
class Probe : public g2d::filter::Filter {
public:
    enum class Answer { Same, Own, Nothing };
    g2d::Tile* draw(g2d::RenderContext* ctx, g2d::Tile* input) override {
        calls++;
        seen = input;
        seenW = input->width;
        seenH = input->height;
        seenDx = input->dx;
        seenDy = input->dy;
        inFilterWas = ctx->inFilter;
        if (answer == Answer::Nothing) return nullptr;
        if (answer == Answer::Same) return Filter::draw(ctx, input);
        return own;
    }
    Answer answer = Answer::Same;
    g2d::Tile* own = nullptr;
    g2d::Tile* seen = nullptr;
    rt::Int calls = 0, seenW = 0, seenH = 0, seenDx = 0, seenDy = 0;
    g2d::Object* inFilterWas = nullptr;
};

// A 64 x 64 scene drawn into a 64 x 64 target; scene units are target pixels.
class g2d_filter_Filter : public gltest::SceneShot {
protected:
    g2d::Bitmap* solid(rt::Int color, rt::Int w, rt::Int h, rt::Float x, rt::Float y, g2d::Object* parent = nullptr) {
        auto* b = g2d::Bitmap::create(g2d::Tile::fromColor(color, w, h), parent ? parent : scene);
        b->setPosition(x, y);
        return b;
    }
    // Every pixel of the two pictures, within one step of rounding.
    static void expectSame(gcore::Pixels* a, gcore::Pixels* b, const char* what) {
        rt::Int bad = 0;
        for (rt::Int y = 0; y < 64; y++)
            for (rt::Int x = 0; x < 64; x++) {
                Rgba p = at(a, x, y), q = at(b, x, y);
                if (std::abs(p.r - q.r) > 1 || std::abs(p.g - q.g) > 1 || std::abs(p.b - q.b) > 1 ||
                    std::abs(p.a - q.a) > 1) {
                    if (bad++ < 3)
                        ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is (" << p.r << ", " << p.g << ", "
                                      << p.b << ", " << p.a << "), want (" << q.r << ", " << q.g << ", " << q.b << ", "
                                      << q.a << ")";
                }
            }
        EXPECT_EQ(bad, 0) << what;
    }
    // The picture of the scene with the node filtered, then without.
    void expectFilterKeepsPicture(g2d::Object* node, const char* what) {
        auto* probe = new Probe();
        node->set_filter(probe);
        gcore::Pixels* filtered = shot();
        EXPECT_EQ(probe->calls, 1) << what;
        node->set_filter(nullptr);
        expectSame(filtered, shot(), what);
    }
    g2d::RenderContext* ctx() { return scene->ctx; }

};

}  // namespace

TEST_F(g2d_filter_Filter, AFilterThatKeepsThePictureDrawsWhatTheNodeWouldDraw) {
    struct Case {
        const char* what;
        rt::Float x, y, scale;
        bool group;
    };
    const Case cases[] = {
        {"bitmap", 10, 12, 1, false},
        {"bitmap half off the left and top", -5, -3, 1, false},
        {"bitmap half off the right and bottom", 58, 60, 1, false},
        {"bitmap scaled by 2", 20, 4, 2, false},
        {"group of two overlapping children", 8, 30, 1, true},
        {"group half off the left", -12, 30, 1, true},
    };
    for (const Case& c : cases) {
        scene->removeChildren();
        solid(0x404040, 64, 64, 0, 0);  // a background the result is blended onto
        g2d::Object* node;
        if (c.group) {
            node = g2d::Object::create(scene);
            solid(0x00FF00, 12, 10, 0, 0, node);
            solid(0xFF0000, 10, 12, 6, 4, node);
        } else {
            node = solid(0xFF00FF, 10, 6, 0, 0);
        }
        node->setPosition(c.x, c.y);
        node->set_scaleX(c.scale);
        node->set_scaleY(c.scale);
        expectFilterKeepsPicture(node, c.what);
    }
}

TEST_F(g2d_filter_Filter, TheTextureCoversTheExtendedBoundsClippedToTheOutput) {
    struct Case {
        const char* what;
        rt::Float x, y, extend;
        rt::Int w, h, dx, dy;  // of the picture handed to the filter, in the node's space
    };
    const Case cases[] = {
        {"inside, no margin", 20, 20, 0, 10, 6, 0, 0},
        {"inside, margin 8 on every side", 20, 20, 8, 26, 22, -8, -8},
        {"fractional margin rounds outwards", 20, 20, 0.5, 12, 8, -1, -1},
        {"half off the left", -5, 20, 0, 5, 6, 5, 0},
        {"margin cut by the top-left corner", 4, 2, 8, 22, 16, -4, -2},
        {"margin cut by the bottom-right corner", 56, 60, 8, 16, 12, -8, -8},
    };
    for (const Case& c : cases) {
        scene->removeChildren();
        auto* b = solid(0xFFFFFF, 10, 6, c.x, c.y);
        auto* probe = new Probe();
        probe->boundsExtend = c.extend;
        b->set_filter(probe);
        shot();
        ASSERT_EQ(probe->calls, 1) << c.what;
        EXPECT_EQ(probe->seenW, c.w) << c.what;
        EXPECT_EQ(probe->seenH, c.h) << c.what;
        EXPECT_EQ(probe->seenDx, c.dx) << c.what;
        EXPECT_EQ(probe->seenDy, c.dy) << c.what;
        EXPECT_EQ(probe->seen->innerTex->width, c.w) << c.what;
        EXPECT_EQ(probe->seen->innerTex->name, rt::String(u"filterTemp")) << c.what;
        EXPECT_EQ(probe->inFilterWas, b) << c.what;
    }
}

TEST_F(g2d_filter_Filter, AnEmptyAreaDrawsNothingCostsNoTargetAndLeavesTheFilterStack) {
    struct Case {
        const char* what;
        rt::Float x, extend;
        bool autoBounds;
    };
    const Case cases[] = {
        {"off the screen", 100, 0, true},
        {"automatic area switched off by a negative margin", 10, -1, true},
        {"the filter's own bounds shrunk to nothing", 10, -5, false},
    };
    for (const Case& c : cases) {
        scene->removeChildren();
        auto* b = solid(0xFFFFFF, 10, 6, c.x, 10);
        auto* probe = new Probe();
        probe->boundsExtend = c.extend;
        probe->autoBounds = c.autoBounds;
        b->set_filter(probe);
        rt::Int left = 0;
        ctx()->onLeaveFilter = [&left](g2d::Object*) { left++; };
        gcore::Pixels* p = shot();
        EXPECT_EQ(probe->calls, 0) << c.what;
        EXPECT_EQ(left, 1) << c.what;
        EXPECT_EQ(ctx()->textures->position, 0) << c.what << ": a target was taken";
        EXPECT_TRUE(ctx()->filterStack->isEmpty()) << c.what;
        EXPECT_EQ(ctx()->inFilter, nullptr) << c.what;
        expectNear(at(p, 12, 12), {0, 0, 0, 0}, c.what);
    }
}

TEST_F(g2d_filter_Filter, WithoutAutomaticBoundsTheFiltersOwnBoundsDecide) {
    auto* b = solid(0xFFFFFF, 10, 6, 20, 20);
    auto* probe = new Probe();
    probe->autoBounds = false;
    probe->boundsExtend = 3;
    auto* bounds = new g2d::col::Bounds();
    probe->getBounds(b, bounds);
    EXPECT_EQ(bounds->xMin, -3);
    EXPECT_EQ(bounds->yMin, -3);
    EXPECT_EQ(bounds->xMax, 13);
    EXPECT_EQ(bounds->yMax, 9);
    b->set_filter(probe);
    shot();
    EXPECT_EQ(probe->seenW, 16);
    EXPECT_EQ(probe->seenH, 12);
    EXPECT_EQ(probe->seenDx, -3);
}

TEST_F(g2d_filter_Filter, ARefusedFilterSkipsTheNodeAndItsSubtreeForTheFrame) {
    auto* group = g2d::Object::create(scene);
    solid(0xFF0000, 10, 10, 5, 5, group);
    auto* probe = new Probe();
    group->set_filter(probe);
    rt::Int asked = 0;
    ctx()->onEnterFilter = [&asked](g2d::Object*) {
        asked++;
        return false;
    };
    gcore::Pixels* p = shot();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(probe->calls, 0);
    expectNear(at(p, 8, 8), {0, 0, 0, 0}, "refused subtree");
    EXPECT_TRUE(ctx()->filterStack->isEmpty());
}

TEST_F(g2d_filter_Filter, TheResultTileIsPlacedAtTheAreaOfThePicture) {
    // The filter answers with a 4 x 3 blue tile offset by (1, 2) inside the area.
    auto* b = solid(0xFFFFFF, 10, 6, 20, 10);
    auto* probe = new Probe();
    probe->answer = Probe::Answer::Own;
    probe->own = g2d::Tile::fromColor(0x0000FF, 4, 3);
    probe->own->dx = 1;
    probe->own->dy = 2;
    probe->boundsExtend = 2;  // the area starts at (-2, -2) of the node
    b->set_filter(probe);
    gcore::Pixels* p = shot();
    // Node at (20, 10), area from (18, 8), tile from (19, 10) to (23, 13).
    expectNear(at(p, 19, 10), {0, 0, 255, 255}, "first pixel of the result");
    expectNear(at(p, 22, 12), {0, 0, 255, 255}, "last pixel of the result");
    expectNear(at(p, 18, 10), {0, 0, 0, 0}, "left of the result");
    expectNear(at(p, 23, 12), {0, 0, 0, 0}, "right of the result");
    expectNear(at(p, 25, 14), {0, 0, 0, 0}, "the node itself is not drawn");
    EXPECT_EQ(probe->own->dx, 1 - 2);

    probe->answer = Probe::Answer::Nothing;
    p = shot();
    expectNear(at(p, 25, 12), {0, 0, 0, 0}, "no result, nothing drawn");
    EXPECT_EQ(ctx()->targetsStackIndex, 0);
}

TEST_F(g2d_filter_Filter, AFadedNodeIsFlattenedFirstAndFadedAsAWhole) {
    // Two overlapping opaque squares under a half-transparent group: without a filter each
    // square is faded and the green shows through the red; with one only the red is seen.
    auto* group = g2d::Object::create(scene);
    solid(0x00FF00, 10, 10, 0, 0, group);
    solid(0xFF0000, 10, 10, 5, 0, group);
    group->setPosition(10, 10);
    group->alpha = 0.5;
    gcore::Pixels* plain = shot();
    expectNear(at(plain, 17, 15), {128, 64, 0, 191}, "overlap without a filter");
    group->set_filter(new Probe());
    gcore::Pixels* p = shot();
    expectNear(at(p, 17, 15), {128, 0, 0, 128}, "overlap through the filter");
    expectNear(at(p, 12, 15), {0, 128, 0, 128}, "green alone, half faded");
    expectNear(at(p, 22, 15), {128, 0, 0, 128}, "red alone, half faded");
    EXPECT_EQ(ctx()->globalAlpha, 1);
}

TEST_F(g2d_filter_Filter, TheResultIsDrawnWithTheNodesColourAndBlendMode) {
    solid(0xFFFFFF, 64, 64, 0, 0);
    auto* b = solid(0xFF0000, 10, 10, 10, 10);
    b->color->set(1, 1, 1, 1);
    b->blendMode = g2d::BlendMode::Erase;
    b->set_filter(new Probe());
    // Inside its pass the erase becomes an add, so the picture holds the red square; drawn back
    // with erase it takes the red out of the white background.
    gcore::Pixels* p = shot();
    expectNear(at(p, 12, 12), {0, 255, 255, 0}, "red erased from white");
    expectNear(at(p, 30, 30), {255, 255, 255, 255}, "background");

    b->blendMode = g2d::BlendMode::Alpha;
    b->color->set(0, 1, 1, 1);  // applied to the result, not inside the pass
    auto* child = solid(0x0000FF, 4, 4, 0, 0, b);
    child->color->set(1, 1, 1, 1);
    p = shot();
    expectNear(at(p, 15, 15), {0, 0, 0, 255}, "red tinted cyan");
    expectNear(at(p, 11, 11), {0, 0, 255, 255}, "blue child tinted cyan");
    EXPECT_FALSE(ctx()->inFilterBlend.has_value());
}

TEST_F(g2d_filter_Filter, NestedFiltersComposeTheirAreas) {
    solid(0x202020, 64, 64, 0, 0);
    auto* outer = g2d::Object::create(scene);
    outer->setPosition(10, 6);
    solid(0x00FF00, 20, 20, 0, 0, outer);
    auto* inner = g2d::Object::create(outer);
    inner->setPosition(12, 8);
    inner->set_scaleX(2);
    solid(0xFF0000, 8, 8, 0, 0, inner);
    solid(0x0000FF, 4, 4, 6, 6, inner);
    gcore::Pixels* plain = shot();
    auto* outerProbe = new Probe();
    auto* innerProbe = new Probe();
    outer->set_filter(outerProbe);
    inner->set_filter(innerProbe);
    expectSame(shot(), plain, "two identity filters, one in the other");
    EXPECT_EQ(innerProbe->inFilterWas, inner);
    EXPECT_EQ(outerProbe->inFilterWas, outer);
    EXPECT_EQ(innerProbe->seenW, 10);  // the inner node's own units
    EXPECT_EQ(outerProbe->seenW, 32);  // 12 + 2 x 10 of the outer node's units

    // The inner filter's result (a yellow tile of its picture's size) is what the outer one gets.
    innerProbe->answer = Probe::Answer::Own;
    innerProbe->own = g2d::Tile::fromColor(0xFFFF00, 10, 10);
    gcore::Pixels* p = shot();
    expectNear(at(p, 10 + 12 + 1, 6 + 8 + 1), {255, 255, 0, 255}, "inner result");
    expectNear(at(p, 10 + 12 + 19, 6 + 8 + 9), {255, 255, 0, 255}, "inner result scaled by 2");
    expectNear(at(p, 10 + 1, 6 + 1), {0, 255, 0, 255}, "outer content");
    // Two filters that sit side by side may share one filter object.
    scene->removeChildren();
    auto* shared = new Probe();
    auto* a = solid(0xFF0000, 4, 4, 2, 2);
    auto* c = solid(0x00FF00, 4, 4, 40, 40);
    a->set_filter(shared);
    c->set_filter(shared);
    p = shot();
    EXPECT_EQ(shared->calls, 2);
    expectNear(at(p, 3, 3), {255, 0, 0, 255}, "first user");
    expectNear(at(p, 41, 41), {0, 255, 0, 255}, "second user");
}

TEST_F(g2d_filter_Filter, ARotatedNodeIsFilteredInItsOwnSpace) {
    auto* b = solid(0xFFFFFF, 10, 6, 0, 0);
    b->setPosition(30, 20);
    b->set_rotation(std::numbers::pi / 2);
    auto* probe = new Probe();
    b->set_filter(probe);
    gcore::Pixels* p = shot();
    EXPECT_EQ(probe->seenW, 10);
    EXPECT_EQ(probe->seenH, 6);
    // Rotated a quarter turn: local x runs down, local y runs left.
    expectNear(at(p, 27, 25), {255, 255, 255, 255}, "inside the turned rectangle");
    expectNear(at(p, 32, 25), {0, 0, 0, 0}, "right of it");
}

TEST_F(g2d_filter_Filter, ClippingKeepsOnlyWhatTheOutputCanShow) {
    struct Case {
        const char* what;
        rt::Float x, y, scale, rotation;
        bool none;                         // nothing of it can be seen
        rt::Float xMin, yMin, xMax, yMax;  // of the local box (0, 0, 40, 20) after clipping
    };
    const rt::Float quarter = std::numbers::pi / 2;
    const Case cases[] = {
        {"inside", 10, 10, 1, 0, false, 0, 0, 40, 20},
        {"off the left", -15, 10, 1, 0, false, 15, 0, 40, 20},
        {"scaled past the right and bottom", 10, 30, 2, 0, false, 0, 0, 27, 17},
        {"turned a quarter, past the left", 10, 20, 1, quarter, false, 0, 0, 40, 10},
        {"turned a quarter, past the bottom", 30, 40, 1, quarter, false, 0, 0, 24, 20},
        {"entirely off to the right", 200, 10, 1, 0, true, 0, 0, 0, 0},
        {"turned and entirely off above", 30, -100, 1, quarter / 2, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        scene->removeChildren();
        auto* node = g2d::Object::create(scene);
        node->setPosition(c.x, c.y);
        node->set_scaleX(c.scale);
        node->set_scaleY(c.scale);
        node->set_rotation(c.rotation);
        node->syncPos();
        ctx()->curX = 0;
        ctx()->curY = 0;
        ctx()->curWidth = 64;
        ctx()->curHeight = 64;
        auto* b = new g2d::col::Bounds();
        b->addPos(0, 0);
        b->addPos(40, 20);
        node->clipBounds(ctx(), b);
        if (c.none) {
            EXPECT_TRUE(b->xMax < b->xMin || b->yMax < b->yMin) << c.what;
            continue;
        }
        EXPECT_NEAR(b->xMin, c.xMin, 1e-9) << c.what;
        EXPECT_NEAR(b->yMin, c.yMin, 1e-9) << c.what;
        EXPECT_NEAR(b->xMax, c.xMax, 1e-9) << c.what;
        EXPECT_NEAR(b->yMax, c.yMax, 1e-9) << c.what;
    }
}

TEST_F(g2d_filter_Filter, AFilterThatKeepsItsSizeReusesItsTarget) {
    auto* b = solid(0xFFFFFF, 10, 6, 20, 20);
    auto* probe = new Probe();
    b->set_filter(probe);
    shot();
    g3d::mat::Texture* first = probe->seen->innerTex;
    shot();
    EXPECT_EQ(probe->seen->innerTex, first);
    EXPECT_EQ(ctx()->textures->cache->length(), 1);
}

TEST_F(g2d_filter_Filter, AWrappedDrawableRepeatsOnlyInsideItsOwnFilterPass) {
    auto* img = new g3d::mat::Texture(4, 4);
    auto* b = g2d::Bitmap::create(new g2d::Tile(img, 0, 0, 4, 4), scene);
    b->setPosition(8, 8);
    b->set_tileWrap(true);
    auto* probe = new Probe();
    b->set_filter(probe);
    shot();
    EXPECT_EQ(img->wrap, g3d::mat::Wrap::Repeat);
    EXPECT_EQ(probe->seen->innerTex->wrap, g3d::mat::Wrap::Clamp) << "the result is drawn back clamped";
    b->set_filter(nullptr);
    img->set_wrap(g3d::mat::Wrap::Clamp);
    shot();
    EXPECT_EQ(img->wrap, g3d::mat::Wrap::Repeat) << "unfiltered";
}
