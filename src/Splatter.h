#pragma once
// A blood decal drawn on the level: one sprite frame that shows (at once or after a short
// delay), slides down and shrinks very slowly, stays fresh a few seconds, then fades out and
// removes itself. The five layout functions spray them along an angle, burst them around a
// dying body or stain a hit entity; all do nothing while blood is switched off.
//
// Each level keeps at most one decal per 4 x 4-pixel slot of its own, so repeated hits on one
// spot do not pile up sprites; the level's fixed step runs every decal, and its splatter batch
// draws them all at once.
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

class Entity;
namespace libs {
class Cooldown;
}
namespace libs::gfx::slib {
class HSpriteBE;
}
namespace pr {
class Level;
}

class Splatter : public rt::Object {
public:
    static constexpr rt::Int DEFAULT_COLOR = 0xB30004;

    // -- life cycle --
    // A decal of the sprite group `id` at (x, y) level pixels, or null when the level already has
    // one in that slot. Throws "Unknown group " + id for a group the shared library lacks.
    static Splatter* create(pr::Level* level, const rt::String& id = u"bloodSplatter", rt::Float x = 0,
                            rt::Float y = 0, rt::Int colour = DEFAULT_COLOR);
    // The level's slot of a point: 4-pixel slots, rows as wide as the map.
    static rt::Int slotOf(pr::Level* level, rt::Float x, rt::Float y);
    void dispose();

    // -- per fixed step --
    void fixedUpdate();
    // Hides the decal for `delay` seconds, then shows it; a negative delay shows it at once.
    void delayedAppearance(rt::Float delay);

    // -- layouts --
    static void directionalLarge(pr::Level* level, rt::Float x, rt::Float y, rt::Float angle, rt::Float dist);
    static void directionalThin(pr::Level* level, rt::Float x, rt::Float y, rt::Float angle, rt::Float dist);
    static void explosion(Entity* e);
    static void singleLight(Entity* e);
    static void singleHeavy(Entity* e);

    rt::Int gridId = 0;
    pr::Level* level = nullptr;  // null once disposed
    libs::Cooldown* cd = nullptr;  // fixed steps at 30 a second
    libs::gfx::slib::HSpriteBE* spr = nullptr;
    bool quickKill = false;  // fades ten times faster
    rt::Float dsX = 1;       // per-step scale factors
    rt::Float dsY = 1;
    rt::Float dy = 0;        // per-step slide, pixels

private:
    Splatter(pr::Level* level, const rt::String& id, rt::Float x, rt::Float y, rt::Int colour);
    static bool bloodOff();
    static void directional(pr::Level* level, rt::Float x, rt::Float y, rt::Float angle, rt::Float dist, bool thin);
    static void single(Entity* e, rt::Float baseScale);
};
