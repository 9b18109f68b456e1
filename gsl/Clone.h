#pragma once
// Deep copy of a program: every variable gets a fresh id, and every reference to a source
// variable inside the copied program leads to the same copy. One cloner copies one program.
#include "gsl/Ast.h"
#include "rt/Map.h"

namespace gsl {

class Clone : public rt::Object {
public:
    static ShaderData* shaderData(ShaderData* s);

    ShaderData* shader(ShaderData* s);
    TVar* tvar(TVar* v);
    TFunction* tfun(TFunction* f);
    Type* ttype(Type* t);
    TExpr* texpr(TExpr* e);

    rt::Map<rt::Int, TVar*>* varMap = new rt::Map<rt::Int, TVar*>();   // source id -> copy
};

}  // namespace gsl
