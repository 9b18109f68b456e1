#pragma once
// The typing rules of the shader language, used by the parser while it builds a tree: the
// result type of every operator and built-in function, what may be assigned, and the one
// implicit conversion the language has: an integer literal used where a float is expected
// becomes a float literal. That conversion is what lets the printed text (which writes the
// float 2.0 as "2") read back into the very same tree.
#include "gsl/Ast.h"

namespace gsl {

class Checker {
public:
    // -- literals --
    // An integer literal, possibly negated or in parentheses.
    static bool isIntLiteral(TExpr* e);
    // The same literal as a float.
    static TExpr* toFloatLiteral(TExpr* e);
    // e made to fit the expected type (converting an integer literal to a float one), or a
    // "Type mismatch" error at e's position.
    static TExpr* unify(TExpr* e, Type* expected);

    // -- operators --
    // The type of `a op b`; may convert a literal operand, hence the references.
    // `applied` is the operator of a compound assignment.
    static Type* binop(Binop op, Binop applied, TExpr*& a, TExpr*& b, Position* pos);
    static Type* unop(Unop op, TExpr* e, Position* pos);
    // The arithmetic result of `a op b` (op one of + - * / %), or nullptr when the types do not combine.
    static Type* arith(Binop op, Type* a, Type* b);
    // Refuses an assignment to anything but a writable variable, member, swizzle or element.
    static void checkAssignable(TExpr* e);

    // -- built-ins --
    // The result type of a call of g; converts literal arguments in place.
    static Type* call(TGlobal g, rt::Array<TExpr*>* args, Position* pos);
    // The type of a built-in used as a bare value (vertexID, instanceID), or nullptr.
    static Type* globalValue(TGlobal g);

    // -- helpers --
    static Type* scalarOf(Type* t);   // Float, Int or Bool of a vector or scalar; nullptr otherwise
    static rt::Int components(Type* t);   // 1 for scalars, the size of a vector, 0 otherwise
    static bool isFloatBased(Type* t);    // Float, a float vector or a matrix
};

}  // namespace gsl
