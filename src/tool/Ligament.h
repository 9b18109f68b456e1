#pragma once
// Ligaments: flexible links drawn between two points as a chain of sprite elements in the
// owner's sprite batch. A link hangs in a sagging curve that grows in over 90 frames after it is
// made, sways slowly, grows taut as its owner asks, and shivers when fully taut. The owner
// renders it every frame with the two end points and disposes it when the link breaks. Bramble
// links (thorny pieces of a few variants) bind things for a boss; homunculus links (a tintable
// uniform piece) are the neck of a detachable head.
#include <optional>

#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g2d {
class SpriteBatch;
}
namespace libs::gfx::slib {
class HSpriteBE;
}

namespace tool {

// What the two kinds share: the pieces and the curve.
class Ligament : public rt::Object {
public:
    static constexpr rt::Float GROWTH_FRAMES = 90;

    // Places the pieces from (x0 + offX, y0 + offY) to (x1, y1): x linearly, y along a quadratic
    // curve whose control height sags by (1 - tension) x curveDist. Each piece but the last spans
    // its segment. Nothing with fewer than two pieces.
    void render(rt::Float x0, rt::Float y0, rt::Float x1, rt::Float y1, rt::Float tension);
    // Takes every piece out of its batch.
    void dispose();

    rt::Float initTime = 0;  // the game's frame time at construction
    rt::Array<libs::gfx::slib::HSpriteBE*>* parts = new rt::Array<libs::gfx::slib::HSpriteBE*>();
    rt::Float offX = 0;  // pixels, added to the start point; also a phase of the sway
    rt::Float offY = 0;
    rt::Float curveDist = 80;  // sag at full growth, pixels downwards
    rt::Float oscilSpd = 0;    // sway speed
    bool visible = false;
    // The current game's frame time (frames of 1/60 s): the growth and the sway follow it.
    rt::Fn<rt::Float()> gameTime;

protected:
    Ligament(rt::Fn<rt::Float()> gameTime);
    // A piece of the group, pivot at its left end and vertical middle, of random thickness and
    // flip; tinted when a colour is given.
    void addPart(g2d::SpriteBatch* batch, const rt::String& group, rt::Float alpha, std::optional<rt::Int> color);
    // Shows the pieces and starts the growth.
    void finish();
};

class BrambleLigament : public Ligament {
public:
    // count thorny pieces; type picks the variants (1: mostly 7, 2: mostly 1, 3: 3 to 6).
    BrambleLigament(g2d::SpriteBatch* batch, rt::Int count, rt::Int type, rt::Float alpha,
                    rt::Fn<rt::Float()> gameTime);
    // The variant of a piece for the type and a draw k in 0..4.
    static rt::Int variant(rt::Int type, rt::Int k);
};

class HomunculusLigament : public Ligament {
public:
    HomunculusLigament(g2d::SpriteBatch* batch, rt::Int count, std::optional<rt::Int> color, rt::Float alpha,
                       rt::Fn<rt::Float()> gameTime);
};

}  // namespace tool
