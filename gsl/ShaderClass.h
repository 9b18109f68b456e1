#pragma once
// What a shader class knows at class level: its dotted name, its nearest ancestor, its own
// program text (null when it reuses an ancestor's) and the shared program made from it on the
// first construction of any of its objects. Classes register by name so that the shader cache
// file finds a class again from the program name it recorded.
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace gsl {

class SharedShader;

class ShaderClass : public rt::Object {
public:
    ShaderClass(const rt::String& name, ShaderClass* parent, const rt::String& SRC);

    // A class made so far, by dotted name; nullptr when unknown.
    static ShaderClass* find(const rt::String& name);

    rt::String name;                  // "g3d.shader.Base2d"
    ShaderClass* parent = nullptr;
    rt::String SRC;                   // the program text, null for a class without its own
    SharedShader* _SHADER = nullptr;  // set on the class that owns SRC once made
};

}  // namespace gsl
