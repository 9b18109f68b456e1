#pragma once
// A small level for the teams, target choices and movers: an open map of the given size whose
// cells can be made solid, water or one-way, and entities placed on it.
#include "Entity.h"
#include "binser/Vector.h"
#include "g2d/Tile.h"
#include "g3d/mat/Texture.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "en/Mob.h"
#include "level/LevelMap.h"
#include "level/Platform.h"
#include "level/SpotFlags.h"
#include "pr/Level.h"
#include "tool/Cooldown.h"

namespace fixture {

// The game elements the hook chains draw with: a 10-pixel "link", a 10-pixel "hook" and a
// 12-pixel "ball", on one page without texture memory.
inline libs::gfx::slib::SpriteLib* hookSprites() {
    auto* pages = new rt::Array<g2d::Tile*>();
    pages->push(new g2d::Tile(new g3d::mat::Texture(64, 64, {g3d::mat::TextureFlags::NoAlloc}), 0, 0, 64, 64));
    auto* lib = new libs::gfx::slib::SpriteLib(pages);
    lib->sliceCustom(u"link", 0, 0, 0, 0, 10, 4, 0, 0, 10, 4);
    lib->sliceCustom(u"hook", 0, 0, 0, 8, 10, 6, 0, 0, 10, 6);
    lib->sliceCustom(u"ball", 0, 0, 0, 16, 12, 12, 0, 0, 12, 12);
    return lib;
}

struct HelperLevel {
    pr::Level* level = nullptr;
    level::LevelMap* map = nullptr;

    explicit HelperLevel(rt::Int wid = 20, rt::Int hei = 12) {
        level = pr::Level::create();
        map = new level::LevelMap();
        map->wid = wid;
        map->hei = hei;
        map->collisions = new binser::Vector<rt::Int>();
        for (rt::Int i = 0; i < wid * hei; i++) map->collisions->push(0);
        map->groundYr = new binser::Vector<double>();
        for (rt::Int i = 0; i < wid * hei; i++) map->groundYr->push(1.0);
        map->platformGrid = new rt::Array<level::Platform*>(wid * hei);
        level->map = map;
    }
    // Solid floor under row walkY from left over wid cells, and its platform.
    level::Platform* platform(rt::Int left, rt::Int walkY, rt::Int wid) {
        auto* pf = new level::Platform(map, left, walkY, wid);
        for (rt::Int x = left; x < left + wid; x++) {
            setColl(x, walkY + 1, 3);
            (*map->platformGrid)[x + walkY * map->wid] = pf;
        }
        return pf;
    }
    void setColl(rt::Int cx, rt::Int cy, rt::Int word) { (*map->collisions)[cx + cy * map->wid] = word; }
    void water(rt::Int cx, rt::Int cy) {
        if (!map->fastSpots) map->fastSpots = new binser::Vector<level::SpotFlags*>(map->wid * map->hei);
        auto*& f = (*map->fastSpots)[cx + cy * map->wid];
        if (!f) f = new level::SpotFlags();
        f->low |= 1 << 5;
    }
    void solidRow(rt::Int cy) {
        for (rt::Int x = 0; x < map->wid; x++) setColl(x, cy, 3);
    }
    template <class E>
    E* withCooldowns(E* e) {
        if (!e->cd) e->cd = new tool::Cooldown(60, [](rt::String, rt::Int) {});
        e->xr = 0.5;  // placed in the middle of its cell, not at a random spot
        return e;
    }
    Entity* entity(rt::Int cx, rt::Int cy) { return withCooldowns(Entity::create(level, cx, cy)); }
    en::Mob* mob(rt::Int cx, rt::Int cy) { return withCooldowns(en::Mob::create(u"Zombie", level, cx, cy)); }
};

}  // namespace fixture
