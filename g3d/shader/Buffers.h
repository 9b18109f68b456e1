#pragma once
// The shader data of one draw: a vertex half and a fragment half.
#include "g3d/shader/ShaderBuffers.h"
#include "rt/Object.h"

namespace gsl {
class RuntimeShader;
}

namespace g3d::shader {

class Buffers : public rt::Object {
public:
    explicit Buffers(gsl::RuntimeShader* s);

    ShaderBuffers* vertex = nullptr;
    ShaderBuffers* fragment = nullptr;
};

}  // namespace g3d::shader
