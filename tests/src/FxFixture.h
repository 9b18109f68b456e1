#pragma once
// The effects process over the sample pack's effect atlases, under a bare level process whose
// camera, biome row and collision grid the test sets: a 10 x 10 cell map, open but for the
// cells the test makes solid.
#include <gtest/gtest.h>

#include "Assets.h"
#include "Entity.h"
#include "Fx.h"
#include "FxLevel.h"
#include "Main.h"
#include "Options.h"
#include "g2d/Object.h"
#include "g2d/Tile.h"
#include "libs/Process.h"
#include "libs/gfx/HParticle.h"
#include "libs/gfx/ParticlePool.h"
#include "libs/gfx/_HParticle/HParticleList.h"
#include "libs/gfx/_HParticle/HParticleNode.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "light/LightedLayers.h"
#include "pr/Level.h"
#include "rt/Map.h"
#include "src/AssetsPackFixture.h"
#include "tool/FxTile.h"
#include "tool/FxTileCache.h"

namespace fxtest {

using libs::gfx::HParticle;
using libs::gfx::slib::HSpriteBatch;

class FxProcess : public fixture::AssetsPack {
protected:
    void SetUp() override {
        AssetsPack::SetUp();
        using libs::gfx::slib::assets::Atlas;
        Assets::fx = Atlas::load(u"atlas/fxCommon.atlas");
        Assets::fxTile = new tool::FxTileCache(Assets::fx);
        Assets::fxEnemy = Atlas::load(u"atlas/fxEnemy.atlas");
        Assets::fxDisplace = Atlas::load(u"atlas/fxDisplace.atlas");
        Main::ME = new Main();
        Main::ME->options = new Options();
        Main::ME->options->particleLimiterBlock = 0;
        levelProcess = libs::Process::create();
        view = new FxLevel();
        view->process = levelProcess;
        view->viewportX = [this] { return camX; };
        view->viewportY = [this] { return camY; };
        view->biomeRow = [this] { return biome; };
        view->viewRealX = [this] { return camX; };
        view->viewRealY = [this] { return camY; };
        view->viewWid = [] { return rt::Float{400}; };
        view->viewHei = [] { return rt::Float{300}; };
        view->mapWid = [] { return rt::Int{10}; };
        view->mapHei = [] { return rt::Int{10}; };
        view->collisionAt = [this](rt::Int cx, rt::Int cy) { return solid->exists(cx + cy * 10) ? 1 : 0; };
        bg = g2d::Object::create();
        main = g2d::Object::create();
        top = g2d::Object::create();
        camX = 100;
        camY = 50;
        fx = Fx::create(view, bg, main, top);
    }
    void TearDown() override {
        if (entityLevel) entityLevel->disposeImmediately();
        levelProcess->disposeImmediately();
        Main::ME = nullptr;
        AssetsPack::TearDown();
    }
    tool::FxTile* cacheTile(rt::Int id) { return (*Assets::fxTile->list(id))[0]; }
    // Whether the particle draws the picture of that tile (rather than the limiter's empty one).
    static bool shown(HParticle* p, tool::FxTile* own) {
        return p->t->x == own->tile->x && p->t->y == own->tile->y && p->t->width == own->tile->width;
    }
    // An entity standing in the middle of cell (cx, cy), on a bare level of its own (the effects
    // only read its position, size, sprite and destroyed flag).
    Entity* entity(rt::Int cx = 5, rt::Int cy = 5) {
        if (!entityLevel) {
            entityLevel = pr::Level::create();
            entityLevel->scroller = light::LightedLayers::create(nullptr);
        }
        Entity* e = Entity::create(entityLevel, cx, cy);
        e->setPosCase(cx, cy, 0.5, 1);
        return e;
    }
    void makeSolid(rt::Int cx, rt::Int cy) { solid->set(cx + cy * 10, true); }
    static rt::Int bounceKeyOf(HParticle* p) { return Fx::bounceKey(p); }
    // The ordinary particles in use, oldest first, from the n-th on.
    rt::Array<HParticle*>* live(rt::Int from = 0) {
        auto* out = new rt::Array<HParticle*>();
        rt::Int i = 0;
        for (auto* n = fx->pool->busyList_Killable->first(); n->p; n = n->next)
            if (i++ >= from) out->push(n->p);
        return out;
    }
    // The particles a call allocated.
    template <class F>
    rt::Array<HParticle*>* drawn(F f) {
        rt::Int before = fx->pool->busyList_Killable->isEmpty() ? 0 : live()->length();
        f();
        return live(before);
    }

    libs::Process* levelProcess = nullptr;
    pr::Level* entityLevel = nullptr;
    FxLevel* view = nullptr;
    g2d::Object* bg = nullptr;
    g2d::Object* main = nullptr;
    g2d::Object* top = nullptr;
    Fx* fx = nullptr;
    rt::Float camX = 0;
    rt::Float camY = 0;
    rt::Dyn biome;
    rt::Map<rt::Int, bool>* solid = new rt::Map<rt::Int, bool>();
};

}  // namespace fxtest
