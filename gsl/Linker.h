#pragma once
// Joins the specialised programs of one draw's shader list into a single program with exactly
// two functions, `vertex` and `fragment`. Variables that several shaders declare under one name
// become one variable (parameters stay apart: each shader has its own values). Each vertex or
// fragment function, and each statement of an initialisation function, is a piece of code; only
// the pieces whose results reach an output of the draw (or that can discard the pixel) are kept,
// ordered so that every piece runs after the pieces that write what it reads, and each is placed
// in the vertex stage when nothing it needs is per pixel, else in the fragment stage.
//
// One linker serves one link; afterwards `allVars` tells, for each linked parameter, which
// shader of the list it came from (`instanceIndex`) and that shader's own variable (`merged[0]`).
#include <optional>

#include "gsl/Ast.h"
#include "rt/Map.h"

namespace gsl {

// A variable of the linked program and the source variables it stands for.
class AllocatedVar : public rt::Object {
public:
    rt::Int id = 0;                                      // equal to v->id
    TVar* v = nullptr;                                   // the linked variable
    rt::String path;                                     // its key in the linker's varMap
    rt::Array<TVar*>* merged = new rt::Array<TVar*>();   // the first one created it
    std::optional<FunctionKind> kind;                    // set for the variables naming functions
    AllocatedVar* parent = nullptr;                      // the linked structure it belongs to
    rt::Int instanceIndex = 0;                           // position in the list of the shader that created it
};

// One piece of code of the link.
class ShaderInfos : public rt::Object {
public:
    // Creation numbers; only grows, breaks ties between pieces of equal priority.
    static rt::Int UID;

    ShaderInfos(const rt::String& name, std::optional<bool> vertex);

    bool hasDep(ShaderInfos* s) const { return deps && deps->contains(s); }
    void addDep(ShaderInfos* s) {
        if (!deps->contains(s)) deps->push(s);
    }

    rt::Int uid = 0;
    rt::String name;
    rt::Int priority = 0;                    // larger first in the piece order
    TExpr* body = nullptr;                   // rewritten to linked variables
    rt::Array<ShaderInfos*>* deps = nullptr; // the pieces this one needs, each once; absent until computed
    rt::Map<rt::Int, AllocatedVar*>* read = new rt::Map<rt::Int, AllocatedVar*>();   // read before written
    rt::Map<rt::Int, AllocatedVar*>* write = new rt::Map<rt::Int, AllocatedVar*>();
    std::optional<bool> vertex;              // the stage, unknown until decided
    bool onStack = false;                    // on the collection path
    bool hasDiscard = false;
    std::optional<bool> marked;              // stage of the last collection pass; "reached" in the final check
};

class Linker : public rt::Object {
public:
    // -- use --
    // The linked program "out". The inputs stay as they are, except that locals declared in
    // their bodies may be renamed so that the names of one stage are unique.
    ShaderData* link(rt::Array<ShaderData*>* shadersData);

    // Raises a gsl::Error.
    [[noreturn]] void error(const rt::String& msg, Position* pos);

    // -- steps --
    AllocatedVar* allocVar(TVar* v, Position* pos, const std::optional<rt::String>& path = std::nullopt,
                           AllocatedVar* parent = nullptr);
    void mergeVar(const rt::String& path, TVar* v, TVar* target, Position* pos);
    TExpr* mapExprVar(TExpr* e);
    ShaderInfos* addShader(const rt::String& name, std::optional<bool> vertex, TExpr* expr, rt::Int priority);
    // Larger priority first, then creation order: negative when a comes first.
    static rt::Int sortByPriorityDesc(ShaderInfos* a, ShaderInfos* b);
    void buildDependency(ShaderInfos* s, AllocatedVar* r, bool selfWrites);
    void initDependencies(ShaderInfos* s);
    void collect(ShaderInfos* s, rt::Array<ShaderInfos*>* out, bool vertex);
    void uniqueLocals(TExpr* e, rt::Map<rt::String, bool>* names);
    TFunction* build(FunctionKind kind, const rt::String& name, rt::Array<ShaderInfos*>* pieces);

    rt::Array<AllocatedVar*>* allVars = new rt::Array<AllocatedVar*>();   // every linked variable, in creation order
    rt::Map<rt::String, AllocatedVar*>* varMap = new rt::Map<rt::String, AllocatedVar*>();
    ShaderInfos* curShader = nullptr;
    rt::Int condDepth = 0;   // branches and loop bodies being mapped around the current expression
    rt::Array<ShaderInfos*>* shaders = new rt::Array<ShaderInfos*>();
    rt::Map<rt::Int, rt::Int>* varIdMap = new rt::Map<rt::Int, rt::Int>();   // merged source id -> linked id
    rt::Map<rt::Int, bool>* locals = new rt::Map<rt::Int, bool>();           // ids of declared locals, never linked
    rt::Int curInstance = 0;
    rt::Int debugDepth = 0;

private:
    void addRead(AllocatedVar* a);
    void addWrite(AllocatedVar* a);
    // The output's leaves: a structure stands for its members, which pieces write one by one.
    void outputLeaves(AllocatedVar* a, rt::Array<AllocatedVar*>* out);
    rt::Array<TVar*>* outVars = new rt::Array<TVar*>();
    rt::Map<rt::Int, AllocatedVar*>* byId = new rt::Map<rt::Int, AllocatedVar*>();   // allVars by linked id
};

}  // namespace gsl
