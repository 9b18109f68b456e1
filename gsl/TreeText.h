#pragma once
// Programs in the engine's object text serialisation (gcore::TextSerializer), the form the
// shader cache file stores programs in: the tree's records become records with the fields of
// the tree (ShaderData {name, vars, funs}, TVar {id, name, type, kind, parent, qualifiers} ...),
// its enumerations become enumeration values written by constructor index, and a variable met
// again is written as a reference to its first record.
#include "gsl/Ast.h"
#include "rt/Dyn.h"
#include "rt/Map.h"

namespace gsl {

class TreeText : public rt::Object {
public:
    // The program as object text, references on and enumerations by index.
    static rt::String write(ShaderData* s);
    // The program in an object text; raises the reader's errors, and "Invalid program text"
    // for a value that is not a program.
    static ShaderData* read(const rt::String& text);
    // Makes the tree's enumerations known to the reader by name; read calls it.
    static void registerEnums();

    // -- one value at a time --
    rt::Dyn shaderValue(ShaderData* s);
    ShaderData* shaderData(const rt::Dyn& v);
    // A type alone (the shader cache file stores the types of its parameter tables).
    rt::Dyn typeValue(Type* t);
    Type* type(const rt::Dyn& v);

private:
    rt::Dyn varValue(TVar* v);
    rt::Dyn exprValue(TExpr* e);
    rt::Dyn defValue(TExprDef* d);
    rt::Dyn exprList(rt::Array<TExpr*>* list);

    TVar* var(const rt::Dyn& v);
    TExpr* expr(const rt::Dyn& v);
    TExprDef* def(const rt::Dyn& v);
    rt::Array<TExpr*>* exprs(const rt::Dyn& v);

    rt::Map<TVar*, rt::DynRecord*>* written = new rt::Map<TVar*, rt::DynRecord*>();
    rt::Map<rt::DynRecord*, TVar*>* readVars = new rt::Map<rt::DynRecord*, TVar*>();
};

}  // namespace gsl
