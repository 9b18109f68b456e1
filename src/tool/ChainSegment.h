#pragma once
// One link of a chain: a base point, a length and an angle, drawn as one element of the chain's
// sprite batch whose frame spans exactly the link's length after its pivot.
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace libs::gfx::slib {
class HSpriteBE;
class SpriteLib;
}  // namespace libs::gfx::slib

namespace tool {

class Chain;

class ChainSegment : public rt::Object {
public:
    // Throws "Unknown group <name>" when the group is missing from the library or has no frame.
    ChainSegment(Chain* manager, libs::gfx::slib::SpriteLib* lib, rt::String group, rt::Int offsetX, rt::Float length);

    // -- layout --
    // Points the link at (x, y) and drags its base along so that its tip lands there. At a zero
    // distance the direction is undefined: the link keeps its angle and ends at (x, y).
    void follow(rt::Float x, rt::Float y);
    // Moves the base to (x, y), turning the link toward its current tip.
    void attachTo(rt::Float x, rt::Float y);
    void updateEndPosition();
    // The sag step: gravity on the moving point (the tip, or the base when hanging), stopped by
    // the level's walls when the chain collides.
    void updatePhysics();
    void updateSprite();

    // -- visibility --
    void set_visible(bool b);
    void onVisibleChanged();
    void dispose();

    Chain* manager = nullptr;
    libs::gfx::slib::HSpriteBE* sprite = nullptr;
    bool flipX = false;
    bool flipY = false;
    rt::Float attachX = 0;  // base, level pixels
    rt::Float attachY = 0;
    rt::Float endX = 0;     // tip
    rt::Float endY = 0;
    rt::Float dx = 0;
    rt::Float dy = 0;       // sag speed of the moving point, pixels per update
    rt::Float gravity = 0.065;
    rt::Int offsetX = 0;
    rt::Float length = 0;   // pixels
    rt::Float angle = 0;    // radians, base to tip
    bool visible = true;
};

}  // namespace tool
