#pragma once
// Scrolls one background parallax layer vertically without end, like a conveyor belt: copies of
// the layer are stacked one image height apart, all move by their speed every frame, and a copy
// that has moved past the limit goes back to the end of the stack. The boss arena's display
// makes one per parallax layer that has a vertical scroll speed.
#include "libs/Process.h"
#include "parallax/ScrollingDir.h"
#include "rt/Array.h"
#include "rt/Dyn.h"

namespace g2d {
class Object;
}
namespace pr {
class Level;
}

namespace parallax {

class ParallaxDisplay;
class ScrollingParallaxData;

class ScrollingParallax : public libs::Process {
public:
    // -- life cycle --
    // Runs under the level; lDisp is the level's display. p is the layer's first copy, already
    // placed; count more copies are stacked above it. Without an image as p's first child the
    // process stays disabled and never moves anything.
    static ScrollingParallax* create(pr::Level* lvl, ParallaxDisplay* lDisp, ScrollingDir dir, g2d::Object* p,
                                     rt::Dyn inf, rt::Int count = 1, double replaceYLimit = 0);

    // -- per frame --
    void update() override;

    // -- copies --
    // Stacks count new copies at one, two, ... image heights above the last copy (which stays last).
    void generateParallaxes(rt::Int count);
    // Puts the copy back at the end of the stack, one image height below the last copy, at the
    // description's horizontal place; it becomes the last copy.
    void rePosParallax(ScrollingParallaxData* copy);

    bool enabled = true;
    rt::Array<ScrollingParallaxData*>* scrollingParallaxes = new rt::Array<ScrollingParallaxData*>();
    ParallaxDisplay* lDisp = nullptr;
    ScrollingDir dir = ScrollingDir::BottomToTop;
    rt::Int parralaxHeight = 0;  // pixels: one copy's image height
    double replaceYLimit = 0;    // a copy above this y is recycled
    ScrollingParallaxData* lastParallax = nullptr;
    pr::Level* lvl = nullptr;

protected:
    ScrollingParallax* construct(pr::Level* lvl, ParallaxDisplay* lDisp, ScrollingDir dir, g2d::Object* p,
                                 rt::Dyn inf, rt::Int count, double replaceYLimit);
};

}  // namespace parallax
