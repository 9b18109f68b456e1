#pragma once
// What the three hook chains (the horizontal hook, the flying hook and the survival boss's ball
// chain) share: their links, their sounds, the cell test of their tip, how a touched entity
// blocks, and the fading afterimages of their head.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/String.h"
#include "rt/Types.h"

class AttackData;
class Entity;
namespace g2d {
class Object;
}
namespace level {
class LevelMap;
}
namespace libs {
class Process;
}
namespace libs::gfx::slib {
class HSprite;
}
namespace pr {
class Level;
}

namespace tool {

class HookChainTools {
public:
    // The fewest links of random frames of the group whose widths together reach `length`
    // pixels, each pivoted on its right edge's middle, not yet placed anywhere. Throws "Unknown
    // group <name>" for a group missing from the game elements or without frames.
    static rt::Array<libs::gfx::slib::HSprite*>* makeLinks(const rt::String& group, rt::Float length);
    // Adds a drawable to the level's lit layers at a depth (nothing without them).
    static void addToLevel(pr::Level* level, g2d::Object* o, rt::Int depth);
    // Plays a sound of the level at a point, held while `hold` answers true (when given) and
    // faded out over 0.1 s. Nothing without the level's sound scene.
    static void playAt(pr::Level* level, const rt::String& path, rt::Float x, rt::Float y, rt::Float volume,
                       rt::Fn<bool()> hold);
    // The throw and pull sounds at the owner's body centre, held while `hold` answers true.
    static void playThrow(Entity* owner, rt::Fn<bool()> hold);
    static void playPull(Entity* owner, rt::Fn<bool()> hold);
    // The phases every hook keeps in its process's timers: the throw runs while `extending` does;
    // the return once neither `extending` nor `maintaining` runs (and the hook is not back).
    static bool extending(const libs::Process* chain);
    static bool retracting(const libs::Process* chain, bool back = false);
    static void tint(libs::gfx::slib::HSprite* s, rt::Int rgb);
    // Outside the map, or solid; an index beyond the collision array counts as free.
    static bool solidCell(level::LevelMap* m, rt::Int cx, rt::Int cy);
    // The collision word, 0 outside the map or beyond the array.
    static rt::Int collWord(level::LevelMap* m, rt::Int cx, rt::Int cy);
    // The entity's body centre in level pixels.
    static rt::Float bodyX(Entity* e);
    static rt::Float bodyY(Entity* e);
    // Whether the hook may touch e at all: the owner can hit it, it is not of the owner's team and
    // it is not dodging.
    static bool mayTouch(Entity* owner, Entity* e);
    // The distance between two body centres, in cells.
    static rt::Float cellDistance(Entity* a, Entity* b);
    // A touched entity stops the hook: it blocks bullets, or the hit missed or was blocked, or
    // it dealt no damage.
    static bool blocks(Entity* e, AttackData* atk);
    // A touched entity blocked the hook at (x, y): the block sound (when audible), the throw ends
    // and the hook holds 0.06 s.
    static void holdAfterBlock(libs::Process* chain, pr::Level* level, rt::Float x, rt::Float y, bool audible = true);
    // Moves an entity horizontally to a pixel x, nothing else of it.
    static void setX(Entity* e, rt::Float x);
    // Places link `l` at (x, y), stretched from (px, py) (at least `minScale`) and turned along.
    static void placeLink(libs::gfx::slib::HSprite* l, rt::Float px, rt::Float py, rt::Float x, rt::Float y,
                          rt::Float minScale);
    // Lays the links of a flying hook from the hook point (sx, sy) to the tip (wx, wy): a slack
    // chain (tension t near 0) curls around the straight line, a taut one lies on it, and every
    // link wobbles with oscil. Link 0 takes the throw's angle; the others are stretched from the
    // previous one (at least minScale). lastX, lastY end at the last link.
    static void layFlyingLinks(rt::Array<libs::gfx::slib::HSprite*>* parts, rt::Float sx, rt::Float sy, rt::Float wx,
                               rt::Float wy, rt::Float t, rt::Float oscil, rt::Float time, rt::Float ang,
                               rt::Float minScale, rt::Float& lastX, rt::Float& lastY);
    // Leaves a copy of the head at its place plus (offX, offY), reusing a faded one.
    static libs::gfx::slib::HSprite* leaveAfterimage(pr::Level* level, rt::Array<libs::gfx::slib::HSprite*>* onions,
                                                     libs::gfx::slib::HSprite* head, rt::Float offX, rt::Float offY);
    static void fadeAfterimages(rt::Array<libs::gfx::slib::HSprite*>* onions, rt::Float tmod);
    // The place of link i of n along the chain: a single link, whose fraction i / (n - 1) has no
    // value, lies at the tip.
    static rt::Float linkFraction(rt::Int i, rt::Int n) { return n > 1 ? static_cast<rt::Float>(i) / (n - 1) : 1; }
};

}  // namespace tool
