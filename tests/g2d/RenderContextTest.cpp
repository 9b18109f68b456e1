#include "g2d/RenderContext.h"

#include <cmath>

#include <gtest/gtest.h>

#include "g2d/Bitmap.h"
#include "g2d/Interactive.h"
#include "g2d/Mask.h"
#include "g2d/col/Bounds.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g2d/SceneShot.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/pass/ShaderManager.h"
#include "g3d/mat/Texture.h"
#include "rt/Error.h"

using gltest::at;
using gltest::expectNear;
using gltest::Rgba;

namespace {

// A 64 x 64 scene drawn into a 64 x 64 target; scene units are target pixels.
class g2d_RenderContext : public gltest::SceneShot {
protected:
    g2d::Bitmap* solid(rt::Int color, rt::Int w, rt::Int h, rt::Float x, rt::Float y, rt::Float alpha = 1) {
        auto* b = g2d::Bitmap::create(g2d::Tile::fromColor(color, w, h, alpha), scene);
        b->setPosition(x, y);
        return b;
    }
    g2d::RenderContext* ctx() { return scene->ctx; }

};

}  // namespace

TEST_F(g2d_RenderContext, TilesLandWhereTheirNodesAreWithColourAlphaAndBlend) {
    solid(0xFF0000, 10, 10, 5, 5);
    auto* half = solid(0x00FF00, 8, 8, 20, 30);
    half->alpha = 0.5;
    auto* tinted = solid(0xFFFFFF, 4, 4, 40, 40);
    tinted->color->set(0, 0, 1, 1);
    auto* added = solid(0x000000, 4, 4, 50, 10);
    added->blendMode = g2d::BlendMode::Add;
    added->color->set(1, 1, 1, 1);
    gcore::Pixels* p = shot();
    // Set when drawing began: OpenGL's targets have their origin at the bottom left, so drawing
    // into one flips y (and the red square still lands at the top left below).
    EXPECT_EQ(ctx()->targetFlipY, -1);
    expectNear(at(p, 5, 5), {255, 0, 0, 255}, "red top-left");
    expectNear(at(p, 14, 14), {255, 0, 0, 255}, "red bottom-right");
    expectNear(at(p, 15, 15), {0, 0, 0, 0}, "past red");
    expectNear(at(p, 4, 5), {0, 0, 0, 0}, "left of red");
    expectNear(at(p, 24, 34), {0, 128, 0, 128}, "half green over transparent");
    expectNear(at(p, 41, 41), {0, 0, 255, 255}, "white tinted blue");
    expectNear(at(p, 51, 11), {0, 0, 0, 255}, "black added");
}

TEST_F(g2d_RenderContext, RotatedScaledAndNestedTransforms) {
    auto* group = g2d::Object::create(scene);
    group->setPosition(30, 10);
    group->alpha = 1;
    auto* b = g2d::Bitmap::create(g2d::Tile::fromColor(0xFFFF00, 10, 4), group);
    b->set_rotation(M_PI / 2);  // x along scene y, y along minus scene x
    auto* wide = g2d::Bitmap::create(g2d::Tile::fromColor(0x00FFFF, 2, 2), scene);
    wide->setPosition(40, 40);
    wide->set_scaleX(8);
    gcore::Pixels* p = shot();
    expectNear(at(p, 27, 11), {255, 255, 0, 255}, "rotated inside");
    expectNear(at(p, 27, 19), {255, 255, 0, 255}, "rotated far end");
    expectNear(at(p, 31, 11), {0, 0, 0, 0}, "right of the rotated tile");
    expectNear(at(p, 27, 21), {0, 0, 0, 0}, "below the rotated tile");
    expectNear(at(p, 55, 41), {0, 255, 255, 255}, "scaled x");
    expectNear(at(p, 57, 41), {0, 0, 0, 0}, "past the scaled tile");
}

TEST_F(g2d_RenderContext, AMissingTileIsAMagentaSquare) {
    auto* b = g2d::Bitmap::create(nullptr, scene);
    b->setPosition(10, 10);
    auto* noTexture = g2d::Bitmap::create(new g2d::Tile(nullptr, 0, 0, 3, 3), scene);
    noTexture->setPosition(30, 30);
    gcore::Pixels* p = shot();
    expectNear(at(p, 10, 10), {255, 0, 255, 255}, "square");
    expectNear(at(p, 14, 14), {255, 0, 255, 255}, "square's last pixel");
    expectNear(at(p, 15, 15), {0, 0, 0, 0}, "past the square");
    expectNear(at(p, 32, 32), {255, 0, 255, 255}, "tile without texture");
}

TEST_F(g2d_RenderContext, ColourAddAndMatrixChangeThePixel) {
    auto* a = solid(0xFF0000, 4, 4, 0, 0);
    a->set_colorAdd(new g3d::Vector(0, 0, 1));
    auto* m = solid(0xFF0000, 4, 4, 10, 0);
    auto* swap = new g3d::Matrix();  // red to green, blue and alpha kept, green lost
    swap->_12 = 1;
    swap->_33 = 1;
    swap->_44 = 1;
    m->set_colorMatrix(swap);
    auto* both = solid(0x0000FF, 4, 4, 20, 0);
    both->set_colorAdd(new g3d::Vector(1, 0, 0));
    auto* half = new g3d::Matrix();  // halves every channel, alpha included
    half->_11 = half->_22 = half->_33 = half->_44 = 0.5;
    both->blendMode = g2d::BlendMode::None;
    both->set_colorMatrix(half);
    auto* plain = solid(0x00FF00, 4, 4, 30, 0);  // after the others: back to the base program
    gcore::Pixels* p = shot();
    expectNear(at(p, 1, 1), {255, 0, 255, 255}, "colour add");
    expectNear(at(p, 11, 1), {0, 255, 0, 255}, "colour matrix");
    // Equal priorities link in the order the shaders were attached: the add, attached first,
    // runs first (blue plus red), then the matrix halves everything.
    expectNear(at(p, 21, 1), {128, 0, 128, 128}, "both, in the order attached");
    expectNear(at(p, 31, 1), {0, 255, 0, 255}, "plain after");
    (void)plain;
}

TEST_F(g2d_RenderContext, KillAlphaDiscardsNearlyTransparentPixels) {
    auto* under = solid(0xFFFFFF, 8, 8, 0, 0);
    auto* faint = solid(0xFF0000, 8, 8, 0, 0, 0.0005);
    faint->blendMode = g2d::BlendMode::None;  // written as is unless discarded
    (void)under;
    gcore::Pixels* p = shot();
    expectNear(at(p, 2, 2), {255, 0, 0, 0}, "written without killAlpha");
    ctx()->killAlpha = true;
    p = shot();
    expectNear(at(p, 2, 2), {255, 255, 255, 255}, "discarded with killAlpha");
}

TEST_F(g2d_RenderContext, CullingSkipsTilesOutsideTheOutput) {
    auto* tile = g2d::Tile::fromColor(0xFFFFFF, 10, 10);
    auto* left = g2d::Bitmap::create(tile, scene);
    left->setPosition(-30, 10);
    auto* huge = g2d::Bitmap::create(g2d::Tile::fromColor(0x0000FF, 200, 200), scene);
    huge->setPosition(-68, -68);  // centred on the output, larger than it
    auto* turned = g2d::Bitmap::create(tile, scene);
    turned->set_rotation(0.5);
    turned->setPosition(-40, 20);
    ctx()->start();
    scene->sync(ctx());
    ctx()->engine = engine;
    ctx()->begin();
    ctx()->pushTarget(tex);
    rt::Int calls = engine->drawCalls;
    EXPECT_FALSE(ctx()->drawTile(left, tile));
    EXPECT_FALSE(ctx()->drawTile(turned, tile));
    EXPECT_EQ(engine->drawCalls, calls);
    EXPECT_TRUE(ctx()->drawTile(huge, huge->tile));
    EXPECT_EQ(engine->drawCalls, calls + 1);
    // A refusal from onBeginDraw draws nothing either.
    ctx()->onBeginDraw = [huge](g2d::Drawable* d) { return d != huge; };
    EXPECT_FALSE(ctx()->drawTile(huge, huge->tile));
    EXPECT_EQ(engine->drawCalls, calls + 1);
    ctx()->popTarget();
    ctx()->end();
}

TEST_F(g2d_RenderContext, SmoothingAndWrappingFollowTheDrawable) {
    auto* img = new g3d::mat::Texture(4, 4);
    auto* b = g2d::Bitmap::create(new g2d::Tile(img, 0, 0, 4, 4), scene);
    shot();
    EXPECT_EQ(img->filter, g3d::mat::Filter::Nearest);
    EXPECT_EQ(img->wrap, g3d::mat::Wrap::Clamp);
    ctx()->defaultSmooth = true;
    shot();
    EXPECT_EQ(img->filter, g3d::mat::Filter::Linear);
    b->smooth = false;
    b->set_tileWrap(true);
    shot();
    EXPECT_EQ(img->filter, g3d::mat::Filter::Nearest);
    EXPECT_EQ(img->wrap, g3d::mat::Wrap::Repeat);
}

TEST_F(g2d_RenderContext, TargetsBalanceAndSuspendTheRenderZone) {
    ctx()->engine = engine;
    ctx()->begin();
    ctx()->setRenderZone(8, 8, 16, 16);
    ctx()->pushTarget(tex, 4, 4, 32, 32);
    EXPECT_FALSE(ctx()->hasRenderZone);
    EXPECT_EQ(ctx()->curX, 4);
    EXPECT_EQ(ctx()->curWidth, 32);
    ctx()->pushTarget(target());
    EXPECT_EQ(ctx()->curX, 0);
    EXPECT_EQ(ctx()->curWidth, 64);
    ctx()->popTarget();
    EXPECT_EQ(ctx()->curX, 4);
    EXPECT_EQ(ctx()->curWidth, 32);
    EXPECT_FALSE(ctx()->hasRenderZone);
    try {
        ctx()->end();
        ADD_FAILURE() << "a target was still pushed";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"Missing popTarget()"));
    }
    ctx()->popTarget();
    EXPECT_TRUE(ctx()->hasRenderZone);
    EXPECT_EQ(ctx()->renderX, 8);
    EXPECT_EQ(ctx()->renderH, 16);
    EXPECT_EQ(ctx()->curWidth, 64);
    try {
        ctx()->popTarget();
        ADD_FAILURE() << "nothing to pop";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"Too many popTarget()"));
    }
    ctx()->end();
}

TEST_F(g2d_RenderContext, TheRenderZoneClips) {
    // Only (8, 8)-(16, 16) of a tile covering the whole output is drawn.
    struct Clipped : g2d::Object {
        void drawRec(g2d::RenderContext* ctx) override {
            ctx->setRenderZone(8, 8, 8, 8);
            Object::drawRec(ctx);
            ctx->hasRenderZone = false;
            ctx->engine->setRenderZone();
        }
    };
    auto* clip = new Clipped();
    scene->addChild(clip);
    g2d::Bitmap::create(g2d::Tile::fromColor(0xFFFFFF, 64, 64), clip);
    // A zone is in scene units: the engine's size over the scene's gives pixels.
    scene->setFixedSize(engine->width, engine->height);
    gcore::Pixels* p = shot();
    expectNear(at(p, 8, 8), {255, 255, 255, 255}, "inside");
    expectNear(at(p, 15, 15), {255, 255, 255, 255}, "inside, last");
    expectNear(at(p, 16, 8), {0, 0, 0, 0}, "right of the zone");
    expectNear(at(p, 7, 8), {0, 0, 0, 0}, "left of the zone");
}

TEST_F(g2d_RenderContext, ProgramsAreReusedWhileShadersStayTheSame) {
    // Each bitmap notes the program it was drawn with.
    struct Noted : g2d::Bitmap {
        explicit Noted(g2d::Tile* t) : g2d::Bitmap(t) {}
        void draw(g2d::RenderContext* ctx) override {
            Bitmap::draw(ctx);
            program = ctx->compiledShader;
        }
        gsl::RuntimeShader* program = nullptr;
    };
    auto noted = [this](rt::Int color, rt::Float x) {
        auto* b = new Noted(g2d::Tile::fromColor(color, 4, 4));
        b->set_x(x);
        scene->addChild(b);
        return b;
    };
    auto* a = noted(0xFF0000, 0);
    auto* b = noted(0x00FF00, 10);
    auto* c = noted(0x0000FF, 20);
    auto* d = noted(0xFFFFFF, 30);
    b->set_colorAdd(new g3d::Vector(1, 0, 0));
    c->set_colorAdd(new g3d::Vector(0, 1, 0));
    gcore::Pixels* p = shot();
    EXPECT_NE(b->program, a->program);
    EXPECT_EQ(c->program, b->program);  // same classes and constants: parameters only
    EXPECT_EQ(d->program, a->program);
    // c drew with its own colour add, not with b's left linked.
    expectNear(at(p, 11, 1), {255, 255, 0, 255}, "green plus red");
    expectNear(at(p, 21, 1), {0, 255, 255, 255}, "blue plus green");
    expectNear(at(p, 31, 1), {255, 255, 255, 255}, "plain white");
    // Drawing into a texture without the Target flag is refused.
    try {
        scene->drawTo(new g3d::mat::Texture(4, 4));
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"Can only draw to texture created with Target flag"));
    }
}

TEST_F(g2d_RenderContext, NestedMasksClipToTheirIntersectionAndRestoreTheOuterZone) {
    scene->setFixedSize(engine->width, engine->height);  // zones in scene units are pixels
    auto* outer = g2d::Mask::create(40, 40, scene);
    outer->setPosition(4, 4);
    g2d::Bitmap::create(g2d::Tile::fromColor(0xFF0000, 64, 64), outer)->setPosition(-4, -4);
    auto* inner = g2d::Mask::create(40, 40, outer);
    inner->setPosition(20, 20);
    g2d::Bitmap::create(g2d::Tile::fromColor(0xFFFFFF, 64, 64), inner)->setPosition(-24, -24);
    g2d::Bitmap::create(g2d::Tile::fromColor(0x00FF00, 2, 2), outer);  // after the inner mask
    gcore::Pixels* p = shot();
    expectNear(at(p, 3, 3), {0, 0, 0, 0}, "outside the outer mask");
    expectNear(at(p, 5, 5), {0, 255, 0, 255}, "drawn in the restored outer zone");
    expectNear(at(p, 10, 10), {255, 0, 0, 255}, "outer only");
    expectNear(at(p, 30, 30), {255, 255, 255, 255}, "both masks");
    expectNear(at(p, 43, 43), {255, 255, 255, 255}, "both masks, last pixel");
    expectNear(at(p, 45, 45), {0, 0, 0, 0}, "inner only: cut by the outer");
    EXPECT_FALSE(ctx()->hasRenderZone);
    // The mask's bounds pull its children in to its rectangle.
    auto* b = outer->getBounds();
    EXPECT_EQ(b->xMin, 4);
    EXPECT_EQ(b->xMax, 44);
}

TEST_F(g2d_RenderContext, AnAreaWithABackgroundDrawsItsRectangle) {
    auto* a = g2d::Interactive::create(6.9, 3, scene);
    a->setPosition(2, 2);
    a->backgroundColor = static_cast<rt::Int>(0xFF0000FF);
    g2d::Interactive::create(20, 20, scene)->setPosition(30, 30);  // no background: nothing drawn
    gcore::Pixels* p = shot();
    expectNear(at(p, 2, 2), {0, 0, 255, 255}, "background");
    expectNear(at(p, 7, 4), {0, 0, 255, 255}, "background, last pixel");
    expectNear(at(p, 8, 2), {0, 0, 0, 0}, "past the truncated width");
    expectNear(at(p, 35, 35), {0, 0, 0, 0}, "invisible area");
}

TEST_F(g2d_RenderContext, DrawingIntoATargetClearsItOnlyUntilItWasCleared) {
    // Paint the target red behind the scene's back, as if its memory held an old picture.
    engine->pushTarget(tex);
    fill(1, 0, 0, 1);
    engine->popTarget();
    auto* b = solid(0x0000FF, 4, 4, 0, 0);
    scene->ctx->start();
    scene->sync(scene->ctx);
    // Already cleared once: the old picture stays under the new one.
    ASSERT_TRUE(tex->hasFlag(g3d::mat::TextureFlags::WasCleared));
    scene->drawTo(tex);
    gcore::Pixels* p = tex->capturePixels();
    expectNear(at(p, 1, 1), {0, 0, 255, 255}, "drawn");
    expectNear(at(p, 10, 10), {255, 0, 0, 255}, "kept");
    // Never cleared: cleared to transparent black first, although binding it marks it.
    tex->flags &= ~g3d::mat::flagBit(g3d::mat::TextureFlags::WasCleared);
    b->set_x(20);
    scene->drawTo(tex);
    p = tex->capturePixels();
    expectNear(at(p, 10, 10), {0, 0, 0, 0}, "cleared");
    expectNear(at(p, 21, 1), {0, 0, 255, 255}, "drawn after the clear");
}
