#pragma once
// What a scrolling parallax layer asks of the level's display: a new display object for a
// parallax description, the horizontal bounds parallaxes of that description are laid out in,
// and the level map's bounds. The level display provides these; a scrolling layer only talks to
// it through this interface.
//
// A description is the parallax's record of the level's render configuration, read by path:
// `props.scrollY` (pixels per frame at 60 frames a second), `position.levelX` (fraction of the
// bounds' width) and `position.offsetX` (pixels).
#include "rt/Dyn.h"
#include "rt/Object.h"

namespace g2d {
class Object;
namespace col {
class Bounds;
}
}  // namespace g2d

namespace parallax {

class ParallaxDisplay : public rt::Object {
public:
    // A new display object showing the parallax of that description.
    virtual g2d::Object* generateParallax(rt::Dyn inf) = 0;
    // The bounds of the parallaxes of that description, or null when the display has none.
    virtual g2d::col::Bounds* getParallaxBounds(rt::Dyn inf) = 0;
    // The whole level map, in pixels.
    virtual g2d::col::Bounds* getLevelBounds() = 0;
};

}  // namespace parallax
