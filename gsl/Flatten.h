#pragma once
// Prepares one stage (vertex or fragment) of a linked, split and trimmed program for the GPU.
// The GLSL programs of this engine receive all their uniform data through a handful of arrays
// per stage, so that each stage's values go up with one call per array: every global and
// every parameter is packed into a vec4 array, every texture into a sampler array per sampler
// kind, and every reference to one of them is rewritten into a read of the right element and
// components.
//
// The array names are the contract with the GL driver and the GLSL writer: with the stage
// prefix "vertex" or "fragment", the packed arrays are prefix + "Globals" and prefix + "Params"
// (vec4 arrays) and the sampler arrays prefix + "Textures" (2D samplers and channels),
// prefix + "TexturesCube" and prefix + "TexturesArray".
//
// Packing is best fit in declaration order: a value never straddles two rows unless it is four
// floats or more (then it starts a row), and a smaller value may fill the unused end of an
// earlier row.
#include <optional>

#include "gsl/Ast.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"

namespace gsl {

namespace _Flatten {

// One slot of an array made by the flattener.
class Alloc : public rt::Object {
public:
    Alloc(TVar* g, std::optional<VecType> t, rt::Int pos, rt::Int size) : t(t), pos(pos), size(size), g(g) {}

    std::optional<VecType> t;  // component type of a packed array; absent for textures and buffers
    rt::Int pos = 0;           // packed arrays: first float of the slot; textures and buffers: element index
    rt::Int size = 0;          // floats of the slot (1 for textures and buffers)
    TVar* g = nullptr;         // the array variable the slot belongs to
    TVar* v = nullptr;         // the variable stored there; absent for a free slot
};

// How a read is addressed: a fixed slot, or an element of an array variable chosen at run time
// (`index` is an integer expression already multiplied by `stride`, the element size in rows).
struct ARead {
    enum class Kind { AIndex, AOffset };
    Kind kind = Kind::AIndex;
    Alloc* alloc = nullptr;
    rt::Int stride = 0;      // AOffset
    TExpr* index = nullptr;  // AOffset

    static ARead AIndex(Alloc* a) { return ARead{Kind::AIndex, a, 0, nullptr}; }
    static ARead AOffset(Alloc* a, rt::Int stride, TExpr* index) { return ARead{Kind::AOffset, a, stride, index}; }
};

}  // namespace _Flatten

class Flatten : public rt::Object {
public:
    using Alloc = _Flatten::Alloc;
    using ARead = _Flatten::ARead;

    // The flattened stage: the source's name, the variables it keeps followed by the arrays made
    // here, and its function with every packed variable read from its array. kind is Vertex or
    // Fragment.
    ShaderData* flatten(ShaderData* s, FunctionKind kind);

    // -- steps --
    // A new function record with the same kind, result, arguments and name, its body passed
    // through mapping.
    TFunction* mapFun(TFunction* f, const rt::Fn<TExpr*(TExpr*)>& mapping);
    TExpr* mapExpr(TExpr* e);
    // The read of a value of type t stored in slot a, made at pos.
    TExpr* access(Alloc* a, Type* t, Position* pos, ARead read);
    // Folds the patterns that reads of whole arrays and matrices leave behind.
    TExpr* optimize(TExpr* e);
    void pack(const rt::String& name, VarKind kind, rt::Array<TVar*>* vars, VecType vt);
    rt::Array<Alloc*>* packTextures(const rt::String& name, rt::Array<TVar*>* vars, Type::Kind samplerType);
    void packBuffers(rt::Array<TVar*>* vars);
    // Floats a value of type t takes in an array of vt components; raises for a type that
    // cannot be packed.
    static rt::Int varSize(Type* t, VecType vt);
    void gatherVar(TVar* v);

    rt::Array<TVar*>* globals = nullptr;  // the stage's globals, for the globals array
    rt::Array<TVar*>* params = nullptr;   // parameters and per-object globals, for the parameter array
    rt::Array<TVar*>* outVars = nullptr;  // variables of the flattened program, in the order added
    rt::Map<TVar*, Alloc*>* varMap = nullptr;  // where each packed variable lives
    // For each array variable made here, its slots in array order.
    rt::Map<TVar*, rt::Array<Alloc*>*>* allocData = nullptr;
};

}  // namespace gsl
