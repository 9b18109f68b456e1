#pragma once
// Specialises one shader program for one combination of its compile-time constants: every
// variable becomes a fresh copy, constant parameters are replaced by their values, constant
// sub-expressions fold, branches and switches on constants are cut, loops over constant ranges
// can be unrolled, helper functions are inlined at their call sites, and channel reads become
// plain texture reads of the selected components. The input tree is never changed.
// One evaluator serves one specialisation.
#include "gsl/Ast.h"
#include "rt/Fn.h"
#include "rt/Map.h"

namespace gsl {

class Eval : public rt::Object {
public:
    // Where `trace(...)` in a program writes, at specialisation time: one line per argument,
    // "file:0: text". Standard error unless a test or the log replaces it.
    static rt::Fn<void(const rt::String&)> traceOutput;

    // -- use --
    // Every later reference to v is replaced by the constant.
    void setConstant(TVar* v, const Const& c);
    ShaderData* eval(ShaderData* s);

    // -- steps --
    TVar* mapVar(TVar* v);
    TExpr* evalExpr(TExpr* e, bool asValue = true);
    // The resolved built-in call, or nullptr when the call stays as it is.
    TExprDef* evalCall(TGlobal g, rt::Array<TExpr*>* args, rt::Array<TExpr*>* sourceArgs, Position* pos);
    TExpr* handleReturn(TExpr* e, bool tail = false);
    TExpr* handleReturnDef(TExpr* e) { return handleReturn(e, false); }
    bool hasReturn(TExpr* e);
    void hasReturnLoop(TExpr* e);
    // The constant table for messages: "[id => text,...]".
    rt::String constantsToString();

    rt::Map<TVar*, TVar*>* varMap = new rt::Map<TVar*, TVar*>();   // source -> copy; a copy maps to itself
    bool inlineCalls = false;
    bool unrollLoops = false;
    // Turn value-producing ifs on a non-constant condition into a mix (nothing sets it).
    bool eliminateConditionals = false;
    rt::Map<rt::Int, TExprDef*>* constants = new rt::Map<rt::Int, TExprDef*>();   // variable id -> value
    rt::Map<TVar*, TFunction*>* funMap = new rt::Map<TVar*, TFunction*>();         // copied ref -> source function
    TFunction* curFun = nullptr;
    bool markReturn = false;

private:
    TExpr* evalBinop(TExpr* e, bool asValue);
    TExpr* evalCallExpr(TExpr* e);
    TExpr* inlineCall(TExpr* e, TFunction* src, rt::Array<TExpr*>* args);
    TExpr* evalSwitch(TExpr* e, bool asValue);
    TExpr* evalFor(TExpr* e);
    TExpr* evalIf(TExpr* e, bool asValue);
    TExpr* evalBlock(TExpr* e, bool asValue);
};

}  // namespace gsl
