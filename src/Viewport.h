#pragma once
// The camera of one running level: a child process of the level that, every frame, follows its
// tracked entity (normally the hero) with leads in the direction of movement, the player's
// look-around tilt, a pull toward nearby points of interest and a lag while the hero fights,
// keeps the view inside the part of the level that may be shown, and eases its centre there.
// The level places its lit layers from `realX`, `realY` (the centre of the view in level pixels,
// shakes and bumps included) and `wid`, `hei` (the view's size in level pixels); the parallax
// layers project against the same centre and the native stage size.
//
// Other parts of the game steer it through its cooldowns (slow or fast tracking, freezing, held
// leads), bumps, shakes, zoom tweens and the focus overlay. Only the position, the target, the
// tracked entity, the minimum zoom and the level are saved: leads, tilt, shakes and the overlay
// start afresh after a load.
#include "binser/Serializable.h"
#include "libs/Process.h"
#include "libs/Cooldown.h"
#include "rt/Map.h"
#include "rt/String.h"
#include "rt/Types.h"

class Entity;
namespace g2d {
class Object;
}
namespace libs::gfx::slib {
class HSprite;
}
namespace pr {
class Level;
}
namespace tool {
class FPoint;
}

class Viewport : public libs::Process, public binser::Serializable {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    // The rectangle, in cells, inside which the view must stay.
    struct VpRect {
        rt::Int xMin = 0;
        rt::Int yMin = 0;
        rt::Int xMax = 99999;
        rt::Int yMax = 99999;
    };

    // Keys of the camera's own cooldowns; other parts of the game start them on the level's
    // camera, the camera only tests them (but for bumpHold and retrack).
    static constexpr rt::Int CD_SLOW_TRACK = 0x8000000;       // speed factor customSlowSpeed (0.33)
    static constexpr rt::Int CD_FAST_TRACK = 0x3400000;       // speed factor 4.5
    static constexpr rt::Int CD_FROZEN = 0x1E800000;          // the camera does nothing at all
    static constexpr rt::Int CD_BUMP_HOLD = 0xC00000;         // the bump does not decay
    static constexpr rt::Int CD_TILT_HOLD = 0x21C00000;       // the tilt does not decay; speed x 1.5
    static constexpr rt::Int CD_HOLD_VERTICAL = 0x22000000;   // the vertical lead decays
    static constexpr rt::Int CD_HOLD_HORIZONTAL = 0x29400000; // the horizontal lead decays
    static constexpr rt::Int CD_RETRACK = 0x2C00000;          // the combat point snaps to the target

    // -- life cycle --
    Viewport() = default;  // blank, as loading makes it: declared initial values only
    static Viewport* create(pr::Level* level) { return (new Viewport())->construct(level); }
    void init() override;
    void onResize() override;
    void onDispose() override;
    // After a load: init again, and back under the restored level.
    void onReload();

    // -- size --
    // The view in level pixels: the stage divided by pixel scale x zoom, rounded up.
    void updateSizes();
    // Stored only: the view's size follows at the next updateSizes.
    void set_zoom(rt::Float z) { zoom = z; }
    // The native stage size the parallax layers project onto: the window's width in interface
    // pixels, never below 683, and the height at the window's proportions.
    static rt::Int get_NATIVE_WIDTH();
    static rt::Int get_NATIVE_HEIGHT();

    // -- following --
    // Ignored for no entity, a destroyed camera or entity, an entity without life, or the debug
    // flag "noTrack". With `immediate` the camera jumps there and forgets its leads and points.
    void track(Entity* e, bool immediate = false);
    void stopTracking() { tracked = nullptr; }
    // Jumps onto the tracked entity, keeping leads and points.
    void jumpToTarget();
    // Stops tracking and aims at a point (level pixels); jumps there with `immediate`.
    void goTo(rt::Float x, rt::Float y, bool immediate = false);

    // -- per frame --
    void update() override;
    // Clamps the centre into the allowed rectangle and adds the shake and bump offsets.
    void updateRealPos();
    // Shake and bump offsets in screen pixels; 0 under the debug flag "vp".
    rt::Float getOffsetX();
    rt::Float getOffsetY();
    // 0 at the view's left (top) edge, 1 at its right (bottom) edge.
    tool::FPoint* getNormalizeScreenPos(rt::Float px, rt::Float py);
    // Frame-rate independent easing: from + (to - from) x (1 - e^(-rate x tmod / 60)).
    static rt::Float damp(rt::Float from, rt::Float to, rt::Float rate, rt::Float tmod);
    // Whether the tracked entity sees `e`: walls between their centre cells block, an entity
    // inside a wall counts as seen (doors and door socles only through a cell beside them).
    bool isInSight(Entity* e);

    // -- effects --
    // A short bump toward an angle (radians) or a side; ignored with screen shakes off.
    void bumpAng(rt::Float ang, rt::Float pow = 1);
    void bumpDir(rt::Int dir, rt::Float pow = 1);
    // Shakes that fade from `pow` (each axis clamped to 0..1) to nothing, or swell to it and
    // stay; an axis already shaking as hard or harder is left alone. Ignored with shakes off.
    void shakeS(rt::Float powX, rt::Float powY, rt::Float durationS);
    void shakeReversedS(rt::Float powX, rt::Float powY, rt::Float durationS);
    void cancelShake();
    void zoomFromTo(rt::Float from, rt::Float to, rt::Float durationS);
    // Fades in the full-screen focus overlay and eases the camera to a point (level pixels).
    void showFocus(rt::Float x, rt::Float y, rt::Float alpha = 1);
    void closeFocus();

    rt::String toString() override;

    // -- fields --
    rt::Float x = 0;  // centre after easing, before offsets
    rt::Float y = 0;
    rt::Float realX = 0;  // shown centre: offsets added, clamped
    rt::Float realY = 0;
    rt::Float oldRealX = 0;
    rt::Float oldRealY = 0;
    rt::Int wid = 1;  // level pixels
    rt::Int hei = 1;
    rt::Float tx = 0;  // target of the centre
    rt::Float ty = 0;
    rt::Float dx = 0;  // reset by every jump, saved, read by nothing else
    rt::Float dy = 0;
    Entity* tracked = nullptr;
    rt::Float tiltX = 0;  // look-around, used clamped to -1..1
    rt::Float tiltY = 0;
    rt::Float tiltDistX = 84;  // pixels at full tilt
    rt::Float tiltDistY = 108;
    tool::FPoint* combat = nullptr;  // lags behind the target while the hero fights; x -1: unset
    tool::FPoint* poi = nullptr;     // smoothed average of the points of interest; x -1: unset
    rt::Float horizontal = 0;        // leads, pixels
    rt::Float vertical = 0;
    rt::Float bAng = 0;   // bump angle, radians
    rt::Float bDist = 0;  // bump distance, screen pixels
    rt::Float customSlowSpeed = -1;
    rt::Float minZoom = 1;
    rt::Float zoom = 1;
    VpRect newVpRect;
    rt::Map<rt::String, g2d::Object*>* debugMarks = nullptr;
    pr::Level* level = nullptr;
    rt::Float shakeX = 0;  // 0..1
    rt::Float shakeY = 0;
    libs::gfx::slib::HSprite* bmpFocus = nullptr;
    rt::Int padding = 72;  // pixels the target may pass the allowed rectangle's edges

    static constexpr rt::Int _NATIVE_WIDTH = 683;

protected:
    Viewport* construct(pr::Level* level);

private:
    // The speed factor of this frame's movement, from the tracking cooldowns.
    rt::Float speedFactor();
    // Steps 5 to 12 of the frame: the target from the tracked entity.
    void computeTarget(rt::Float& s);
    void updateHorizontalLead(bool pausing);
    void updateVerticalLead(bool pausing, rt::Float& s);
    // The look-down while falling and the resting height on the ground.
    void updateGroundLead();
    void updatePointsOfInterest();
    void updateCombatLag();
    // Steps 13 and 14: the allowed rectangle, then the boss's battle zone.
    void clampTarget();
    // A cinematic or a modal pop-up holds the game.
    bool gamePauses();
    rt::Float stageWidth() const;
    rt::Float stageHeight() const;
    void stretchFocus();
    // A tween of one shake strength from `from` to `to`, replacing the one running on it.
    void shake(rt::Float& strength, rt::Float from, rt::Float to, rt::Float durationS);
    void forgetLeads();
};
