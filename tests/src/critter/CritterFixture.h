#pragma once
// A level for the critters: a map written as text rows (the cells of the step fixture), its
// critter batch on the shared library of the sample pack, the camera's view placed by hand, and
// members of the hero's team where a test wants them. The general random source is seeded.
#include <initializer_list>

#include "Assets.h"
#include "Critter.h"
#include "Entity.h"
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
    // The level of those rows, its view centred on the pixel (x, y), 480 x 264 pixels unless
    // told otherwise.
    pr::Level* makeLevel(std::initializer_list<const char*> rows, rt::Float x = 0, rt::Float y = 0,
                         rt::Int wid = 480, rt::Int hei = 264) {
        level = stepLevelOf(stepMapOf(rows));
        level->map->parseAllPlatforms();
        level->sbCritters = libs::gfx::slib::HSpriteBatch::create((*Assets::gameElements->pages)[0]);
        view(x, y, wid, hei);
        return level;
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
