#pragma once
// One half (vertex or fragment) of a compiled program: the sizes of the buffers a draw fills
// for it.
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace gsl {

class RuntimeShaderData : public rt::Object {
public:
    bool vertex = false;         // the vertex half
    rt::String code;             // GLSL text, absent until the driver writes it
    rt::Int paramsSize = 0;      // parameter buffer, in 4-float rows
    rt::Int globalsSize = 0;     // globals buffer, in 4-float rows
    rt::Int texturesCount = 0;   // texture slots
    rt::Int bufferCount = 0;     // uniform buffers
};

}  // namespace gsl
