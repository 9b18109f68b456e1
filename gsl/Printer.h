#pragma once
// Writes a program or an expression as text. The text is an identity as much as a message: the
// shader cache takes the MD5 of printed programs as signatures and versions, so every character
// (spaces, tabs, number formats) is fixed. The same text is the language programs are written
// in: the parser reads it back into the same tree.
#include "gsl/Ast.h"

namespace gsl {

class Printer : public rt::Object {
public:
    explicit Printer(bool varId = false) : varId(varId) {}

    static rt::String shaderToString(ShaderData* s, bool varId = false);
    static rt::String toString(TExpr* e, bool varId = false);
    // The spelling of a binary operator; `applied` is the operator of a compound assignment.
    static rt::String opStr(Binop op, Binop applied = Binop::OpAdd);
    // A float as "%.15g" writes it ("1", "0.5", "1e-05"), "NaN" for not-a-number.
    static rt::String floatText(rt::Float f);
    static rt::String qualifierText(VarQualifier* q);
    static rt::String unopText(Unop op);
    static rt::Array<rt::String>* SWIZ();

    rt::String shaderString(ShaderData* s);
    rt::String exprString(TExpr* e);

    // -- building steps, appending to the buffer --
    void addVar(TVar* v, VarKind defKind, const rt::String& tabs = u"", TVar* parent = nullptr);
    void addFun(TFunction* f);
    void addVarName(TVar* v);
    void addConst(const Const& c);
    void addExpr(TExpr* e, const rt::String& tabs);

    bool varId = false;   // every variable name followed by "@" + its id (debugging only)

private:
    void add(const rt::String& s) { buffer->push(s); }
    rt::String take();
    rt::Array<rt::String>* buffer = new rt::Array<rt::String>();
};

}  // namespace gsl
