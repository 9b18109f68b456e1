#pragma once
// One half (vertex or fragment) of a compiled program: its flattened program, the GLSL text the
// driver writes for it once, and the tables that say where each parameter, global, texture and
// uniform buffer of a draw goes.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace gsl {

class AllocGlobal;
class AllocParam;
class ShaderData;

class RuntimeShaderData : public rt::Object {
public:
    bool vertex = false;              // the vertex half
    ShaderData* data = nullptr;       // the flattened program of this half
    rt::String code;                  // GLSL text, absent until the driver writes it
    AllocParam* params = nullptr;     // parameters packed into the parameter buffer
    rt::Int paramsSize = 0;           // parameter buffer, in 4-float rows
    AllocGlobal* globals = nullptr;   // globals packed into the globals buffer
    rt::Int globalsSize = 0;          // globals buffer, in 4-float rows
    AllocParam* textures = nullptr;   // texture parameters in texture-unit order
    rt::Int texturesCount = 0;        // texture slots
    AllocParam* buffers = nullptr;    // uniform-buffer parameters
    rt::Int bufferCount = 0;          // uniform buffers
    rt::Array<rt::Float>* consts = nullptr;  // the flattener's constant table
};

}  // namespace gsl
