#pragma once
// A critically damped step toward a moving target, for monsters and bosses that should glide
// rather than snap: the spring never overshoots, and a step that would pass the target lands on
// it exactly with no speed left.
#include "rt/Types.h"

namespace tool {

class SmoothDamp {
public:
    // The next value; `velocity` (units per second) is read and updated. smoothTime is about the
    // seconds to reach the target (at least 0.0001), maxSpeed caps the distance the spring acts
    // on, dt is the step in seconds.
    static rt::Float update(rt::Float current, rt::Float target, rt::Float& velocity, rt::Float smoothTime,
                            rt::Float maxSpeed, rt::Float dt);
};

}  // namespace tool
