#pragma once
// Removes from the two stage programs what cannot affect the draw's outputs. It builds a
// dependency graph between variables from the assignments of both stages (a variable assigned
// inside a branch or loop also depends on the variables of its condition or range), marks what
// the outputs, the inputs that must stay in the vertex layout and the conditions of surviving
// branches depend on, rewrites both bodies without the dead statements and drops the variables
// no longer used from both programs' lists (inputs always stay listed).
//
// Channel reads are merged on the way: every read of one channel index goes to the first
// channel texture met for that index and becomes a plain texture read, so one texture slot
// serves all the shaders that read that channel.
#include "gsl/Ast.h"
#include "rt/Map.h"

namespace gsl {

// The dependency node of one variable.
class VarDeps : public rt::Object {
public:
    explicit VarDeps(TVar* v) : v(v) {}
    TVar* v = nullptr;
    bool keep = false;   // a root: outputs, variables of branch conditions
    bool used = false;   // reached from a root
    rt::Map<rt::Int, VarDeps*>* deps = new rt::Map<rt::Int, VarDeps*>();   // what flows into v
};

// The two trimmed programs (the ones given, changed in place).
struct DceResult {
    ShaderData* vertex = nullptr;
    ShaderData* fragment = nullptr;
};

class Dce : public rt::Object {
public:
    // -- use --
    DceResult dce(ShaderData* vertex, ShaderData* fragment);

    // -- steps --
    VarDeps* get(TVar* v);
    // v flows into every target; a null target stands for a root.
    void link(TVar* v, rt::Array<VarDeps*>* targets);
    // Collects the dependencies of e's value on `targets`; `assigned` receives what e assigns.
    void check(TExpr* e, rt::Array<VarDeps*>* targets, rt::Array<VarDeps*>* assigned);
    void markRec(VarDeps* node);
    // Makes every variable of an if's condition in e a root.
    void checkBranches(TExpr* e);
    // e without its dead parts; `needed` is false in statement position.
    TExpr* mapExpr(TExpr* e, bool needed);

    rt::Map<rt::Int, VarDeps*>* used = new rt::Map<rt::Int, VarDeps*>();
    rt::Array<TVar*>* channelVars = new rt::Array<TVar*>();   // by channel index: the texture serving it
    bool markAsKeep = false;                                  // a branch condition made a new root

private:
    rt::Array<VarDeps*>* inputs = new rt::Array<VarDeps*>();
};

}  // namespace gsl
