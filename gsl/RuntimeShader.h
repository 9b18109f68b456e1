#pragma once
// A compiled program shared by the shader cache, the shader manager and the driver; programs
// with identical code share one id, so the driver compiles them once.
#include "gsl/RuntimeShaderData.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace gsl {

class RuntimeShader : public rt::Object {
public:
    rt::Int id = 0;
    RuntimeShaderData* vertex = nullptr;
    RuntimeShaderData* fragment = nullptr;
};

}  // namespace gsl
