// The filters that run a screen pass of the engine: blur, colour matrix, any screen shader.

#include <gtest/gtest.h>

#include "g2d/Bitmap.h"
#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g2d/filter/Blur.h"
#include "g2d/filter/ColorMatrix.h"
#include "g2d/filter/Shader.h"
#include "g3d/Matrix.h"
#include "g2d/SceneShot.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/impl/TextureCache.h"
#include "g3d/mat/Texture.h"
#include "g3d/pass/Blur.h"
#include "g3d/pass/ColorMatrix.h"
#include "g3d/pass/ColorMatrixShader.h"
#include "g3d/pass/_Copy/CopyShader.h"
#include "rt/Error.h"

using gltest::at;
using gltest::expectNear;
using gltest::Rgba;

namespace {

// A 64 x 64 scene drawn into a 64 x 64 target; scene units are target pixels.
class g2d_filter_PassFilters : public gltest::SceneShot {
protected:
    g2d::Bitmap* solid(rt::Int color, rt::Int w, rt::Int h, rt::Float x, rt::Float y, g2d::Object* parent = nullptr,
                       rt::Float alpha = 1) {
        auto* b = g2d::Bitmap::create(g2d::Tile::fromColor(color, w, h, alpha), parent ? parent : scene);
        b->setPosition(x, y);
        return b;
    }
    // A group whose top half is red and bottom half green, half transparent at the right:
    // shows a picture turned over or moved.
    g2d::Object* sample(rt::Float x, rt::Float y) {
        auto* g = g2d::Object::create(scene);
        g->setPosition(x, y);
        solid(0xFF0000, 8, 6, 0, 0, g);
        solid(0x00FF00, 8, 6, 0, 6, g);
        solid(0x0000FF, 4, 12, 8, 0, g, 0.5);
        return g;
    }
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
    g3d::mat::Texture* cached(const rt::String& name) {
        for (g3d::mat::Texture* t : *scene->ctx->textures->cache)
            if (t->name == name) return t;
        return nullptr;
    }
    // Swaps red and blue; green and alpha stay.
    static g3d::Matrix* swapRedBlue() {
        auto* m = new g3d::Matrix();
        m->_13 = 1;
        m->_22 = 1;
        m->_31 = 1;
        m->_44 = 1;
        return m;
    }

};

}  // namespace

TEST_F(g2d_filter_PassFilters, FiltersThatChangeNothingKeepThePictureTheRightWayUp) {
    struct Case {
        const char* what;
        g2d::filter::Filter* (*make)();
    };
    const Case cases[] = {
        {"identity colour matrix", [] { return static_cast<g2d::filter::Filter*>(new g2d::filter::ColorMatrix()); }},
        {"copy shader",
         [] { return static_cast<g2d::filter::Filter*>(g2d::filter::Shader::of(new g3d::pass::_Copy::CopyShader())); }},
    };
    for (const Case& c : cases) {
        scene->removeChildren();
        g2d::Object* g = sample(20, 24);
        gcore::Pixels* plain = shot();
        g->set_filter(c.make());
        expectSame(shot(), plain, c.what);
        // Half off the screen: only the visible part is rendered, and it lands in place.
        g->setPosition(-4, 56);
        g->set_filter(nullptr);
        plain = shot();
        g->set_filter(c.make());
        expectSame(shot(), plain, c.what);
    }
}

TEST_F(g2d_filter_PassFilters, AColourMatrixTransformsEveryPixel) {
    auto* b = solid(0xFF0000, 10, 10, 10, 10);
    solid(0x00FF00, 4, 4, 0, 0, b);
    auto* f = new g2d::filter::ColorMatrix(swapRedBlue());
    EXPECT_TRUE(f->pass->get_shader()->useAlpha__);
    b->set_filter(f);
    gcore::Pixels* p = shot();
    expectNear(at(p, 15, 15), {0, 0, 255, 255}, "red becomes blue");
    expectNear(at(p, 11, 11), {0, 255, 0, 255}, "green stays");
    expectNear(at(p, 30, 30), {0, 0, 0, 0}, "outside");
    g3d::mat::Texture* out = cached(u"colorMatrixOut");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->width, 10);
    EXPECT_EQ(out->height, 10);
}

TEST_F(g2d_filter_PassFilters, AShaderFilterRunsItsShaderOverThePicture) {
    auto* s = new g3d::pass::ColorMatrixShader();
    s->matrix__ = swapRedBlue();
    auto* f = g2d::filter::Shader::of(s);
    EXPECT_EQ(f->get_shader(), s);
    EXPECT_EQ(f->textureParam, rt::String(u"texture"));
    auto* b = solid(0xFF0000, 10, 10, 10, 10);
    b->set_filter(f);
    gcore::Pixels* p = shot();
    expectNear(at(p, 15, 15), {0, 0, 255, 255}, "red becomes blue");
    g3d::mat::Texture* picture = cached(u"filterTemp");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->filter, g3d::mat::Filter::Linear);
    EXPECT_NE(cached(u"shaderTmp"), nullptr);
    f->nearest = true;
    shot();
    EXPECT_EQ(picture->filter, g3d::mat::Filter::Nearest);

    try {
        new g2d::filter::Shader(new g3d::pass::_Copy::CopyShader(), [](g3d::mat::Texture*) {}, u"source");
        FAIL() << "a missing texture parameter was accepted";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"Shader does not have 'source' variable"));
    }
}

TEST_F(g2d_filter_PassFilters, ABlurSpreadsThePictureByTwiceItsRadius) {
    auto* f = new g2d::filter::Blur(4);
    EXPECT_TRUE(f->smooth);
    EXPECT_EQ(f->pass->radius, 4);
    EXPECT_EQ(f->pass->gain, 1);
    EXPECT_EQ(f->pass->quality, 1);
    EXPECT_EQ(f->pass->linear, 0);
    auto* b = solid(0xFFFFFF, 10, 10, 20, 20);
    b->set_filter(f);
    gcore::Pixels* p = shot();
    EXPECT_EQ(f->boundsExtend, 8);
    g3d::mat::Texture* picture = cached(u"filterTemp");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 26);
    EXPECT_EQ(picture->height, 26);
    Rgba centre = at(p, 24, 24), left = at(p, 18, 24), right = at(p, 31, 24), up = at(p, 24, 18), far = at(p, 8, 24);
    EXPECT_GT(centre.a, 200) << "the middle stays nearly opaque";
    EXPECT_GT(left.a, 10) << "the blur spreads past the edge";
    EXPECT_LT(left.a, centre.a);
    EXPECT_NEAR(left.a, right.a, 3) << "spread evenly left and right";
    EXPECT_NEAR(left.a, up.a, 3) << "and up";
    expectNear(far, {0, 0, 0, 0}, "far outside");

    // Near the corner the texture is cut to the screen and the result still lands in place.
    b->setPosition(2, 2);
    p = shot();
    EXPECT_EQ(cached(u"filterTemp")->width, 20);
    EXPECT_GT(at(p, 6, 6).a, 200);
    EXPECT_GT(at(p, 0, 6).a, 10);

    // Blurred in place: the same tile comes back and the texture keeps its own filtering.
    g3d::mat::Texture* own = target();
    own->set_filter(g3d::mat::Filter::Nearest);
    auto* tile = g2d::Tile::fromTexture(own);
    EXPECT_EQ(f->draw(scene->ctx, tile), tile);
    EXPECT_EQ(own->filter, g3d::mat::Filter::Nearest);

    auto* g = new g2d::filter::Blur(2, 0.5, 0.25, 1.0);
    EXPECT_EQ(g->pass->gain, 0.5);
    EXPECT_EQ(g->pass->quality, 0.25);
    EXPECT_EQ(g->pass->linear, 1);
}

