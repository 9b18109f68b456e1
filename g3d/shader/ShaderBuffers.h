#pragma once
// The CPU-side data of one program half for a draw: globals and parameters (4-float rows),
// textures and uniform buffers, filled by the shader manager and uploaded by the driver.
#include "rt/Array.h"
#include "rt/Object.h"

namespace gsl {
class RuntimeShaderData;
}
namespace g3d {
class Buffer;
}
namespace g3d::mat {
class Texture;
}

namespace g3d::shader {

class ShaderBuffers : public rt::Object {
public:
    explicit ShaderBuffers(gsl::RuntimeShaderData* s);
    // Enlarges what is smaller than s needs; never shrinks, so one set serves many programs.
    void grow(gsl::RuntimeShaderData* s);

    rt::Array<float>* globals = nullptr;
    rt::Array<float>* params = nullptr;
    rt::Array<mat::Texture*>* tex = nullptr;
    rt::Array<Buffer*>* buffers = nullptr;  // null when the program has none
};

}  // namespace g3d::shader
