#pragma once
// A 64 x 64 scene on the headless GL ES context whose render context draws with the game's
// sprite base shader, holding one lit layers container over the sample pack's textures, and a
// level whose answers the test sets. shot() runs one frame (sync, then the draw into a 64 x 64
// target) and reads the picture back: scene units are pixels, row y is scene y.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "g2d/Bitmap.h"
#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g3d/Engine.h"
#include "g3d/impl/Driver.h"
#include "g3d/impl/Feature.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/mat/Texture.h"
#include "gcore/Pixels.h"
#include "gcore/Res.h"
#include "gsl/ShaderList.h"
#include "light/LightedLayers.h"
#include "light/LightedLevel.h"
#include "mobile/FS.h"
#include "mobile/Res.h"
#include "shader/Base2d.h"
#include "shader/DefLighted.h"

namespace light::test {

using gltest::Rgba;

class FakeLevel : public LightedLevel {
public:
    rt::Float getGameTime() override { return time; }
    bool hasDarkness() override { return darkness; }
    bool hasVhsCooldown() override { return vhs; }
    rt::Float time = 0;
    bool darkness = false;
    bool vhs = false;
};

class LitScene : public gltest::GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        mobile::Res::initPak(mobile::FS::getResourcePath() + u"/res");
        scene = new g2d::Scene();
        scene->setFixedSize(64, 64);
        // The game's scene draws with its own base shader, as the boot object sets it up.
        auto* base = new shader::Base2d();
        base->priority = 100;
        base->zValue__ = 0;
        base->flipY__ = engine->driver->hasFeature(g3d::impl::Feature::BottomLeftCoords) ? 1 : 0;
        scene->ctx->baseShader = base;
        scene->ctx->baseShaderList = new gsl::ShaderList(base);
        level = new FakeLevel();
        lit = LightedLayers::create(level);
        scene->addChild(lit);
        tex = target();
    }
    void TearDown() override {
        gcore::Res::set_loader(nullptr);
        GpuTest::TearDown();
    }

    // One frame into `into` (the 64 x 64 target when absent), read back.
    gcore::Pixels* shot(g3d::mat::Texture* into = nullptr) {
        if (!into) into = tex;
        scene->ctx->start();
        scene->sync(scene->ctx);
        into->flags &= ~g3d::mat::flagBit(g3d::mat::TextureFlags::WasCleared);
        scene->drawTo(into);
        return into->capturePixels();
    }

    // An unblended square of a colour, lit a little behind the lights (light depth 0.1, 9.6
    // pixels at the default depth scale) unless `selfLit`.
    g2d::Bitmap* square(rt::Int rgb, rt::Float x, rt::Float y, rt::Int size, rt::Int layer, bool selfLit = false,
                        g2d::BlendMode blend = g2d::BlendMode::None, g2d::Object* parent = nullptr) {
        auto* b = new g2d::Bitmap(g2d::Tile::fromColor(rgb, size, size));
        b->blendMode = blend;
        if (!selfLit) b->addShader(new shader::DefLighted(0.1));
        b->setPosition(x, y);
        if (parent)
            parent->addChild(b);
        else
            lit->addChildAt(b, layer);
        return b;
    }

    static int luma(Rgba c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }
    static Rgba px(gcore::Pixels* p, rt::Int x, rt::Int y) { return gltest::at(p, x, y); }

    g2d::Scene* scene = nullptr;
    FakeLevel* level = nullptr;
    LightedLayers* lit = nullptr;
    g3d::mat::Texture* tex = nullptr;
};

}  // namespace light::test
