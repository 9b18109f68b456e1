#pragma once
// A level for the critters: an empty map with walls put in by rectangles, its critter batch
// on the shared library of the sample pack, the camera's view placed by hand, and members of
// the hero's team where a test wants them. The general random source is seeded.
#include "Assets.h"
#include "Critter.h"
#include "Entity.h"
#include "Viewport.h"
#include "binser/Vector.h"
#include "level/LevelMap.h"
#include "libs/Cooldown.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "pr/Level.h"
#include "rt/Random.h"
#include "src/AssetsPackFixture.h"
#include "src/pr/StepLevelFixture.h"
#include "tool/Team.h"

namespace fixture {

class CritterLevel : public AssetsPack {
protected:
    void SetUp() override {
        AssetsPack::SetUp();
        Assets::gameElements = libs::gfx::slib::assets::Atlas::load(u"atlas/gameElements.atlas");
        rt::Random::seed(11);
    }
    void TearDown() override {
        if (level) level->disposeImmediately();
        AssetsPack::TearDown();
    }
    // An empty level of wid x hei cells, its view centred on the pixel (x, y), 480 x 264 pixels
    // unless told otherwise. Walls come with `wall`.
    pr::Level* makeLevel(rt::Int wid, rt::Int hei, rt::Float x, rt::Float y, rt::Int viewWid = 480,
                         rt::Int viewHei = 264) {
        auto* m = new level::LevelMap();
        m->wid = wid;
        m->hei = hei;
        m->collisions = new binser::Vector<rt::Int>(wid * hei);
        m->groundYr = new binser::Vector<double>(wid * hei);
        for (rt::Int i = 0; i < wid * hei; i++) (*m->groundYr)[i] = 1.0;
        level = stepLevelOf(m);
        level->map->parseAllPlatforms();
        level->sbCritters = libs::gfx::slib::HSpriteBatch::create((*Assets::gameElements->pages)[0]);
        view(x, y, viewWid, viewHei);
        return level;
    }
    // Plain wall over the cells (x0, y0) to (x1, y1), both included; the platforms follow.
    void wall(rt::Int x0, rt::Int y0, rt::Int x1, rt::Int y1) {
        level::LevelMap* m = level->map;
        for (rt::Int y = y0; y <= y1; y++)
            for (rt::Int x = x0; x <= x1; x++) (*m->collisions)[x + y * m->wid] = 0x3;
        m->parseAllPlatforms();
    }
    void view(rt::Float x, rt::Float y, rt::Int wid = 480, rt::Int hei = 264) {
        level->viewport->x = x;
        level->viewport->y = y;
        level->viewport->wid = wid;
        level->viewport->hei = hei;
    }
    // A member of the hero's team standing at the bottom of the cell, 24 pixels tall.
    Entity* hero(rt::Int cx, rt::Int cy) {
        Entity* e = Entity::create(level, cx, cy);
        e->xr = 0.5;
        e->yr = 1;
        e->hei = 24;
        level->teamHero->addMember(e);
        return e;
    }
    // Frames of the level's critter passes at 60 a second, a fixed step every second frame;
    // the level's own timers advance with them.
    void frames(rt::Int n) {
        for (rt::Int i = 0; i < n; i++) {
            level->cd->update(1);
            level->preUpdateCritters();
            if (i % 2 == 1) level->fixedUpdateCritters();
            level->postUpdateCritters();
        }
    }
    pr::Level* level = nullptr;
};

}  // namespace fixture
