#pragma once
// The tool functions every pass of the shader compiler shares: variable ids, names, constant bit
// widths, qualifier tests, type text and sizes, the side-effect test, and the walk over an
// expression's direct children. The only state is the id counter.
#include "gsl/Ast.h"
#include "rt/Fn.h"

namespace gsl {

class Tools {
public:
    // The id counter shared by variables and shader instances; only grows.
    static rt::Int UID;
    // The four components X, Y, Z, W.
    static rt::Array<Component>* SWIZ();
    static constexpr rt::Int MAX_CHANNELS_BITS = 3;

    // -- identity and names --
    static rt::Int allocVarId();
    // The link name of the first Name qualifier, else the variable's own name.
    static rt::String getName(TVar* v);

    // -- constants --
    // Bits the variable takes in a shader's constant bit set: 1 for a boolean, 6 for a channel,
    // for an integer the width of its declared maximum (8 without one), 0 for anything else.
    static rt::Int getConstBits(TVar* v);
    static bool isConst(TVar* v);
    // Identity test: serves the argument-free qualifiers.
    static bool hasQualifier(TVar* v, VarQualifier* q);

    // -- types --
    static bool isSampler(Type* t);
    static rt::String toString(Type* t);
    // Number of 32-bit scalars.
    static rt::Int size(Type* t);
    // Structural equality: same constructors and arguments; structures member by member by
    // name and type, size variables by identity.
    static bool sameType(Type* a, Type* b);

    // -- expressions --
    static bool hasSideEffect(TExpr* e);
    // Calls f once on each direct child, in the fixed child order; no recursion of its own.
    static void iter(TExpr* e, const rt::Fn<void(TExpr*)>& f);
    // A new expression of the same kind whose children are f's results; leaves are kept.
    static TExpr* map(TExpr* e, const rt::Fn<TExpr*(TExpr*)>& f);
};

}  // namespace gsl
