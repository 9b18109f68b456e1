#include "level/AnimatedLight.h"

#include "light/PointLight.h"
#include "shader/PointLight.h"

namespace level {

AnimatedLight::AnimatedLight(light::PointLight* light) : light(light), intensity(light->shader->intensity__) {}

}  // namespace level
