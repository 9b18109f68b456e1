#pragma once
// Helpers for the game's shader lists: the game's base 2D shader, the list drawn when a shader
// combination is missing from the shader cache, and the readable text of such a combination for
// the error log ("Shader missing from cache: " + shaderLinker + " - " + literal).
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace shader {
class Base2d;
}
namespace gsl {
class RuntimeShader;
class Shader;
class ShaderConst;
class ShaderList;
class SharedShader;
}  // namespace gsl

namespace tool {

// One shader of a combination: its constant bits and its class's program.
class ShaderCacheEntry : public rt::Object {
public:
    ShaderCacheEntry(rt::Int bits, gsl::SharedShader* shader) : bits(bits), shader(shader) {}
    rt::Int bits = 0;
    gsl::SharedShader* shader = nullptr;
};

// A shader combination written out for the error log.
class ShaderCacheErrorData : public rt::Object {
public:
    rt::String shaderLinker;               // the name of the combination's linking shader
    rt::String missingCombinationLiteral;  // "A(b=true,n=3) + B()"
    rt::Float timestamp = 0;               // milliseconds since 1970, at whole seconds
};

class ShaderTool {
public:
    static constexpr char16_t LINKER_SYMBOL[] = u"shaderLinker";
    static constexpr rt::Int CONST_BITS = 30;

    // A new base 2D shader of the game at priority 100, with depth, displacement occlusion and
    // z value 0; its flipY is 1 when the current renderer counts render-target rows from the
    // bottom (so screen coordinates read upright), else 0.
    static shader::Base2d* createBase2dShader();
    // The shader followed by a relative base 2D shader with its constants packed: what is drawn
    // in place of a combination the cache lacks.
    static gsl::ShaderList* createFallbackShaderList(gsl::Shader* shader);

    // -- describing a combination --
    static ShaderCacheErrorData* getErrorDataFromShaderList(gsl::ShaderList* list);
    static ShaderCacheErrorData* getErrorDataFromRuntimeShader(gsl::RuntimeShader* runtimeShader);
    // The linking shader's name, and every other shader as Name(const=value,...) joined by " + "
    // (the separator follows every entry but the last one, written or not).
    static ShaderCacheErrorData* getShaderCacheErrorData(rt::Array<ShaderCacheEntry*>* entries);
    // An integer constant in decimal, a boolean as "true"/"false"; bits past the array read 0.
    // Other types are logged as errors and written "undefined".
    static rt::String getShaderValueLiteral(rt::Array<rt::Int>* bitArray, gsl::ShaderConst* c);
};

}  // namespace tool
