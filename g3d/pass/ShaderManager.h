#pragma once
// Turns a draw's shader list into a linked program and fills that program's buffers with the
// list's current parameter values and the published globals.
//
// This holds the 2D part only: the general linker (merging any programs, splitting them into
// stages and packing their parameters) does not exist yet, so a list is linked when it is the
// 2D base shader followed by colour steps the manager knows (colour add, colour matrix). The
// program's GLSL is written for the base shader's constant values and the steps in list order;
// its parameter tables name, for every value, the shader of the list and the parameter index
// that supply it, as linked programs do. Any other list fails with the shader's name.
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace gsl {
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
    ShaderManager();

    // The program of the list, made once per combination of classes and constant values.
    gsl::RuntimeShader* compileShaders(gsl::ShaderList* shaders);
    // The globals the program reads, from `globals`.
    void fillGlobals(shader::Buffers* buf, gsl::RuntimeShader* s);
    // Every parameter, texture and buffer of the program from the list's shaders.
    void fillParams(shader::Buffers* buf, gsl::RuntimeShader* s, gsl::ShaderList* shaders);

    gsl::Globals* globals = nullptr;  // values published by name ("time"...)

private:
    rt::Map<rt::String, gsl::RuntimeShader*>* programs = new rt::Map<rt::String, gsl::RuntimeShader*>();
};

}  // namespace g3d::pass
