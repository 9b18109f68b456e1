#pragma once
// One shader of a linked list as a compiled program remembers it: its class's shared program,
// its constant bits and its place in the link order (0 for the last shader linked, the one of
// lowest priority).
#include "rt/Object.h"
#include "rt/Types.h"

namespace gsl {

class SharedShader;

class ShaderInstanceDesc : public rt::Object {
public:
    ShaderInstanceDesc(SharedShader* shader, rt::Int bits) : shader(shader), bits(bits) {}

    SharedShader* shader = nullptr;
    rt::Int bits = 0;    // the shader's constant bits
    rt::Int index = 0;   // counted from the last shader of the link order
};

}  // namespace gsl
