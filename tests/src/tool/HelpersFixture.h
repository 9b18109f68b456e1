#pragma once
// A small level for the teams, target choices and movers: an open map of the given size whose
// cells can be made solid, water or one-way, and entities placed on it.
#include "Entity.h"
#include "binser/Vector.h"
#include "en/Mob.h"
#include "level/LevelMap.h"
#include "level/Platform.h"
#include "level/SpotFlags.h"
#include "pr/Level.h"
#include "tool/Cooldown.h"

namespace fixture {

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
