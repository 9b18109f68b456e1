#pragma once
// An entity on a bare level without a GPU: the level has lit layers, an interface batch over the
// sample pack's game elements and a tweener; the running game only gives the frame's tmod. Frames
// run the entity's frame hooks as the level does (preUpdate, then postUpdate).
#include <gtest/gtest.h>

#include "Assets.h"
#include "Entity.h"
#include "g2d/Object.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "libs/misc/Tweenie.h"
#include "light/LightedLayers.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "rt/Map.h"
#include "src/AssetsPackFixture.h"
#include "tool/Cooldown.h"
#include "ui/Console.h"

namespace entitytest {

class EntityOnLevel : public fixture::AssetsPack {
protected:
    void SetUp() override {
        AssetsPack::SetUp();
        using libs::gfx::slib::assets::Atlas;
        Assets::gameElements = Atlas::load(u"atlas/gameElements.atlas");
        Assets::fx = Atlas::load(u"atlas/fxCommon.atlas");
        pr::Game::ME = new pr::Game();
        level = pr::Level::create();
        level->scroller = light::LightedLayers::create(nullptr);
        level->sbUi = libs::gfx::slib::HSpriteBatch::create(Assets::gameElements->pages->get(0));
        level->sbUi->hasRotationScale = true;
        level->createRoot(g2d::Object::create());  // where the level's screens (pop-ups) go
        Assets::initFont(u"latin", u"classic");
        e = make();
    }
    void TearDown() override {
        level->disposeImmediately();
        pr::Game::ME = nullptr;
        ui::Console::ME = nullptr;
        AssetsPack::TearDown();
    }

    Entity* make(rt::Int cx = 5, rt::Int cy = 5) {
        Entity* n = Entity::create(level, cx, cy);
        n->setPosCase(cx, cy, 0.5, 1);  // centred in its cell (a new entity's ratio is random)
        n->init();
        return n;
    }
    // The main sprite: a two-frame group of the game elements, in the main layer.
    libs::gfx::slib::HSprite* withSprite(Entity* x = nullptr) {
        if (!x) x = e;
        x->initSprite(Assets::gameElements, u"affectStun");
        return x->spr;
    }
    void frames(rt::Int n = 1, Entity* x = nullptr) {
        if (!x) x = e;
        for (rt::Int i = 0; i < n; i++) {
            x->preUpdate();
            x->postUpdate();
        }
    }
    // A console whose flags the test sets, without its display.
    void setConsoleFlag(const rt::String& name) {
        if (!ui::Console::ME) {
            ui::Console::ME = new ui::Console();
            ui::Console::ME->flags = new rt::Map<rt::String, bool>();
        }
        ui::Console::ME->setFlag(name);
    }
    void setAffect(Affect a, double frames) { (*e->affects)[static_cast<rt::Int>(a)] = frames; }

    pr::Level* level = nullptr;
    Entity* e = nullptr;
};

}  // namespace entitytest
