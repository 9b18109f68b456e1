#pragma once
// The per-pass front of the shader system. For every draw it refreshes the constants of the
// draw's shaders, obtains from the shader cache the runtime shader linked from the pass's
// output shader followed by the draw's list, and writes into that program's buffers the
// values of the globals published here by name and the shaders' parameters, textures and
// buffers. Positions and sizes come precomputed with the runtime shader, so nothing is looked
// up by name while a draw is filled.
#include "gsl/Ast.h"
#include "rt/Dyn.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace gsl {
class Cache;
class Globals;
class RuntimeShader;
class ShaderList;
}  // namespace gsl
namespace g3d::shader {
class Buffers;
}

namespace g3d::pass {

class ShaderManager : public rt::Object {
public:
    // A shader without a value for a texture or buffer parameter is an error; when false the
    // slot is left empty for the driver's stand-in.
    static bool STRICT;

    // -- life cycle --
    // output: the pass's outputs; absent means the single output.color.
    explicit ShaderManager(rt::Array<gsl::Output*>* output = nullptr);
    void setOutput(rt::Array<gsl::Output*>* output = nullptr);

    // -- per draw --
    // The runtime shader of the pass's output followed by the list, each shader's constants
    // refreshed first.
    gsl::RuntimeShader* compileShaders(gsl::ShaderList* list);
    // The published values of every global the program reads.
    void fillGlobals(shader::Buffers* buf, gsl::RuntimeShader* s);
    // Every parameter, texture and buffer of the program from the list that was compiled
    // (without the output shader).
    void fillParams(shader::Buffers* buf, gsl::RuntimeShader* s, gsl::ShaderList* list);

    // -- helpers --
    // Writes a value of the type as floats from pos; returns the floats the type occupies.
    rt::Int fillRec(const rt::Dyn& value, gsl::Type* type, rt::Array<float>* out, rt::Int pos);
    // The name of the first shader of the list whose program declares the variable, for messages.
    rt::String shaderInfo(gsl::ShaderList* list, const rt::String& name);

    gsl::Globals* globals = nullptr;      // values published by name ("time"...)
    gsl::Cache* shaderCache = nullptr;    // the program-wide cache when the manager was made
    gsl::ShaderList* currentOutput = nullptr;  // the output shader; its next is the draw's list while compiling
};

}  // namespace g3d::pass
