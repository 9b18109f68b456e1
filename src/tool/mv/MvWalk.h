#pragma once
// The walking mover: walks its parent along its platform toward one waypoint cell in short
// pushes (15 to 17 frames, separated by the walker's pause) and performs parabolic horizontal
// jumps. A walker never aims beyond its platform: goto accepts only cells of the platform's
// columns within 2 rows of its walking row; walls stop it through the entity's own collisions.
#include "LinkType.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "tool/AutoMove.h"
#include "tool/CPoint.h"
#include "tool/Path.h"

namespace tool::mv {

class MvWalk : public tool::AutoMove {
    VV_SERIALIZABLE
public:
    template <class V>
    void visitFields(V& v);

    // The jump in progress (pixels; the feet's y at take-off and landing).
    struct Jump : rt::Object {
        template <class V>
        void visitFields(V& v) {
            v(u"fx", fx);
            v(u"hei", hei);
            v(u"ratio", ratio);
            v(u"spd", spd);
            v(u"tx", tx);
            v(u"y", y);
        }
        rt::Float fx = 0;     // start x
        rt::Float hei = 0;    // arc height
        rt::Float ratio = 0;  // progress 0 to 1
        rt::Float spd = 0;    // progress per step before multipliers
        rt::Float tx = 0;     // landing x
        rt::Float y = 0;
    };

    static MvWalk* create(Entity* parent) { return (new MvWalk())->construct(parent); }
    void init() override;

    // -- AutoMove --
    bool goto_(rt::Int cx, rt::Int cy) override;
    bool gotoPixel(rt::Float x, rt::Float y) override;
    void stop() override;
    void update() override;
    bool canGoto(rt::Int cx, rt::Int cy) override;
    bool hasTarget() override;
    // One cell from the parent toward the waypoint: along its row, else up or down its column.
    tool::CPoint* getNextPoint() override;

    // -- walking --
    virtual void cancelJump();
    virtual rt::Float getJumpSpeed();
    virtual rt::Float getWalkSpeed();
    // On the ground and within one row of the waypoint.
    virtual bool canWalk();
    virtual void onStep() {}
    virtual void updateWalk();

    void set_canFall(bool v);
    void set_canLeavePlatform(bool v) { set_canFall(v); }
    bool basicCanGoto(rt::Int cx, rt::Int cy);

    // -- jumps: each needs the parent on the ground of a platform; a refusal answers false --
    bool hJump(bool useGap, rt::Float dist, rt::Float height, rt::Float speed);
    bool hJumpWithoutChecks(rt::Int dist, rt::Float height, rt::Float speed);
    bool hJumpTo(rt::Float x, rt::Float height, rt::Float speed);
    // The landing offset just past the first gap beside the parent, else the farthest cell of
    // continuous ground within |dist|, else 0.
    rt::Int getGapJumpDist(rt::Float dist);

    // Whether e stands on ground: on the floor of its cell with no vertical speed, or slowly on
    // a slope it does not ignore.
    static bool standsOnGround(Entity* e);

    tool::Path* path = nullptr;
    rt::Map<LinkType, rt::Float>* pathFinderWeights = nullptr;  // -1 forbids a kind of link
    bool canFall = false;
    Jump* curJump = nullptr;
    rt::Fn<void()> onEndJump = [] {};
    tool::CPoint* t = nullptr;     // the current waypoint, refreshed by update
    tool::CPoint* next = nullptr;  // the ring slot after it

    static tool::Path* tmpPath;

protected:
    MvWalk* construct(Entity* parent);
    bool standsOnPlatform();
    void startJump(rt::Float tx, rt::Float height, rt::Float spd);
    void turnTo(rt::Int side);
};

}  // namespace tool::mv
