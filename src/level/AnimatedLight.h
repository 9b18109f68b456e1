#pragma once
// A scenery light that flickers: the level display raises its shader intensity a little above
// the base every frame.
#include "rt/Object.h"
#include "rt/Types.h"

namespace light {
class PointLight;
}

namespace level {

class AnimatedLight : public rt::Object {
public:
    // Takes the light's current shader intensity as the base.
    explicit AnimatedLight(light::PointLight* light);

    light::PointLight* light = nullptr;
    rt::Float intensity = 0;  // base intensity the flicker is added to
};

}  // namespace level
