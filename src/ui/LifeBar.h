#pragma once
// The small gauge over a damaged monster or breakable object in the level: four stretched
// "white" elements of a sprite batch the owner provides (outline, background in the bar's hue,
// trail of recently lost value, the bar). When the value drops the bar shrinks at once and the
// trail keeps the old width for 12 frames, then slides down to the bar.
#include "rt/Object.h"
#include "rt/Types.h"

namespace libs::gfx::slib {
class HSpriteBE;
class HSpriteBatch;
}  // namespace libs::gfx::slib

namespace ui {

class LifeBar : public rt::Object {
public:
    // -- life cycle --
    // col: 0xRRGGBB; wid, hei: pixels of the outline. The batch must scale its elements.
    LifeBar(rt::Int col, rt::Int wid, rt::Int hei, libs::gfx::slib::HSpriteBatch* sb);
    // The maximum value, once the owner knows it.
    void init(rt::Float max);
    // Takes the elements out of the batch.
    void destroy();

    // -- per frame --
    void set_v(rt::Float v);
    void set_x(rt::Float v);
    void set_y(rt::Float v);
    void set_visible(bool v);
    // The trail: waits out its pause, then slides toward the bar at 0.08 scale units a frame.
    void update(rt::Float tmod);

    // The background's colour: col with its HSV value set to 0.3.
    static rt::Int bgColor(rt::Int col);

    libs::gfx::slib::HSpriteBE* outline = nullptr;
    libs::gfx::slib::HSpriteBE* bg = nullptr;
    libs::gfx::slib::HSpriteBE* bar = nullptr;
    libs::gfx::slib::HSpriteBE* lastMax = nullptr;
    rt::Float lastPause = 0;  // frames before the trail slides
    bool visible = true;
    rt::Float x = 0;  // left edge of the outline
    rt::Float y = 0;  // top edge of the outline
    rt::Float max = 1;
    rt::Int wid = 0;
    rt::Int hei = 0;
    rt::Int padding = 1;
    rt::Int col = 0;
    rt::Int lineCol = 0;
    rt::Float lineAlpha = 1;
    libs::gfx::slib::HSpriteBatch* sb = nullptr;
    rt::Float lastV = 0;

private:
    libs::gfx::slib::HSpriteBE* element(rt::Int color, rt::Float alpha);
    // Stretches an element to w x h pixels.
    static void size(libs::gfx::slib::HSpriteBE* e, rt::Float w, rt::Float h);
    void place();
    rt::Int innerWid() const { return wid - 2 * padding; }
    rt::Int innerHei() const { return hei - 2 * padding; }
};

}  // namespace ui
