#pragma once
// One copy of a scrolling parallax layer: its display object, its description and its speed.
#include "rt/Dyn.h"
#include "rt/Object.h"

namespace g2d {
class Object;
}

namespace parallax {

class ScrollingParallaxData : public rt::Object {
public:
    ScrollingParallaxData(g2d::Object* p, rt::Dyn inf, double speed) : p(p), inf(inf), speed(speed) {}

    g2d::Object* p = nullptr;
    rt::Dyn inf;
    double speed = 0;  // pixels per frame at 60 frames a second
};

}  // namespace parallax
