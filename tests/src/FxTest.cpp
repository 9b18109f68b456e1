#include "Fx.h"

#include <gtest/gtest.h>

#include "tool/DebugScrollingGraph.h"

#include <cmath>

#include "Assets.h"
#include "FxLevel.h"
#include "Main.h"
#include "Options.h"
#include "g2d/Object.h"
#include "g2d/Tile.h"
#include "gcore/Timer.h"
#include "libs/Process.h"
#include "libs/gfx/Emitter.h"
#include "libs/gfx/HParticle.h"
#include "libs/gfx/ParticlePool.h"
#include "libs/gfx/_HParticle/HParticleList.h"
#include "libs/gfx/_HParticle/HParticleNode.h"
#include "libs/gfx/SpriteBatchGroup.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "libs/misc/Color.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "shader/RedirectToDisplace.h"
#include "src/FxFixture.h"
#include "tool/FxTile.h"
#include "tool/FxTileCache.h"

namespace {

using fxtest::FxProcess;
using fxtest::HParticle;
using fxtest::HSpriteBatch;

rt::Int childIndex(g2d::Object* layer, g2d::Object* o) {
    for (rt::Int i = 0; i < layer->children->length(); i++)
        if ((*layer->children)[i] == o) return i;
    return -1;
}

}  // namespace

TEST_F(FxProcess, BatchesStandOnTheirLayersInDrawingOrder) {
    EXPECT_EQ(fx->parent, levelProcess);
    EXPECT_EQ(fx->pool->size, 2048);
    EXPECT_EQ(fx->pool->nalloc, 0);
    EXPECT_DOUBLE_EQ(fx->oldVpX, 100);
    EXPECT_DOUBLE_EQ(fx->oldVpY, 50);
    // The sample monster atlas has one page: one batch per group.
    g2d::Object* mobNormal = (*fx->mobNormalSbGroup->getObjects())[0];
    g2d::Object* mobAdd = (*fx->mobAddSbGroup->getObjects())[0];
    g2d::Object* topMob = (*fx->topMobNormalSbGroup->getObjects())[0];
    struct Case {
        g2d::Object* layer;
        std::initializer_list<g2d::Object*> order;
    };
    for (Case c : {Case{bg, {fx->bgNormalSb, fx->bgAddSb, fx->bgDisplaceSb}},
                   Case{main, {mobNormal, fx->midAddSb, mobAdd, fx->mainDisplaceSb}},
                   Case{top, {topMob, fx->topNormalSb, fx->topAddSb, fx->topDisplaceSb}}}) {
        ASSERT_EQ(c.layer->children->length(), static_cast<rt::Int>(c.order.size()));
        rt::Int i = 0;
        for (g2d::Object* o : c.order) EXPECT_EQ(childIndex(c.layer, o), i++);
    }
    struct Blend {
        HSpriteBatch* b;
        g2d::BlendMode mode;
        bool displace;
    };
    for (Blend c : {Blend{fx->bgNormalSb, g2d::BlendMode::Alpha, false}, Blend{fx->topNormalSb, g2d::BlendMode::Alpha, false},
                    Blend{fx->bgAddSb, g2d::BlendMode::Add, false}, Blend{fx->midAddSb, g2d::BlendMode::Add, false},
                    Blend{fx->topAddSb, g2d::BlendMode::Add, false},
                    Blend{static_cast<HSpriteBatch*>(mobNormal), g2d::BlendMode::Alpha, false},
                    Blend{static_cast<HSpriteBatch*>(mobAdd), g2d::BlendMode::Add, false},
                    Blend{fx->bgDisplaceSb, g2d::BlendMode::Alpha, true},
                    Blend{fx->mainDisplaceSb, g2d::BlendMode::Alpha, true},
                    Blend{fx->topDisplaceSb, g2d::BlendMode::Alpha, true}}) {
        EXPECT_EQ(c.b->blendMode, c.mode);
        EXPECT_TRUE(c.b->hasRotationScale);
        EXPECT_TRUE(c.b->syncOnlyIfVisible);
        EXPECT_EQ(c.b->getShader<shader::RedirectToDisplace>() != nullptr, c.displace);
        EXPECT_EQ(c.b->smooth.value_or(false), c.displace);
        EXPECT_EQ(c.b->tile->innerTex,
                  (*(c.displace ? Assets::fxDisplace : c.b == mobNormal || c.b == mobAdd ? Assets::fxEnemy : Assets::fx)
                        ->pages)[0]
                      ->innerTex);
    }
}

TEST_F(FxProcess, EveryAllocationGoesToItsBatchWithTheProcesssGravity) {
    fx->gravityFactor = 0.5;
    tool::FxTile* common = cacheTile(28);
    tool::FxTile* displace = fx->getDisplaceTile(u"fxDisplaceRing");
    tool::FxTile* enemy = fx->getEnemyTile(u"fxEnemyHit");
    HSpriteBatch* external = fx->createExternalBatch();
    EXPECT_EQ(external->parent, nullptr);
    struct Case {
        HParticle* p;
        g2d::SpriteBatch* batch;
        libs::gfx::SpriteBatchGroup* group;
    };
    const Case cases[] = {
        {fx->allocBg(common, 1, 2), fx->bgAddSb, nullptr},
        {fx->allocBgNormal(common, 1, 2), fx->bgNormalSb, nullptr},
        {fx->allocMid(common, 1, 2), fx->midAddSb, nullptr},
        {fx->allocTop(common, 1, 2), fx->topAddSb, nullptr},
        {fx->allocTopNormal(common, 1, 2), fx->topNormalSb, nullptr},
        {fx->allocDisplaceBg(displace, 1, 2), fx->bgDisplaceSb, nullptr},
        {fx->allocDisplaceMain(displace, 1, 2), fx->mainDisplaceSb, nullptr},
        {fx->allocDisplaceTop(displace, 1, 2), fx->topDisplaceSb, nullptr},
        {fx->allocMobNormal(enemy, 1, 2), (*fx->mobNormalSbGroup->getObjects())[0], fx->mobNormalSbGroup},
        {fx->allocMobTop(enemy, 1, 2), (*fx->topMobNormalSbGroup->getObjects())[0], fx->topMobNormalSbGroup},
        {fx->allocMobAdd(enemy, 1, 2), (*fx->mobAddSbGroup->getObjects())[0], fx->mobAddSbGroup},
        {fx->allocExternal(external, common, 1, 2), external, nullptr},
    };
    rt::Int i = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.p->batch, c.batch) << i;
        EXPECT_EQ(c.p->batchGroup, c.group) << i;
        EXPECT_DOUBLE_EQ(c.p->gravityFactor, 0.5) << i;
        EXPECT_DOUBLE_EQ(c.p->x, 1) << i;
        EXPECT_DOUBLE_EQ(c.p->y, 2) << i;
        i++;
    }
    EXPECT_EQ(fx->pool->nalloc, i);
    // A common-atlas tile in a monster group: logged, allocated, drawn nowhere.
    HParticle* lost = fx->allocMobAdd(common, 0, 0);
    EXPECT_EQ(lost->batch, nullptr);
    EXPECT_EQ(fx->pool->nalloc, i + 1);
}

// The particle limiter swaps the cache's empty picture in: with pass 2 and block 3, a burst of
// one cache tile shows 3, hides 3, and so on.
TEST_F(FxProcess, TheLimiterHidesPartOfABurstOfOneCacheTile) {
    Main::ME->options->particleLimiterPass = 2;
    Main::ME->options->particleLimiterBlock = 3;
    tool::FxTile* spark = cacheTile(82);
    tool::FxTile* nugget = cacheTile(83);
    tool::FxTile* byName = fx->getTile(u"goldSpark");
    struct Case {
        const char* what;
        std::initializer_list<tool::FxTile*> tiles;  // cycled
        bool ignoreLimiter;
        const char* shownPattern;
    };
    for (Case c : {Case{"one cache tile", {spark}, false, "xxx...xxx."},
                   Case{"ignoring the limiter", {spark}, true, "xxxxxxxxxx"},
                   Case{"a tile by name", {byName}, false, "xxxxxxxxxx"},
                   Case{"two tiles in alternation", {spark, nugget}, false, "xxxxxxxxxx"}}) {
        fx->pool->oldAllocId.reset();
        std::string got;
        rt::Int n = static_cast<rt::Int>(c.tiles.size());
        for (rt::Int i = 0; i < 10; i++) {
            tool::FxTile* t = c.tiles.begin()[i % n];
            got += shown(fx->allocMid(t, 0, 0, false, c.ignoreLimiter), t) ? 'x' : '.';
        }
        EXPECT_EQ(got, c.shownPattern) << c.what;
    }
    // Pass 0: every limited allocation gets the empty picture.
    Main::ME->options->particleLimiterPass = 0;
    Main::ME->options->particleLimiterBlock = 1;
    EXPECT_FALSE(shown(fx->allocBg(spark, 0, 0), spark));
    EXPECT_TRUE(shown(fx->allocBg(spark, 0, 0, false, true), spark));
    tool::FxTile* empty = cacheTile(11);
    HParticle* hidden = fx->allocBg(nugget, 0, 0);
    EXPECT_TRUE(shown(hidden, empty)) << "the stand-in is the cache's empty picture";
}

// The 2049th ordinary particle takes the place of the oldest one; kept particles go last.
TEST_F(FxProcess, APoolFullOfParticlesReclaimsTheOldestOrdinaryOne) {
    tool::FxTile* t = cacheTile(32);
    rt::Int killed = 0;
    HParticle* kept = fx->allocMid(t, 0, 0, true);
    kept->onKill = [&] { killed += 1000; };
    HParticle* oldest = fx->allocMid(t, 0, 0);
    oldest->onKill = [&] { killed++; };
    for (rt::Int i = 2; i < 2048; i++) fx->allocMid(t, 0, 0);
    EXPECT_EQ(fx->pool->nalloc, 2048);
    EXPECT_EQ(killed, 0);
    HParticle* next = fx->allocMid(t, 5, 5);
    EXPECT_EQ(next, oldest);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(fx->pool->excessAllocs, 1);
    EXPECT_FALSE(kept->killed);

    // killAll ends every particle, the kept one included, and runs each onKill.
    fx->killAll();
    EXPECT_EQ(fx->pool->nalloc, 0);
    EXPECT_EQ(killed, 1001);
    EXPECT_EQ(kept->batch, nullptr);
    EXPECT_FALSE(kept->visible);
}

TEST_F(FxProcess, UpdateRunsEmittersAndParticlesAndFollowsTheCamera) {
    rt::Int ticks = 0;
    auto emitter = [&](const char16_t* id, bool permanent) {
        auto* e = libs::gfx::Emitter::create(rt::String::fromUnits(id), 60);
        e->permanent = permanent;
        e->onUpdate = [&] { ticks++; };
        fx->emitters->push(e);
        return e;
    };
    // A non-permanent emitter without a duration ends at its first update; the one after it
    // must still be updated in the same pass.
    auto* once = emitter(u"once", false);
    auto* stays = emitter(u"mist", true);
    fx->tmod = 2;
    HParticle* p = fx->allocMid(cacheTile(32), 0, 0);
    p->dx = 3;
    camX = 110;
    camY = 40;
    fx->invalidateCachedValues();
    EXPECT_DOUBLE_EQ(fx->viewportDiffX, 10);
    EXPECT_DOUBLE_EQ(fx->viewportDiffY, -10);
    fx->update();
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(once->destroyed);
    ASSERT_EQ(fx->emitters->length(), 1);
    EXPECT_EQ((*fx->emitters)[0], stays);
    EXPECT_DOUBLE_EQ(p->x, 3) << "one particle frame for two frames of 1/60 s";
    EXPECT_DOUBLE_EQ(fx->oldVpX, 110);
    EXPECT_DOUBLE_EQ(fx->viewportDiffX, 0);
    EXPECT_DOUBLE_EQ(fx->viewportDiffY, 0);
}

TEST_F(FxProcess, WaterColoursAreReadOnceTheLevelDisplayExists) {
    fx->update();
    EXPECT_FALSE(fx->waterColor.has_value());
    EXPECT_FALSE(fx->waterColorLight.has_value());
    biome = rt::Json::parse(std::string_view(R"({"water": 3368601})"));
    fx->update();
    EXPECT_EQ(fx->waterColor, 0x336699);
    EXPECT_EQ(fx->waterColorLight, libs::misc::Color::brightnessInt(0x336699, 0.25));
    biome = rt::Json::parse(std::string_view(R"({"water": 1, "waterLight": 2})"));
    fx->update();
    EXPECT_EQ(fx->waterColor, 0x336699) << "read once";
    // A biome with its own light colour.
    fx->waterColor.reset();
    fx->update();
    EXPECT_EQ(fx->waterColor, 1);
    EXPECT_EQ(fx->waterColorLight, 2);
}

TEST_F(FxProcess, KillEmittersDropsEveryEmitterOfTheId) {
    const char16_t* ids[] = {u"smog", u"smog", u"mist", u"smog"};
    for (const char16_t* id : ids) {
        auto* e = libs::gfx::Emitter::create(rt::String::fromUnits(id), 60);
        fx->emitters->push(e);
    }
    libs::gfx::Emitter* first = (*fx->emitters)[0];
    fx->killEmitters(u"smog");
    ASSERT_EQ(fx->emitters->length(), 1);
    EXPECT_EQ((*fx->emitters)[0]->id, u"mist");
    EXPECT_FALSE(first->destroyed) << "dropped, not disposed";
    fx->destroyed = true;
    fx->killEmitters(u"mist");
    EXPECT_EQ(fx->emitters->length(), 1);
}

TEST_F(FxProcess, DisposalReleasesThePoolAndTheSingleBatches) {
    auto* e = libs::gfx::Emitter::create(u"mist", 60);
    fx->emitters->push(e);
    fx->allocMid(cacheTile(32), 0, 0);
    fx->onDispose();
    EXPECT_TRUE(e->destroyed);
    EXPECT_EQ(fx->emitters, nullptr);
    EXPECT_EQ(fx->pool->size, 0);
    for (HSpriteBatch* b : {fx->bgAddSb, fx->bgNormalSb, fx->midAddSb, fx->topAddSb, fx->topNormalSb, fx->bgDisplaceSb,
                            fx->mainDisplaceSb, fx->topDisplaceSb})
        EXPECT_EQ(b->parent, nullptr);
    EXPECT_EQ(bg->children->length(), 0);
    EXPECT_EQ(main->children->length(), 2) << "the monster groups stay";
    EXPECT_EQ(top->children->length(), 1);
}

// The debug particle graph counts the particles of the level's effects while they run: its
// hook was never set by the game, so it always drew 0.
TEST_F(FxProcess, TheDebugParticleGraphCountsThePoolWhileTheEffectsRun) {
    auto* graph = tool::ParticleProfilerRealTime::create(g2d::Object::create(), 8);
    EXPECT_EQ(graph->getValueNow(), 0);
    for (rt::Int i = 0; i < 5; i++) fx->allocMid(cacheTile(32), i, 0);
    EXPECT_EQ(fx->pool->getAllocateds(), 5);
    EXPECT_EQ(graph->getValueNow(), 5);
    levelProcess->disposeImmediately();
    EXPECT_EQ(graph->getValueNow(), 0) << "no level runs any more: nothing to count";
}

TEST_F(FxProcess, RingsAndDisksAreScaledToTheirRadius) {
    struct Case {
        rt::Float radius;
        rt::Int list;
        rt::Float scale;
    };
    for (Case c : {Case{128, 52, 2}, Case{129, 53, 1.075}, Case{12, 52, 0.1875}}) {
        HParticle* p = fx->allocRadius(5, 6, c.radius, 0xFF8000);
        EXPECT_TRUE(shown(p, cacheTile(c.list))) << c.radius;
        EXPECT_NEAR(p->scaleX, c.scale, 1e-12) << c.radius;
        EXPECT_NEAR(p->scaleY, c.scale, 1e-12) << c.radius;
        EXPECT_EQ(p->batch, fx->bgAddSb);
        EXPECT_DOUBLE_EQ(p->r, 1);
        EXPECT_NEAR(p->g, 128 / 255.0, 1e-12);
        EXPECT_DOUBLE_EQ(p->b, 0);
        EXPECT_NEAR(p->rLifeF, 0.9, 1e-12);
    }
    HParticle* disk = fx->allocDisk(0, 0, 8, 0xFFFFFF, true);
    EXPECT_EQ(disk->batch, fx->topAddSb);
    EXPECT_TRUE(shown(disk, cacheTile(28)));
    EXPECT_DOUBLE_EQ(disk->scaleX, 16.0 / 32);
    EXPECT_EQ(fx->allocRadius(0, 0, 8, 0, true)->batch, fx->topAddSb);
}

TEST_F(FxProcess, RadiusFlashesOfCasesAndSwitches) {
    for (bool inward : {false, true}) {
        fx->killAll();
        fx->radiusCase(10, 20, 2, 0x00FF00, inward);
        ASSERT_EQ(fx->pool->nalloc, 2);
        HParticle* ring = fx->pool->busyList_Killable->first()->p;
        HParticle* flash = fx->pool->busyList_Killable->first()->next->p;
        rt::Float base = 2.0 * 48 / 128;
        EXPECT_DOUBLE_EQ(ring->a, 0.5);
        EXPECT_NEAR(ring->scaleX, inward ? base + 0.45 : base - 0.4, 1e-12);
        EXPECT_DOUBLE_EQ(ring->ds, inward ? -0.1 : 0.1);
        EXPECT_DOUBLE_EQ(ring->dsFrict, 0.8);
        EXPECT_GE(flash->a, 0.85);
        EXPECT_LE(flash->a, 1);
        EXPECT_NEAR(flash->delayF, 1.5, 1e-12);
        EXPECT_FALSE(flash->visible);
        EXPECT_NEAR(flash->scaleX, base, 1e-12);
    }
    fx->killAll();
    fx->radiusATSwitch(0, 0, 0xFFFFFF);
    HParticle* sw = fx->pool->busyList_Killable->first()->p;
    EXPECT_DOUBLE_EQ(sw->scaleX, 0.45);
    EXPECT_DOUBLE_EQ(sw->scaleY, 0.45);
    EXPECT_DOUBLE_EQ(sw->ds, 0.1);
    EXPECT_DOUBLE_EQ(sw->dsFrict, 0.9);
    EXPECT_NEAR(sw->rLifeF, 15, 1e-12);
}

TEST_F(FxProcess, TilesByNameAndByTier) {
    tool::FxTile* disk = fx->getTile(u"fxDisk");
    EXPECT_EQ(disk->id, -1) << "a tile by name is never limited, even of a cached group";
    EXPECT_EQ(disk->tile->x, cacheTile(28)->tile->x);
    EXPECT_EQ(fx->makeFxTile(disk->tile)->id, -1);
    EXPECT_EQ(fx->makeFxTile(disk->tile, 7)->id, 7);
    struct Case {
        rt::String tier;
        rt::Int list;
    };
    for (Case c : {Case{u"Brutality", 94}, Case{u"Tactic", 95}, Case{u"Survival", 96}, Case{u"tactic", -1},
                   Case{u"Finesse", -1}, Case{rt::String(), -1}}) {
        tool::FxTile* t = fx->getFxTileFromTier(c.tier);
        if (c.list < 0)
            EXPECT_EQ(t, nullptr) << (c.tier.isNull() ? "null" : c.tier.utf8());
        else
            EXPECT_EQ(t, cacheTile(c.list)) << c.tier.utf8();
    }
    for (auto f : {+[](Fx* x) { x->getTile(u"noSuchGroup"); }, +[](Fx* x) { x->getEnemyTile(u"noSuchGroup"); },
                   +[](Fx* x) { x->getDisplaceTile(u"noSuchGroup"); }}) {
        try {
            f(fx);
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_TRUE(e.message().startsWith(u"Unknown group noSuchGroup")) << e.message().utf8();
        }
    }
}

TEST_F(FxProcess, ParticleFramesAreHalfTheProcesssFrames) {
    rt::Float wanted = gcore::Timer::wantedFPS;
    gcore::Timer::wantedFPS = 60;
    EXPECT_DOUBLE_EQ(fx->secToFrames(2), 60);
    EXPECT_DOUBLE_EQ(fx->framesToSec(45), 1.5);
    gcore::Timer::wantedFPS = wanted;
}

TEST_F(FxProcess, EffectAtlasesOfSeveralPagesAreRefused) {
    auto* pages = new rt::Array<g2d::Tile*>();
    pages->push((*Assets::fx->pages)[0]);
    pages->push((*Assets::fx->pages)[0]);
    libs::gfx::slib::SpriteLib* single = Assets::fxDisplace;
    for (bool common : {true, false}) {
        (common ? Assets::fx : Assets::fxDisplace) = new libs::gfx::slib::SpriteLib(pages);
        rt::Int children = levelProcess->children->length();
        try {
            Fx::create(view, bg, main, top);
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.message().toStdString(), "Cannot access tile when there is multiple pages");
        }
        EXPECT_EQ(levelProcess->children->length(), children) << "nothing joined the level";
        if (common) {
            EXPECT_THROW(fx->createExternalBatch(), rt::Error);
            Assets::fx = libs::gfx::slib::assets::Atlas::load(u"atlas/fxCommon.atlas");
        }
    }
    Assets::fxDisplace = single;
}
