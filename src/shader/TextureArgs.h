#pragma once
// Checks and derived values of the texture arguments of the game's shader classes.
#include "g3d/Vector.h"
#include "g3d/mat/Texture.h"
#include "g3d/mat/Wrap.h"
#include "rt/Error.h"

namespace shader {

// The shaders that tile a noise texture need it to wrap.
inline void requireRepeat(g3d::mat::Texture* t) {
    if (!t || t->wrap != g3d::mat::Wrap::Repeat) throw rt::Error(u"texture wrap whould be set on Repeat");
}

// A shader whose scale parameters come from a texture's size cannot be made without one.
inline g3d::mat::Texture* requireTexture(g3d::mat::Texture* t, const rt::String& shaderName) {
    if (!t) throw rt::Error(shaderName + u" needs a texture");
    return t;
}

// (1 / width, 1 / height) of a texture.
inline g3d::Vector* sizeInverse(g3d::mat::Texture* t) { return new g3d::Vector(1.0 / t->width, 1.0 / t->height, 0); }

}  // namespace shader
