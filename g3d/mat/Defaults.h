#pragma once
// Engine-wide defaults that materials and the driver read.
#include "rt/Types.h"

namespace gsl {
class Shader;
}

namespace g3d::mat {

class Defaults {
public:
    // Alpha below which the texture shader discards a pixel when asked to.
    static inline rt::Float defaultKillAlphaThreshold = 0.5;
    // ARGB colour a missing 2D texture is drawn with: a loud colour, so that it is noticed.
    static inline rt::Int loadingTextureColor = static_cast<rt::Int>(0xFFFF00FF);

    // The shader materials add to receive shadows: made on first read, with priority -1 so it
    // runs before the shaders of the material's own.
    static gsl::Shader* get_shadowShader();
    static void set_shadowShader(gsl::Shader* s);

private:
    static gsl::Shader* shadowShader;
};

}  // namespace g3d::mat
