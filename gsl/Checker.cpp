#include "gsl/Checker.h"

#include "gsl/Error.h"
#include "gsl/Printer.h"
#include "gsl/Tools.h"
#include "gsl/Tools2.h"

namespace gsl {

using K = TExprDef::Kind;
using TK = Type::Kind;

namespace {

bool isF(Type* t) { return t->is(TK::TFloat); }
bool isI(Type* t) { return t->is(TK::TInt); }
bool isFVec(Type* t) { return t->is(TK::TVec) && t->vecType == VecType::VFloat; }
bool isIVec(Type* t) { return t->is(TK::TVec) && t->vecType == VecType::VInt; }
bool isMat(Type* t) { return t->is(TK::TMat3) || t->is(TK::TMat4) || t->is(TK::TMat3x4); }
bool isVecN(Type* t, rt::Int n) { return isFVec(t) && t->size == n; }
// A float or a float vector: the argument type of most built-ins.
bool isGen(Type* t) { return isF(t) || isFVec(t); }
bool isIGen(Type* t) { return isI(t) || isIVec(t); }

rt::String text(Type* t) { return Tools::toString(t); }

[[noreturn]] void fail(const rt::String& msg, Position* pos) { Error::t(msg, pos); }

void argCount(TGlobal g, rt::Array<TExpr*>* args, rt::Int min, rt::Int max, Position* pos) {
    rt::Int n = args->length();
    if (n < min || n > max)
        fail(Tools2::toString(g) + u" takes " + rt::String::ofInt(min) +
                 (min == max ? rt::String(u"") : rt::String(u" to ") + rt::String::ofInt(max)) +
                 u" arguments, not " + rt::String::ofInt(n),
             pos);
}

[[noreturn]] void badArgs(TGlobal g, rt::Array<TExpr*>* args, Position* pos) {
    auto* parts = new rt::Array<rt::String>();
    for (TExpr* a : *args) parts->push(text(a->t));
    fail(rt::String(u"Cannot call ") + Tools2::toString(g) + u" with (" + rt::join(parts, u", ") + u")", pos);
}

// Makes every integer literal among the arguments a float when any argument is float-based or
// when the built-in only exists for floats.
void floatLiterals(rt::Array<TExpr*>* args, bool force) {
    bool anyFloat = force;
    for (TExpr* a : *args)
        if (Checker::isFloatBased(a->t)) anyFloat = true;
    if (!anyFloat) return;
    for (rt::Int i = 0; i < args->length(); i++)
        if (Checker::isIntLiteral((*args)[i])) (*args)[i] = Checker::toFloatLiteral((*args)[i]);
}

// The argument types all equal the first, or are the scalar of it at the given positions.
bool genArgs(rt::Array<TExpr*>* args, rt::Int scalarFrom, rt::Int scalarTo, bool ints) {
    Type* g = (*args)[0]->t;
    if (!(isGen(g) || (ints && isIGen(g)))) return false;
    for (rt::Int i = 1; i < args->length(); i++) {
        Type* t = (*args)[i]->t;
        if (Tools::sameType(t, g)) continue;
        if (i >= scalarFrom && i <= scalarTo && Tools::sameType(t, Checker::scalarOf(g))) continue;
        return false;
    }
    return true;
}

Type* vecOf(rt::Int n, VecType vt) { return n == 1 ? (vt == VecType::VInt ? Type::TInt() : vt == VecType::VBool ? Type::TBool() : Type::TFloat()) : Type::TVec(n, vt); }

// vecN(...), ivecN(...), bvecN(...): components adding up to n, or one scalar.
Type* vectorCtor(TGlobal g, rt::Int n, VecType vt, rt::Array<TExpr*>* args, Position* pos) {
    if (vt == VecType::VFloat) floatLiterals(args, true);
    rt::Int total = 0;
    for (TExpr* a : *args) {
        Type* s = Checker::scalarOf(a->t);
        bool ok = s && (vt == VecType::VFloat ? s->is(TK::TFloat) : vt == VecType::VInt ? s->is(TK::TInt) : s->is(TK::TBool));
        if (!ok) badArgs(g, args, pos);
        total += Checker::components(a->t);
    }
    if (!(total == n || (args->length() == 1 && total == 1))) badArgs(g, args, pos);
    return Type::TVec(n, vt);
}

[[noreturn]] void badOp(Binop op, Binop applied, TExpr* a, TExpr* b, Position* pos) {
    fail(rt::String(u"Cannot apply ") + Printer::opStr(op, applied) + u" to " + text(a->t) + u" and " + text(b->t), pos);
}

bool allOf(rt::Array<TExpr*>* args, rt::Int n, Type* t) {
    if (args->length() != n) return false;
    for (TExpr* a : *args)
        if (!Tools::sameType(a->t, t)) return false;
    return true;
}

}  // namespace

// -- literals --

bool Checker::isIntLiteral(TExpr* e) {
    TExprDef* d = e->e;
    if (d->isConst(Const::Kind::CInt)) return true;
    if (d->is(K::TUnop) && d->uop == Unop::OpNeg) return isIntLiteral(d->e1);
    if (d->is(K::TParenthesis)) return isIntLiteral(d->e1);
    return false;
}

TExpr* Checker::toFloatLiteral(TExpr* e) {
    TExprDef* d = e->e;
    if (d->is(K::TConst)) return new TExpr(TExprDef::TConst(Const::CFloat(d->c.i)), Type::TFloat(), e->p);
    if (d->is(K::TUnop)) return new TExpr(TExprDef::TUnop(d->uop, toFloatLiteral(d->e1)), Type::TFloat(), e->p);
    return new TExpr(TExprDef::TParenthesis(toFloatLiteral(d->e1)), Type::TFloat(), e->p);
}

TExpr* Checker::unify(TExpr* e, Type* expected) {
    if (Tools::sameType(e->t, expected)) return e;
    if (expected->is(TK::TFloat) && isIntLiteral(e)) return toFloatLiteral(e);
    // A conditional value fits when both its branches do.
    if (e->e->is(K::TIf) && e->e->e3) {
        TExpr* then = unify(e->e->e2, expected);
        TExpr* otherwise = unify(e->e->e3, expected);
        return new TExpr(TExprDef::TIf(e->e->e1, then, otherwise), expected, e->p);
    }
    fail(rt::String(u"Type mismatch: ") + text(e->t) + u" should be " + text(expected), e->p);
}

// -- operators --

Type* Checker::arith(Binop op, Type* a, Type* b) {
    if (Tools::sameType(a, b) && (isF(a) || isI(a) || isFVec(a) || isIVec(a))) {
        if (op == Binop::OpMod && isIVec(a)) return nullptr;
        return a;
    }
    if (isF(a) && isFVec(b)) return b;
    if (isFVec(a) && isF(b)) return a;
    if (isI(a) && isIVec(b)) return b;
    if (isIVec(a) && isI(b)) return a;
    if (op == Binop::OpMult) {
        // Row vectors on the left: v * M.
        if (isVecN(a, 3) && (b->is(TK::TMat3) || b->is(TK::TMat3x4))) return a;
        if (isVecN(a, 4) && b->is(TK::TMat4)) return a;
        if (isVecN(b, 3) && a->is(TK::TMat3)) return b;
        if (isVecN(b, 4) && a->is(TK::TMat4)) return b;
        if (isMat(a) && Tools::sameType(a, b)) return a;
        if (isMat(a) && isF(b)) return a;
        if (isF(a) && isMat(b)) return b;
    }
    if ((op == Binop::OpAdd || op == Binop::OpSub) && isMat(a) && Tools::sameType(a, b)) return a;
    return nullptr;
}

Type* Checker::binop(Binop op, Binop applied, TExpr*& a, TExpr*& b, Position* pos) {
    auto literals = [&]() {
        if (isFloatBased(a->t) && isIntLiteral(b)) b = toFloatLiteral(b);
        if (isFloatBased(b->t) && isIntLiteral(a)) a = toFloatLiteral(a);
    };
    switch (op) {
    case Binop::OpAssign:
        checkAssignable(a);
        b = unify(b, a->t);
        return a->t;
    case Binop::OpAssignOp: {
        checkAssignable(a);
        literals();
        Type* r = nullptr;
        switch (applied) {
        case Binop::OpAdd:
        case Binop::OpSub:
        case Binop::OpMult:
        case Binop::OpDiv:
        case Binop::OpMod: r = arith(applied, a->t, b->t); break;
        case Binop::OpAnd:
        case Binop::OpOr:
        case Binop::OpXor:
        case Binop::OpShl:
        case Binop::OpShr:
        case Binop::OpUShr: r = (isI(a->t) && isI(b->t)) ? a->t : nullptr; break;
        default: break;
        }
        if (!r || !Tools::sameType(r, a->t)) badOp(op, applied, a, b, pos);
        return a->t;
    }
    case Binop::OpAdd:
    case Binop::OpSub:
    case Binop::OpMult:
    case Binop::OpDiv:
    case Binop::OpMod: {
        literals();
        Type* r = arith(op, a->t, b->t);
        if (!r) badOp(op, applied, a, b, pos);
        return r;
    }
    case Binop::OpAnd:
    case Binop::OpOr:
    case Binop::OpXor:
    case Binop::OpShl:
    case Binop::OpShr:
    case Binop::OpUShr:
        if (isI(a->t) && isI(b->t)) return Type::TInt();
        if (isIVec(a->t) && Tools::sameType(a->t, b->t)) return a->t;
        badOp(op, applied, a, b, pos);
    case Binop::OpEq:
    case Binop::OpNotEq:
    case Binop::OpGt:
    case Binop::OpGte:
    case Binop::OpLt:
    case Binop::OpLte:
        literals();
        if (!Tools::sameType(a->t, b->t)) badOp(op, applied, a, b, pos);
        if (a->t->is(TK::TVec)) return Type::TVec(a->t->size, VecType::VFloat);
        if (isF(a->t) || isI(a->t) || a->t->is(TK::TBool) || a->t->is(TK::TString)) return Type::TBool();
        badOp(op, applied, a, b, pos);
    case Binop::OpBoolAnd:
    case Binop::OpBoolOr:
        if (a->t->is(TK::TBool) && b->t->is(TK::TBool)) return Type::TBool();
        badOp(op, applied, a, b, pos);
    case Binop::OpInterval:
        if (isI(a->t) && isI(b->t)) return Type::TInt();
        badOp(op, applied, a, b, pos);
    default: badOp(op, applied, a, b, pos);
    }
}

Type* Checker::unop(Unop op, TExpr* e, Position* pos) {
    Type* t = e->t;
    switch (op) {
    case Unop::OpNot:
        if (t->is(TK::TBool)) return t;
        break;
    case Unop::OpNeg:
        if (isF(t) || isI(t) || isFVec(t) || isIVec(t) || isMat(t)) return t;
        break;
    case Unop::OpNegBits:
        if (isI(t)) return t;
        break;
    case Unop::OpIncrement:
    case Unop::OpDecrement:
        checkAssignable(e);
        if (isF(t) || isI(t)) return t;
        break;
    }
    fail(rt::String(u"Cannot apply ") + Printer::unopText(op) + u" to " + text(t), pos);
}

void Checker::checkAssignable(TExpr* e) {
    TExprDef* d = e->e;
    switch (d->kind) {
    case K::TVar: {
        VarKind k = d->v->kind;
        if (k == VarKind::Global || k == VarKind::Input || k == VarKind::Param || k == VarKind::Function)
            fail(rt::String(u"Cannot assign to ") + varKindName(k).toLowerCase() + u" " + d->v->name, e->p);
        return;
    }
    case K::TSwiz: {
        for (rt::Int i = 0; i < d->comps->length(); i++)
            for (rt::Int j = 0; j < i; j++)
                if ((*d->comps)[i] == (*d->comps)[j]) fail(u"Cannot assign to a swizzle that repeats a component", e->p);
        checkAssignable(d->e1);
        return;
    }
    case K::TArray: checkAssignable(d->e1); return;
    case K::TParenthesis: checkAssignable(d->e1); return;
    default: fail(u"Cannot assign to this expression", e->p);
    }
}

// -- built-ins --

Type* Checker::globalValue(TGlobal g) {
    return (g == TGlobal::VertexID || g == TGlobal::InstanceID) ? Type::TInt() : nullptr;
}

Type* Checker::call(TGlobal g, rt::Array<TExpr*>* args, Position* pos) {
    auto arg = [&](rt::Int i) { return (*args)[i]->t; };
    switch (g) {
    // One float or float vector in, the same out.
    case TGlobal::Radians:
    case TGlobal::Degrees:
    case TGlobal::Sin:
    case TGlobal::Cos:
    case TGlobal::Tan:
    case TGlobal::Asin:
    case TGlobal::Acos:
    case TGlobal::Exp:
    case TGlobal::Log:
    case TGlobal::Exp2:
    case TGlobal::Log2:
    case TGlobal::Sqrt:
    case TGlobal::Inversesqrt:
    case TGlobal::Floor:
    case TGlobal::Ceil:
    case TGlobal::Fract:
    case TGlobal::Normalize:
    case TGlobal::Saturate:
    case TGlobal::DFdx:
    case TGlobal::DFdy:
    case TGlobal::Fwidth:
        argCount(g, args, 1, 1, pos);
        floatLiterals(args, true);
        if (!isGen(arg(0))) badArgs(g, args, pos);
        return arg(0);
    case TGlobal::Abs:
    case TGlobal::Sign:
        argCount(g, args, 1, 1, pos);
        if (!isGen(arg(0)) && !isIGen(arg(0))) badArgs(g, args, pos);
        return arg(0);
    case TGlobal::Atan:
        argCount(g, args, 1, 2, pos);
        floatLiterals(args, true);
        if (!genArgs(args, 1, 0, false)) badArgs(g, args, pos);
        return arg(0);
    case TGlobal::Pow:
    case TGlobal::LReflect:
        argCount(g, args, 2, 2, pos);
        floatLiterals(args, true);
        if (!genArgs(args, 1, 0, false)) badArgs(g, args, pos);
        return arg(0);
    case TGlobal::Mod:
    case TGlobal::Min:
    case TGlobal::Max:
        argCount(g, args, 2, 2, pos);
        floatLiterals(args, g == TGlobal::Mod);
        if (!genArgs(args, 1, 1, g != TGlobal::Mod)) badArgs(g, args, pos);
        return arg(0);
    case TGlobal::Clamp:
        argCount(g, args, 3, 3, pos);
        floatLiterals(args, false);
        if (!genArgs(args, 1, 2, true)) badArgs(g, args, pos);
        return arg(0);
    case TGlobal::Mix:
        argCount(g, args, 3, 3, pos);
        floatLiterals(args, true);
        if (!genArgs(args, 2, 2, false)) badArgs(g, args, pos);
        return arg(0);
    case TGlobal::Step:
        argCount(g, args, 2, 2, pos);
        floatLiterals(args, true);
        if (isF(arg(0)) && isGen(arg(1))) return arg(1);
        if (!genArgs(args, 1, 0, false)) badArgs(g, args, pos);
        return arg(1);
    case TGlobal::Smoothstep:
        argCount(g, args, 3, 3, pos);
        floatLiterals(args, true);
        if (isF(arg(0)) && isF(arg(1)) && isGen(arg(2))) return arg(2);
        if (!genArgs(args, 1, 0, false)) badArgs(g, args, pos);
        return arg(2);
    case TGlobal::Length:
        argCount(g, args, 1, 1, pos);
        if (!isGen(arg(0))) badArgs(g, args, pos);
        return Type::TFloat();
    case TGlobal::Distance:
    case TGlobal::Dot:
        argCount(g, args, 2, 2, pos);
        floatLiterals(args, true);
        if (!genArgs(args, 1, 0, false)) badArgs(g, args, pos);
        return Type::TFloat();
    case TGlobal::Cross:
        argCount(g, args, 2, 2, pos);
        if (!isVecN(arg(0), 3) || !isVecN(arg(1), 3)) badArgs(g, args, pos);
        return arg(0);
    case TGlobal::Texture:
    case TGlobal::TextureLod: {
        bool lod = g == TGlobal::TextureLod;
        argCount(g, args, lod ? 3 : 2, lod ? 3 : 2, pos);
        if (lod) floatLiterals(args, true);
        Type* s = arg(0);
        bool ok = (s->is(TK::TSampler2D) && isVecN(arg(1), 2)) || (s->is(TK::TChannel) && isVecN(arg(1), 2)) ||
                  ((s->is(TK::TSamplerCube) || s->is(TK::TSampler2DArray)) && isVecN(arg(1), 3));
        if (!ok || (lod && !isF(arg(2)))) badArgs(g, args, pos);
        return Type::TVec(4, VecType::VFloat);
    }
    case TGlobal::ToInt:
    case TGlobal::ToFloat:
    case TGlobal::ToBool: {
        argCount(g, args, 1, 1, pos);
        Type* t = arg(0);
        if (!(isF(t) || isI(t) || t->is(TK::TBool))) badArgs(g, args, pos);
        return g == TGlobal::ToInt ? Type::TInt() : g == TGlobal::ToFloat ? Type::TFloat() : Type::TBool();
    }
    case TGlobal::Vec2: return vectorCtor(g, 2, VecType::VFloat, args, pos);
    case TGlobal::Vec3: return vectorCtor(g, 3, VecType::VFloat, args, pos);
    case TGlobal::Vec4: return vectorCtor(g, 4, VecType::VFloat, args, pos);
    case TGlobal::IVec2: return vectorCtor(g, 2, VecType::VInt, args, pos);
    case TGlobal::IVec3: return vectorCtor(g, 3, VecType::VInt, args, pos);
    case TGlobal::IVec4: return vectorCtor(g, 4, VecType::VInt, args, pos);
    case TGlobal::BVec2: return vectorCtor(g, 2, VecType::VBool, args, pos);
    case TGlobal::BVec3: return vectorCtor(g, 3, VecType::VBool, args, pos);
    case TGlobal::BVec4: return vectorCtor(g, 4, VecType::VBool, args, pos);
    case TGlobal::Mat2: fail(u"mat2 has no matrix type to build", pos);
    case TGlobal::Mat3:
        if (args->length() == 1 && (arg(0)->is(TK::TMat4) || arg(0)->is(TK::TMat3x4))) return Type::TMat3();
        if (allOf(args, 3, Type::TVec(3, VecType::VFloat))) return Type::TMat3();
        badArgs(g, args, pos);
    case TGlobal::Mat4:
        if (allOf(args, 4, Type::TVec(4, VecType::VFloat))) return Type::TMat4();
        if (args->length() == 1 && arg(0)->is(TK::TMat3x4)) return Type::TMat4();
        badArgs(g, args, pos);
    case TGlobal::Mat3x4:
        if (args->length() == 1 && arg(0)->is(TK::TMat4)) return Type::TMat3x4();
        if (allOf(args, 3, Type::TVec(4, VecType::VFloat))) return Type::TMat3x4();
        badArgs(g, args, pos);
    case TGlobal::Pack:
        argCount(g, args, 1, 1, pos);
        floatLiterals(args, true);
        if (!isF(arg(0))) badArgs(g, args, pos);
        return Type::TVec(4, VecType::VFloat);
    case TGlobal::Unpack:
        argCount(g, args, 1, 1, pos);
        if (!isVecN(arg(0), 4)) badArgs(g, args, pos);
        return Type::TFloat();
    case TGlobal::PackNormal:
        argCount(g, args, 1, 1, pos);
        if (!isVecN(arg(0), 3)) badArgs(g, args, pos);
        return Type::TVec(4, VecType::VFloat);
    case TGlobal::UnpackNormal:
        argCount(g, args, 1, 1, pos);
        if (!isVecN(arg(0), 4)) badArgs(g, args, pos);
        return Type::TVec(3, VecType::VFloat);
    case TGlobal::ScreenToUv:
    case TGlobal::UvToScreen:
        argCount(g, args, 1, 1, pos);
        if (!isVecN(arg(0), 2)) badArgs(g, args, pos);
        return arg(0);
    case TGlobal::ChannelRead:
    case TGlobal::ChannelReadLod: {
        bool lod = g == TGlobal::ChannelReadLod;
        argCount(g, args, lod ? 3 : 2, lod ? 3 : 2, pos);
        if (lod) floatLiterals(args, true);
        Type* c = arg(0);
        if (!c->is(TK::TChannel) || !isVecN(arg(1), 2) || (lod && !isF(arg(2)))) badArgs(g, args, pos);
        return vecOf(c->size, VecType::VFloat);
    }
    case TGlobal::Trace: return Type::TVoid();
    case TGlobal::VertexID:
    case TGlobal::InstanceID: fail(Tools2::toString(g) + u" is a value, not a function", pos);
    }
    badArgs(g, args, pos);
}

// -- helpers --

Type* Checker::scalarOf(Type* t) {
    switch (t->kind) {
    case TK::TFloat:
    case TK::TInt:
    case TK::TBool: return t;
    case TK::TVec: return vecOf(1, t->vecType);
    default: return nullptr;
    }
}

rt::Int Checker::components(Type* t) {
    switch (t->kind) {
    case TK::TFloat:
    case TK::TInt:
    case TK::TBool: return 1;
    case TK::TVec: return t->size;
    default: return 0;
    }
}

bool Checker::isFloatBased(Type* t) { return isF(t) || isFVec(t) || isMat(t); }

}  // namespace gsl
