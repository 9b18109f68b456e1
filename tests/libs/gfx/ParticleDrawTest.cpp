// Particles drawn from the sample icon atlas through a sprite batch, on Mesa.
#include <gtest/gtest.h>

#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/SceneShot.h"
#include "g3d/impl/GlTestSupport.h"
#include "gcore/Pixels.h"
#include "gcore/Res.h"
#include "libs/gfx/HParticle.h"
#include "libs/gfx/ParticleFixture.h"
#include "libs/gfx/ParticlePool.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "mobile/Res.h"

using gltest::at;
using gltest::expectNear;
using libs::gfx::HParticle;
using libs::gfx::ParticlePool;
using libs::gfx::slib::HSpriteBatch;
using libs::gfx::slib::SpriteLib;

namespace {

// The icon page's colours (content/gfx/README.md).
constexpr gltest::Rgba HEART = {0xD0, 0x30, 0x40, 255};
constexpr gltest::Rgba GEM = {0x40, 0xC8, 0xE0, 255};
constexpr gltest::Rgba NONE = {0, 0, 0, 0};

class libs_gfx_ParticleDraw : public gltest::SceneShot {
protected:
    void SetUp() override {
        SceneShot::SetUp();
        mobile::Res::initPak(rt::String::fromUtf8(VV_CONTENT_DIR) + u"/res");
        icons = libs::gfx::slib::assets::Atlas::load(u"atlas/icons.atlas");
        gcore::Res::set_loader(nullptr);
        batch = HSpriteBatch::create(icons->pages->get(0), scene);
        batch->hasRotationScale = true;
        pool = new ParticlePool(icons->pages->get(0), 16, 30);
        heart = new tool::FxTile(0, icons->getTile(u"heart"));
        gem = new tool::FxTile(1, icons->getTile(u"gem"));
    }

    particletest::WithOptions options;
    SpriteLib* icons = nullptr;
    HSpriteBatch* batch = nullptr;
    ParticlePool* pool = nullptr;
    tool::FxTile* heart = nullptr;
    tool::FxTile* gem = nullptr;
};

}  // namespace

TEST_F(libs_gfx_ParticleDraw, ParticlesDrawTheirPicturesCentredAndFollowTheirSteps) {
    HParticle* h = pool->alloc(batch, heart, 10, 10);
    h->dx = 2;
    HParticle* g = pool->alloc(batch, gem, 40, 40);
    g->setScale(2);
    HParticle* later = pool->alloc(batch, heart, 50, 10);
    later->set_delayS(1);
    HParticle* gone = pool->alloc(batch, gem, 10, 50);
    gone->kill();

    gcore::Pixels* p = shot();
    expectNear(at(p, 10, 10), HEART, "heart centred on its particle");
    expectNear(at(p, 6, 13), NONE, "the heart's bottom-left corner is empty");
    expectNear(at(p, 33, 40), GEM, "the gem at twice its size");
    expectNear(at(p, 31, 40), NONE, "left of the scaled gem");
    expectNear(at(p, 50, 10), NONE, "a delayed particle is not drawn yet");
    expectNear(at(p, 10, 50), NONE, "a killed particle is not drawn");

    for (int i = 0; i < 5; i++) pool->update(1);
    p = shot();
    expectNear(at(p, 20, 10), HEART, "moved 2 pixels a step");
    expectNear(at(p, 10, 10), NONE, "nothing left behind");

    h->colorize(0xFFFFFF);
    g->colorize(0x000000);
    p = shot();
    expectNear(at(p, 40, 40), {0, 0, 0, 255}, "the gem tinted black");

    for (int i = 0; i < 40; i++) pool->update(1);
    EXPECT_TRUE(h->killed);
    EXPECT_EQ(pool->getAllocateds(), 1) << "only the delayed one still runs";
    p = shot();
    expectNear(at(p, 50, 10), HEART, "the delayed particle shows after its delay");
    expectNear(at(p, 40, 40), NONE, "faded out and killed");
}
