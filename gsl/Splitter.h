#pragma once
// Turns the linked program (one `vertex` and one `fragment` function sharing variables freely)
// into two programs that obey the GPU's rules: the vertex stage writes each value it hands on
// (a varying) exactly once and never reads it back, computing it in a local copied once at the
// end when needed; the fragment stage only reads varyings, working on a local copy when it
// changes one; input attributes reach the fragment stage only through a varying; and every name
// is unique across both stages. It refuses programs that read a local before any write, or a
// varying the vertex stage never writes.
//
// The linked program is changed in place (variable kinds, names, structure links; the vertex
// function is extended), so it is not reused after a split, successful or not.
#include "gsl/Ast.h"
#include "rt/Map.h"

namespace gsl {

// How one stage uses one variable.
class VarProps : public rt::Object {
public:
    explicit VarProps(TVar* v) : v(v) {}
    TVar* v = nullptr;
    rt::Int read = 0;
    rt::Int write = 0;
    bool local = false;         // declared in the body, or an input the fragment reads through a varying
    bool requireInit = false;   // read at a moment no write had been counted yet
};

// The two stage programs.
struct SplitResult {
    ShaderData* vertex = nullptr;
    ShaderData* fragment = nullptr;
};

class Splitter : public rt::Object {
public:
    // -- use --
    SplitResult split(ShaderData* s);

    // -- steps --
    // Counts reads and writes of e into the current table.
    void checkExpr(TExpr* e);
    // The usage of v in the current table, made (and its name made unique) on first sight.
    VarProps* get(TVar* v);
    void uniqueName(TVar* v);
    void checkVar(VarProps* p, bool vertex, Position* pos);
    TExpr* mapVars(TExpr* e);

    rt::Map<rt::Int, VarProps*>* vars = nullptr;                    // the table being filled
    rt::Map<rt::String, TVar*>* varNames = new rt::Map<rt::String, TVar*>();
    rt::Map<TVar*, TVar*>* varMap = new rt::Map<TVar*, TVar*>();    // replacements in the fragment stage

private:
    // Appends `nv = v` at the end of the vertex function.
    TExpr* appendCopy(TVar* nv, TVar* v);

    rt::Map<rt::Int, VarProps*>* vertexVars = nullptr;
    rt::Map<rt::Int, VarProps*>* fragmentVars = nullptr;
    TFunction* vertexFun = nullptr;
};

}  // namespace gsl
