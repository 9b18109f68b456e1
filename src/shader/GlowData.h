#pragma once
// One glow entry of shader::GlowKey: the sprite colour to find, the colour painted over it, the
// colour sent to the glow buffer, its strength and an optional noise texture that animates it.
// Absent fields are filled in by the shader when the entry is applied. Colours are 0xAARRGGBB
// integers (callers give 0xRRGGBB; the shader stores them opaque). Built from data rows and
// by entities at run time, never saved: the mask is a live texture.
#include <optional>

#include "g3d/Vector.h"
#include "rt/Object.h"

namespace g3d::mat {
class Texture;
}

namespace shader {

class GlowData : public rt::Object {
public:
    std::optional<rt::Int> key;                          // absent: GlowKey::DEFAULT_KEY
    rt::Int inner = 0;
    std::optional<rt::Int> outer;                        // absent: the inner colour
    std::optional<rt::Float> power;                      // absent: 1
    g3d::mat::Texture* animationTextureMask = nullptr;   // noise scrolled over the glow
    g3d::Vector* animationScale = nullptr;               // absent: (3 / mask width, 3 / mask height, 0, 1)
    std::optional<rt::Float> animationSpeed;             // absent: 0.15
    std::optional<rt::Float> animationIntensity;         // absent: 1; 0 = not animated
};

}  // namespace shader
