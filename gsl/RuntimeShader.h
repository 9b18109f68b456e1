#pragma once
// A compiled program shared by the shader cache, the shader manager and the driver; programs
// with identical code share one id, so the driver compiles them once.
#include "gsl/RuntimeShaderData.h"
#include "gsl/ShaderInstanceDesc.h"
#include "rt/Array.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace gsl {

// What a runtime shader was compiled from: its shaders in list order and a digest of that list,
// which identifies the combination across runs (the shader cache file keys on it).
class RuntimeShaderSpec : public rt::Object {
public:
    rt::Array<ShaderInstanceDesc*>* instances = new rt::Array<ShaderInstanceDesc*>();
    rt::String signature;  // MD5 of "name_bits_index" per shader, joined by ":"; null until computed
};

class RuntimeShader : public rt::Object {
public:
    // The next program id: taken, then incremented.
    static inline rt::Int UID = 0;

    rt::Int id = 0;
    RuntimeShaderData* vertex = nullptr;
    RuntimeShaderData* fragment = nullptr;
    // Every global id either half reads (its globals and its parameters' per-object globals).
    rt::Map<rt::Int, bool>* globals = new rt::Map<rt::Int, bool>();
    rt::String signature;  // MD5 of the two halves' program texts
    RuntimeShaderSpec* spec = nullptr;  // absent in a record read back from a cache file
};

}  // namespace gsl
