#pragma once
// The program of one shader class, held once per class: the tree read from the class's program
// text, its globals, its compile-time constants with their places in the constant bits, and
// its instances specialised by constant bits.
#include "gsl/Ast.h"
#include "gsl/ShaderInstance.h"
#include "rt/Map.h"

namespace gsl {

class Eval;

// A global variable of a program and the id of its name.
class ShaderGlobal : public rt::Object {
public:
    ShaderGlobal(TVar* v, rt::Int globalId) : v(v), globalId(globalId) {}
    TVar* v = nullptr;
    rt::Int globalId = 0;
};

// A compile-time constant: its lowest bit and width in the constant bits, and the global it is
// read from (0 for a constant the shader object holds).
class ShaderConst : public rt::Object {
public:
    ShaderConst(TVar* v, rt::Int pos, rt::Int bits, rt::Int globalId, ShaderConst* next)
        : v(v), pos(pos), bits(bits), globalId(globalId), next(next) {}
    TVar* v = nullptr;
    rt::Int pos = 0;
    rt::Int bits = 0;
    rt::Int globalId = 0;
    ShaderConst* next = nullptr;
};

class SharedShader : public rt::Object {
public:
    // Passed to the evaluator for every instance.
    static bool UNROLL_LOOPS;

    // Reads the program text `src`: the shader language (see gsl::Parser), the program then
    // being named `name`, or the program's object text (see gsl::TreeText), which carries its
    // own name. An empty text gives a shared shader without program: the caller sets `data`.
    explicit SharedShader(const rt::String& src, const rt::String& name = rt::String());

    // The program specialised for the constant values packed in constBits; kept in instanceCache.
    ShaderInstance* makeInstance(rt::Int constBits);

    ShaderData* data = nullptr;
    rt::Array<ShaderGlobal*>* globals = new rt::Array<ShaderGlobal*>();   // structures expanded, in declaration order
    ShaderConst* consts = nullptr;                                        // the head is the constant declared last
    rt::Map<rt::Int, ShaderInstance*>* instanceCache = new rt::Map<rt::Int, ShaderInstance*>();
    rt::Int paramsCount = 0;   // working counter while an instance is made

private:
    void browseVar(TVar* v, const rt::String& path);
    void addParam(TVar* v, Eval* eval, ShaderInstance* inst);
};

}  // namespace gsl
