#pragma once
// A small ambient animal of a level (the kinds are in the package `critter`): not an entity, it
// takes no hits, is not saved and has no collision box; a sprite of the level's critter batch
// that moves by cell and ratio like an entity. It sleeps, hidden, until its cell has been seen
// outside the camera's view and then comes inside it (the view grown by 100 pixels on each
// side), so that it never pops up in plain view; it sleeps again once it has left the view, and
// is sent home (back to its starting cell, waiting 20 to 40 s before it may wake) when its kind
// says so or when it leaves the map.
//
// The level drives every critter of its list `critters`: `preUpdate` each frame and
// `postUpdate` after the frame for the awake ones, and in each fixed step (30 a second)
// `fixedUpdate` for the awake ones and `inactiveFixedUpdate` (the wake-up test) for the others.
// Disposed of with the level, or by its own kind; every operation does nothing afterwards.
#include <initializer_list>

#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d {
class Graphics;
}
namespace gcore::res {
class Sound;
}
namespace gcore::snd {
class Channel;
}
namespace gcore::snd::effect {
class Spatialization;
}
namespace level {
class Platform;
}
namespace libs {
class Cooldown;
}
namespace libs::gfx::slib {
class HSpriteBE;
}
namespace pr {
class Level;
}
namespace tool {
class CPoint;
}
namespace ui {
class Text;
}

class Critter : public rt::Object {
public:
    // Keys of the critters' own timers. A critter's table holds nothing else, so any distinct
    // keys serve: each is an instance number of one name.
    static constexpr rt::Int CD_SCREEN_PERSIST = 1;  // awake off screen while it runs
    static constexpr rt::Int CD_FLEE_DELAY = 2;
    static constexpr rt::Int CD_FLEE_SPREAD = 3;
    static constexpr rt::Int CD_SCAN = 4;
    static constexpr rt::Int CD_REST = 5;
    static constexpr rt::Int CD_TURN = 6;
    static constexpr rt::Int CD_PECK = 7;
    static constexpr rt::Int CD_LOOK_BACK = 8;
    static constexpr rt::Int CD_NEXT_LOOK_BACK = 9;
    static constexpr rt::Int CD_NEXT_PECK = 10;
    static constexpr rt::Int CD_HOP = 11;
    static constexpr rt::Int CD_RUN = 12;
    static constexpr rt::Int CD_SIT = 13;
    static constexpr rt::Int CD_FLEE_RUN = 14;
    static constexpr rt::Int CD_DETECT = 15;
    static constexpr rt::Int CD_NEXT_SIT = 16;
    static constexpr rt::Int CD_NEXT_RUN = 17;

    // -- life cycle --
    // Asleep at (cx, cy), its home cell, in the level's list; its sprite (the placeholder group
    // "todoPink" of the shared library, bottom-centre pivot) hidden in the level's critter
    // batch. The first wake-up needs no wait.
    Critter(pr::Level* level, rt::Int cx, rt::Int cy);
    // Wakes the critter at home, standing at the bottom middle of its cell; kinds call it first
    // and then set their look and behaviour.
    virtual void init();
    // Moves the home cell and the current cell; the platforms are forgotten.
    void relocate(rt::Int cx, rt::Int cy);
    // Leaves the level and the scene for good.
    void dispose();
    // A text under the critter in the given colour; a null value removes it.
    void setLabel(rt::Dyn value = rt::Dyn(), rt::Int colour = 0xFFFFFF);

    // -- per frame --
    // Advances the timers by the game's frame multiplier.
    void preUpdate();
    // Places the sprite (and the label) at the critter.
    virtual void postUpdate();

    // -- per fixed step --
    // The wake-up test of a sleeping critter: once its wait is over, it wakes when it comes
    // inside the view after having been seen outside it.
    void inactiveFixedUpdate();
    // Tracks the platform under it, moves it by its velocity, sends it home when it left the
    // map and puts it to sleep when it has left the view.
    virtual void fixedUpdate();

    // -- sleeping --
    // Hides it and stops its animations; it keeps its cell.
    void deactivate();
    // Puts it to sleep at home and restarts the wait before it may wake again.
    virtual void reset();
    // Called when it is off screen and may not stay awake there: goes to sleep.
    virtual void onLeaveScreen();

    // -- movement hooks --
    void onStepX() {}
    // Called by the vertical move after the ratio moved, before it is normalised.
    virtual void onStepY() {}

    // -- queries --
    // The pixel position of its feet.
    rt::Float pixelX() const { return (cx + xr) * 24; }
    rt::Float pixelY() const { return (cy + yr) * 24; }
    // Inside the camera's view grown by 100 pixels on each side; false without a camera.
    bool isOnScreen() const;
    // The level map's cell test, the outside of the map counting as solid.
    bool isSolid(rt::Int x, rt::Int y) const;
    // Standing on solid ground at the bottom of its cell, not moving vertically.
    bool isOnGround() const;
    // Cells from its cell to the end of its platform in its facing; -1 without a platform.
    rt::Int distToPlatformEnd() const;
    // Squared distance in cells from its body point (`radius` above the feet) to a point.
    rt::Float bodyDist2(rt::Float x, rt::Float y) const;

    // -- fields --
    libs::gfx::slib::HSpriteBE* spr = nullptr;
    ui::Text* label = nullptr;
    bool active = false;
    tool::CPoint* origin = nullptr;  // home cell
    rt::Int cx = 0;
    rt::Int cy = 0;
    rt::Float xr = 0;  // 0..1 inside the cell
    rt::Float yr = 0;
    rt::Float dx = 0;  // cells per fixed step
    rt::Float dy = 0;
    rt::Float frict = 0.7;  // velocity factor per fixed step
    rt::Int dir = 1;        // 1 right, -1 left
    rt::Float scale = 1;
    rt::Float radius = 6;  // pixels: the body point is this far above the feet
    bool wasOffScreen = true;  // seen outside the view since it last woke
    libs::Cooldown* cd = nullptr;  // 60 frames a second, advanced each frame
    pr::Level* level = nullptr;    // null once disposed
    // The platform under it while it stands on one, and the last one found. The map replaces
    // its platforms when mechanisms change the ground; the step refreshes `pf` from the map's
    // grid whenever the grid holds another platform at its cell.
    level::Platform* pf = nullptr;
    level::Platform* lastPf = nullptr;
    rt::Float onScreenPersistenceS = 0;  // seconds awake after leaving the view
    rt::Float reactivateCurF = 99999;    // fixed steps since it was last sent home
    rt::Float reactivateMaxF = 0;        // fixed steps to wait before it may wake again
    bool invalidateBounds = false;       // the debug outline must be redrawn
    g2d::Graphics* debugBounds = nullptr;

protected:
    // The game's frame multiplier (the level's when no game runs).
    rt::Float gameTmod() const;

    // -- fly sounds --
    // The sounds at those paths, through the resource loader (its own error without one).
    static rt::Array<gcore::res::Sound*>* loadSounds(std::initializer_list<const char16_t*> paths);
    // A positional effect for a fly sound: reference distance 16, roll-off factor 4.
    static gcore::snd::effect::Spatialization* newSoundSpace();
    // Plays one of the sounds, chosen at random, once on the ambient groups with the effect;
    // the channel, null when none was given.
    static gcore::snd::Channel* playAmbient(rt::Array<gcore::res::Sound*>* sounds,
                                            gcore::snd::effect::Spatialization* space);
    // Moves the effect to the body point, in cells, 8 in front of the scene.
    void placeSound(gcore::snd::effect::Spatialization* space) const;

private:
    // Empties the timer table (its kinds' state conditions keep reading the same table).
    void clearTimers();
};
