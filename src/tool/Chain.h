#pragma once
// A rope or chain drawn as a row of equal sprite segments between two moving points its owner
// supplies (getStartX/Y, getEndX/Y). Each update lays the segments out by inverse kinematics
// (every segment follows the next toward the end point; in InverseKinematic mode the row is then
// re-anchored at the start point), lets them sag under a light gravity, optionally stopped by the
// level's walls, and copies the result to their sprites. All segments are elements of one sprite
// batch in the level's layers; segments dropped by a shrink stay, hidden, for the next grow.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"
#include "tool/ChainMode.h"
#include "tool/ChainSegment.h"

class Entity;
namespace level {
class LevelMap;
}
namespace libs::gfx::slib {
class HSpriteBatch;
class SpriteLib;
}  // namespace libs::gfx::slib
namespace pr {
class Level;
}

namespace tool {

class Chain : public rt::Object {
public:
    static constexpr rt::Int maxSegmentCount = 100;

    // -- life cycle --
    // lib defaults to the game elements, group to "anchorChain0". The library must have one page
    // ("Cannot access tile when there is multiple pages").
    static Chain* create(libs::gfx::slib::SpriteLib* lib = nullptr, rt::String sprName = rt::String(),
                         bool lighted = false, rt::Int offsetX = 0) {
        return (new Chain())->construct(lib, sprName, lighted, offsetX);
    }
    // Puts the chain into a level with count (at least 1) fresh segments.
    virtual void init(pr::Level* level, rt::Int count = 30, Entity* attachedEntity = nullptr, rt::Int depth = -1);
    // Moves the batch into another level's layers (depth -1: DP_ROOM_MAIN_BACK).
    virtual void changeLevel(pr::Level* level, rt::Int depth = -1);
    // length 0: segmentLength.
    virtual ChainSegment* createSegment(rt::Float length = 0);
    // Matches the number of segments to the distance between the anchors.
    virtual void tense();
    // One layout step.
    virtual void update();
    void dispose();

    // -- segments --
    rt::Int getNbSegments() const { return lastSegmentIndex + 1; }
    // extra > 0 keeps one more segment past n.
    void updateNbSegments(rt::Int n, rt::Int extra = 0);
    // Lays every active segment on the straight line from the start point toward the end point.
    void straighten();
    void resetChainSegments();
    void setMode(ChainMode m) { mode = m; }
    void setVisible(bool b);
    rt::Float getSegmentPosX(rt::Int i) const;
    rt::Float getSegmentPosY(rt::Int i) const;
    // Multiplies the vertical scale of every active segment (calls add up).
    void setWidth(rt::Float w);
    // Whether a cell stops a sagging point: outside the map, or solid.
    bool isSolid(rt::Int cx, rt::Int cy) const;

    libs::gfx::slib::HSpriteBatch* chainSpriteBatch = nullptr;
    level::LevelMap* lMap = nullptr;
    ChainMode mode = ChainMode::InverseKinematic;
    Entity* attachedEntity = nullptr;
    rt::Float offsetY = 0;        // pixels off the attachment point's y for the hanging entity
    rt::Int segmentLength = 12;   // pixels
    rt::Int minSegmentCount = 0;
    rt::Int offsetX = 0;          // pixels of each frame left of the segment's pivot
    rt::Float gravity = 0.065;    // pixels per update per update
    libs::gfx::slib::SpriteLib* lib = nullptr;
    rt::String sprName;
    bool canCollide = false;
    rt::Array<ChainSegment*>* chainSegments = nullptr;  // start (0) to end
    rt::Int lastSegmentIndex = 0;
    rt::Fn<rt::Float()> getEndX = [] { return 0.0; };
    rt::Fn<rt::Float()> getEndY = [] { return 0.0; };
    rt::Fn<rt::Float()> getStartX = [] { return 0.0; };
    rt::Fn<rt::Float()> getStartY = [] { return 0.0; };

protected:
    Chain* construct(libs::gfx::slib::SpriteLib* lib, rt::String sprName, bool lighted, rt::Int offsetX);

private:
    void showOrCreate(rt::Int i);
};

}  // namespace tool
