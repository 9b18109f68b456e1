#include "gsl/Eval.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "gsl/Error.h"
#include "gsl/Printer.h"
#include "gsl/Tools.h"
#include "rt/Num.h"

namespace gsl {

using K = TExprDef::Kind;
using CK = Const::Kind;

rt::Fn<void(const rt::String&)> Eval::traceOutput = [](const rt::String& line) {
    std::fprintf(stderr, "%s\n", line.utf8());
};

namespace {

TExpr* mk(TExprDef* d, TExpr* like) { return new TExpr(d, like->t, like->p); }

[[noreturn]] void assertFail() { throw rt::Error(u"assert"); }

// Three-way comparison of two constants; nothing for two non-null constants of different kinds.
std::optional<int> cmp(const Const& x, const Const& y) {
    if (x.kind == CK::CNull && y.kind == CK::CNull) return 0;
    if (x.kind == CK::CNull) return -1;
    if (y.kind == CK::CNull) return 1;
    if (x.kind != y.kind) return std::nullopt;
    switch (x.kind) {
    case CK::CBool: return x.b == y.b ? 0 : 1;
    case CK::CInt: return x.i < y.i ? -1 : x.i > y.i ? 1 : 0;
    case CK::CFloat: return x.f < y.f ? -1 : x.f > y.f ? 1 : 0;
    case CK::CString: return x.s.compare(y.s) < 0 ? -1 : x.s.compare(y.s) > 0 ? 1 : 0;
    default: return 0;
    }
}

// The folded definition of a binary operation, or nullptr when it does not fold.
TExprDef* fold(Binop op, TExprDef* a, TExprDef* b) {
    bool ca = a->is(K::TConst), cb = b->is(K::TConst);
    if (op == Binop::OpBoolAnd || op == Binop::OpBoolOr) {
        bool and_ = op == Binop::OpBoolAnd;
        bool ba = a->isConst(CK::CBool), bb = b->isConst(CK::CBool);
        if (ba && bb) return TExprDef::TConst(Const::CBool(and_ ? (a->c.b && b->c.b) : (a->c.b || b->c.b)));
        if (ba) {
            if (and_) return a->c.b ? b : TExprDef::TConst(Const::CBool(false));
            return a->c.b ? TExprDef::TConst(Const::CBool(true)) : b;
        }
        if (bb) {
            if (and_) return b->c.b ? a : TExprDef::TConst(Const::CBool(false));
            return b->c.b ? TExprDef::TConst(Const::CBool(true)) : a;
        }
        return nullptr;
    }
    if (!ca || !cb) return nullptr;
    const Const& x = a->c;
    const Const& y = b->c;
    bool ints = x.kind == CK::CInt && y.kind == CK::CInt;
    bool floats = x.kind == CK::CFloat && y.kind == CK::CFloat;
    auto I = [](rt::Int v) { return TExprDef::TConst(Const::CInt(v)); };
    auto F = [](rt::Float v) { return TExprDef::TConst(Const::CFloat(v)); };
    auto B = [](bool v) { return TExprDef::TConst(Const::CBool(v)); };
    rt::UInt ux = static_cast<rt::UInt>(x.i), uy = static_cast<rt::UInt>(y.i);
    switch (op) {
    case Binop::OpAdd:
        if (ints) return I(static_cast<rt::Int>(ux + uy));
        if (floats) return F(x.f + y.f);
        return nullptr;
    case Binop::OpSub:
        if (ints) return I(static_cast<rt::Int>(ux - uy));
        if (floats) return F(x.f - y.f);
        return nullptr;
    case Binop::OpMult:
        if (ints) return I(rt::toInt(static_cast<double>(x.i) * static_cast<double>(y.i)));
        if (floats) return F(x.f * y.f);
        return nullptr;
    case Binop::OpDiv:
        if (ints) return I(rt::toInt(static_cast<double>(x.i) / static_cast<double>(y.i)));
        if (floats) return F(x.f / y.f);
        return nullptr;
    case Binop::OpMod:
        if (ints) return I(rt::toInt(std::fmod(static_cast<double>(x.i), static_cast<double>(y.i))));
        if (floats) return F(std::fmod(x.f, y.f));
        return nullptr;
    case Binop::OpAnd: return ints ? I(x.i & y.i) : nullptr;
    case Binop::OpOr: return ints ? I(x.i | y.i) : nullptr;
    case Binop::OpXor: return ints ? I(x.i ^ y.i) : nullptr;
    case Binop::OpShl: return ints ? I(static_cast<rt::Int>(ux << (uy & 31))) : nullptr;
    case Binop::OpShr: return ints ? I(x.i >> (uy & 31)) : nullptr;
    case Binop::OpUShr: return ints ? I(static_cast<rt::Int>(ux >> (uy & 31))) : nullptr;
    case Binop::OpEq:
    case Binop::OpNotEq:
    case Binop::OpGt:
    case Binop::OpGte:
    case Binop::OpLt:
    case Binop::OpLte: {
        std::optional<int> c = cmp(x, y);
        if (!c) return nullptr;
        int v = *c;
        switch (op) {
        case Binop::OpEq: return B(v == 0);
        case Binop::OpNotEq: return B(v != 0);
        case Binop::OpGt: return B(v > 0);
        case Binop::OpGte: return B(v >= 0);
        case Binop::OpLt: return B(v < 0);
        default: return B(v <= 0);
        }
    }
    default: return nullptr;
    }
}

}  // namespace

// -- use --

void Eval::setConstant(TVar* v, const Const& c) { constants->set(v->id, TExprDef::TConst(c)); }

ShaderData* Eval::eval(ShaderData* s) {
    auto* kept = new rt::Array<TFunction*>();
    for (TFunction* f : *s->funs) {
        auto* c = new TFunction();
        c->kind = f->kind;
        c->ret = f->ret;
        c->expr = f->expr;
        c->ref = mapVar(f->ref);
        c->args = new rt::Array<TVar*>();
        for (TVar* a : *f->args) c->args->push(mapVar(a));
        if (!(inlineCalls && f->kind == FunctionKind::Helper)) kept->push(c);
        funMap->set(c->ref, f);
    }
    for (TFunction* c : *kept) {
        curFun = c;
        c->expr = evalExpr(c->expr, false);
    }
    auto* out = new ShaderData();
    out->name = s->name;
    for (TVar* v : *s->vars) out->vars->push(mapVar(v));
    out->funs = kept;
    return out;
}

// -- variables --

TVar* Eval::mapVar(TVar* v) {
    for (;;) {
        TVar* m = varMap->get(v);
        if (!m) break;
        if (m == v) return v;
        v = m;
    }
    if (v->parent) {
        mapVar(v->parent);
        // The structure's copy brought copies of all its members with it.
        if (varMap->exists(v)) return mapVar(v);
    }
    // Channel variables keep their id: the channel's texture slot is found by it.
    rt::Int id = v->type->is(Type::Kind::TChannel) ? v->id : Tools::allocVarId();
    auto* c = new TVar(id, v->name, v->type, v->kind);
    if (v->parent) c->parent = mapVar(v->parent);
    if (v->qualifiers) c->qualifiers = v->qualifiers->copy();
    varMap->set(v, c);
    varMap->set(c, c);
    Type* t = v->type;
    switch (t->kind) {
    case Type::Kind::TStruct: {
        auto* fields = new rt::Array<TVar*>();
        for (TVar* f : *t->fields) fields->push(mapVar(f));
        c->type = Type::TStruct(fields);
        break;
    }
    case Type::Kind::TArray:
    case Type::Kind::TBuffer:
        if (t->count.kind == SizeDecl::Kind::SVar) {
            TVar* n = t->count.v;
            SizeDecl size;
            if (constants->exists(n->id)) {
                TExprDef* d = constants->get(n->id);
                if (!d->isConst(CK::CInt))
                    Error::t(rt::String(u"Integer value expected for array size constant ") + n->name, nullptr);
                size = SizeDecl::SConst(d->c.i);
            } else {
                size = SizeDecl::SVar(mapVar(n));
            }
            c->type = t->is(Type::Kind::TArray) ? Type::TArray(t->elem, size) : Type::TBuffer(t->elem, size);
        }
        break;
    default: break;
    }
    return c;
}

// -- expressions --

TExpr* Eval::evalExpr(TExpr* e, bool asValue) {
    TExprDef* d = e->e;
    switch (d->kind) {
    case K::TConst:
    case K::TGlobal:
    case K::TDiscard:
    case K::TContinue:
    case K::TBreak: return mk(d, e);
    case K::TVar: {
        if (TExprDef* c = constants->get(d->v->id)) return mk(c, e);
        return mk(TExprDef::TVar(mapVar(d->v)), e);
    }
    case K::TParenthesis: {
        TExpr* x = evalExpr(d->e1, asValue);
        if (x->e->is(K::TConst)) return mk(x->e, e);
        return mk(TExprDef::TParenthesis(x), e);
    }
    case K::TBlock: return evalBlock(e, asValue);
    case K::TBinop: return evalBinop(e, asValue);
    case K::TUnop: {
        TExpr* x = evalExpr(d->e1);
        TExprDef* xd = x->e;
        if (d->uop == Unop::OpNot && xd->isConst(CK::CBool)) return mk(TExprDef::TConst(Const::CBool(!xd->c.b)), e);
        if (d->uop == Unop::OpNeg && xd->isConst(CK::CInt))
            return mk(TExprDef::TConst(Const::CInt(static_cast<rt::Int>(0u - static_cast<rt::UInt>(xd->c.i)))), e);
        if (d->uop == Unop::OpNeg && xd->isConst(CK::CFloat)) return mk(TExprDef::TConst(Const::CFloat(-xd->c.f)), e);
        return mk(TExprDef::TUnop(d->uop, x), e);
    }
    case K::TVarDecl: {
        TVar* v = mapVar(d->v);
        return mk(TExprDef::TVarDecl(v, d->e1 ? evalExpr(d->e1) : nullptr), e);
    }
    case K::TCall: return evalCallExpr(e);
    case K::TSwiz: return mk(TExprDef::TSwiz(evalExpr(d->e1), d->comps->copy()), e);
    case K::TIf: return evalIf(e, asValue);
    case K::TReturn: return mk(TExprDef::TReturn(d->e1 ? evalExpr(d->e1) : nullptr), e);
    case K::TFor: return evalFor(e);
    case K::TArray: {
        TExpr* a = evalExpr(d->e1);
        TExpr* i = evalExpr(d->e2);
        if (a->e->is(K::TArrayDecl) && i->e->isConst(CK::CInt)) {
            rt::Int k = i->e->c.i;
            if (k >= 0 && k < a->e->list->length()) return mk((*a->e->list)[k]->e, e);
        }
        return mk(TExprDef::TArray(a, i), e);
    }
    case K::TArrayDecl: {
        auto* list = new rt::Array<TExpr*>();
        for (rt::Int i = 0; i < d->list->length(); i++) list->push(evalExpr((*d->list)[i]));
        return mk(TExprDef::TArrayDecl(list), e);
    }
    case K::TSwitch: return evalSwitch(e, asValue);
    case K::TWhile: {
        TExpr* c = evalExpr(d->e1);
        return mk(TExprDef::TWhile(c, evalExpr(d->e2, false), d->normalWhile), e);
    }
    case K::TMeta: {
        bool old = unrollLoops;
        if (d->name == rt::String(u"unroll")) unrollLoops = true;
        TExpr* x = evalExpr(d->e1, asValue);
        unrollLoops = old;
        return mk(TExprDef::TMeta(d->name, d->consts, x), e);
    }
    }
    return e;
}

TExpr* Eval::evalBlock(TExpr* e, bool asValue) {
    rt::Array<TExpr*>* list = e->e->list;
    auto* out = new rt::Array<TExpr*>();
    rt::Int n = list->length();
    for (rt::Int i = 0; i < n; i++) {
        bool value = asValue && i == n - 1;
        TExpr* r = evalExpr((*list)[i], value);
        // A bare variable or constant as a statement does nothing.
        if ((r->e->is(K::TVar) || r->e->is(K::TConst)) && !value) continue;
        out->push(r);
    }
    // The init function keeps its blocks: the linker takes each of its statements apart.
    if (out->length() == 1 && !(curFun && curFun->kind == FunctionKind::Init)) return mk((*out)[0]->e, e);
    return mk(TExprDef::TBlock(out), e);
}

TExpr* Eval::evalBinop(TExpr* e, bool asValue) {
    TExprDef* d = e->e;
    TExpr* a = evalExpr(d->e1);
    TExpr* b = evalExpr(d->e2);
    if (d->op == Binop::OpArrow || d->op == Binop::OpIn) assertFail();
    if (d->op != Binop::OpAssign && d->op != Binop::OpAssignOp && d->op != Binop::OpInterval)
        if (TExprDef* f = fold(d->op, a->e, b->e)) return mk(f, e);
    TExprDef* n = TExprDef::TBinop(d->op, a, b);
    n->assignOp = d->assignOp;
    return mk(n, e);
}

TExpr* Eval::evalIf(TExpr* e, bool asValue) {
    TExprDef* d = e->e;
    TExpr* c = evalExpr(d->e1);
    if (c->e->isConst(CK::CBool)) {
        if (c->e->c.b) return mk(evalExpr(d->e2, asValue)->e, e);
        if (d->e3) return mk(evalExpr(d->e3, asValue)->e, e);
        return mk(TExprDef::TConst(Const::CNull()), e);
    }
    if (asValue && d->e3 && eliminateConditionals) {
        auto* args = new rt::Array<TExpr*>();
        args->push(evalExpr(d->e3, true));
        args->push(evalExpr(d->e2, true));
        auto* toFloat = new TExpr(TExprDef::TGlobal(TGlobal::ToFloat), Type::TFun(new rt::Array<FunType*>()), c->p);
        args->push(new TExpr(TExprDef::TCall(toFloat, rt::Array<TExpr*>::of({c})), Type::TFloat(), e->p));
        auto* mix = new TExpr(TExprDef::TGlobal(TGlobal::Mix), e->t, e->p);
        return mk(TExprDef::TCall(mix, args), e);
    }
    TExpr* then = evalExpr(d->e2, asValue);
    TExpr* otherwise = d->e3 ? evalExpr(d->e3, asValue) : nullptr;
    // A branch that folded away is no branch.
    if (otherwise && otherwise->e->isConst(CK::CNull)) otherwise = nullptr;
    return mk(TExprDef::TIf(c, then, otherwise), e);
}

TExpr* Eval::evalFor(TExpr* e) {
    TExprDef* d = e->e;
    TVar* v = mapVar(d->v);
    TExpr* range = evalExpr(d->e1);
    TExprDef* r = range->e;
    TExpr* result;
    if (unrollLoops && r->is(K::TBinop) && r->op == Binop::OpInterval && r->e1->e->isConst(CK::CInt) &&
        r->e2->e->isConst(CK::CInt)) {
        auto* out = new rt::Array<TExpr*>();
        for (rt::Int k = r->e1->e->c.i; k < r->e2->e->c.i; k++) {
            constants->set(d->v->id, TExprDef::TConst(Const::CInt(k)));
            out->push(evalExpr(d->e2, false));
        }
        constants->remove(d->v->id);
        result = mk(TExprDef::TBlock(out), e);
    } else {
        result = mk(TExprDef::TFor(v, range, evalExpr(d->e2, false)), e);
    }
    // A later loop over the same variable gets a copy of its own.
    varMap->remove(d->v);
    return result;
}

TExpr* Eval::evalSwitch(TExpr* e, bool asValue) {
    TExprDef* d = e->e;
    TExpr* x = evalExpr(d->e1);
    auto* cases = new rt::Array<SwitchCase*>();
    for (SwitchCase* c : *d->cases) {
        auto* values = new rt::Array<TExpr*>();
        for (rt::Int i = 0; i < c->values->length(); i++) values->push(evalExpr((*c->values)[i]));
        cases->push(new SwitchCase(values, evalExpr(c->expr, asValue)));
    }
    TExpr* def = d->e2 ? evalExpr(d->e2, asValue) : nullptr;
    if (!x->e->is(K::TConst)) return mk(TExprDef::TSwitch(x, cases, def), e);
    if (x->e->c.kind != CK::CInt) throw rt::Error(rt::String(u"Unsupported switch constant ") + x->e->c.toString());
    rt::Int i = x->e->c.i;
    bool undecidable = false;
    for (SwitchCase* c : *cases) {
        for (TExpr* v : *c->values) {
            TExprDef* vd = v->e;
            if (!vd->is(K::TConst)) {
                undecidable = true;
                continue;
            }
            if ((vd->c.kind == CK::CInt && vd->c.i == i) ||
                (vd->c.kind == CK::CFloat && vd->c.f == static_cast<rt::Float>(i)))
                return c->expr;
        }
    }
    if (undecidable) return mk(TExprDef::TSwitch(x, cases, def), e);
    if (def) return mk(def->e, e);
    return mk(TExprDef::TBlock(new rt::Array<TExpr*>()), e);
}

// -- calls --

TExpr* Eval::evalCallExpr(TExpr* e) {
    TExprDef* d = e->e;
    TExpr* f = evalExpr(d->e1);
    auto* args = new rt::Array<TExpr*>();
    for (rt::Int i = 0; i < d->list->length(); i++) args->push(evalExpr((*d->list)[i]));
    if (f->e->is(K::TGlobal)) {
        if (TExprDef* r = evalCall(f->e->g, args, d->list, e->p)) return mk(r, e);
        return mk(TExprDef::TCall(f, args), e);
    }
    if (f->e->is(K::TVar)) {
        if (!inlineCalls) return mk(TExprDef::TCall(f, args), e);
        if (TFunction* src = funMap->get(f->e->v)) return inlineCall(e, src, args);
    }
    Error::t(rt::String(u"Cannot eval non-static call expresssion '") + Printer::toString(f) + u"'", f->p);
}

namespace {

// What an inlined call changed for one parameter, to put back afterwards.
struct Undo {
    TVar* p = nullptr;
    bool constant = false;    // a substituted constant (else a copied local)
    bool had = false;
    TExprDef* oldDef = nullptr;
    TVar* oldVar = nullptr;
};

}  // namespace

TExpr* Eval::inlineCall(TExpr* e, TFunction* src, rt::Array<TExpr*>* args) {
    auto* out = new rt::Array<TExpr*>();
    auto* undo = new rt::Array<Undo>();
    for (rt::Int i = 0; i < src->args->length(); i++) {
        TVar* p = (*src->args)[i];
        TExpr* x = (*args)[i];
        TExprDef* xd = x->e;
        bool substitute = xd->is(K::TConst) || (xd->is(K::TVar) && (xd->v->kind == VarKind::Global ||
                                                                    xd->v->kind == VarKind::Input ||
                                                                    xd->v->kind == VarKind::Param));
        if (substitute) {
            undo->push(Undo{p, true, constants->exists(p->id), constants->get(p->id), nullptr});
            constants->set(p->id, xd);
        } else {
            undo->push(Undo{p, false, varMap->exists(p), nullptr, varMap->get(p)});
            varMap->remove(p);
            TVar* m = mapVar(p);
            out->push(new TExpr(TExprDef::TVarDecl(m, x), Type::TVoid(), x->p));
        }
    }
    TExpr* body = evalExpr(src->expr, false);
    body = handleReturn(body, true);
    for (const Undo& u : *undo) {
        if (u.constant) {
            if (u.had) constants->set(u.p->id, u.oldDef);
            else constants->remove(u.p->id);
        } else {
            if (u.had) varMap->set(u.p, u.oldVar);
            else varMap->remove(u.p);
        }
    }
    if (body->e->is(K::TBlock)) {
        for (TExpr* x : *body->e->list) out->push(x);
    } else {
        out->push(body);
    }
    return mk(TExprDef::TBlock(out), e);
}

TExpr* Eval::handleReturn(TExpr* e, bool tail) {
    TExprDef* d = e->e;
    switch (d->kind) {
    case K::TParenthesis: {
        TExpr* x = handleReturn(d->e1, tail);
        return new TExpr(TExprDef::TParenthesis(x), x->t, e->p);
    }
    case K::TBlock: {
        rt::Array<TExpr*>* list = d->list;
        auto* out = new rt::Array<TExpr*>();
        rt::Int n = list->length();
        for (rt::Int i = 0; i < n; i++) {
            TExpr* el = (*list)[i];
            TExprDef* ed = el->e;
            if (i == n - 1) {
                out->push(handleReturn(el, tail));
            } else if (tail && ed->is(K::TIf) && !ed->e3 && hasReturn(ed->e2)) {
                // if (c) return a; rest...  becomes  if (c) a else { rest }
                auto* rest = list->slice(i + 1);
                auto* elseBlock = new TExpr(TExprDef::TBlock(rest), el->t, el->p);
                auto* full = new TExpr(TExprDef::TIf(ed->e1, ed->e2, elseBlock), el->t, el->p);
                out->push(handleReturn(full, true));
                break;
            } else if (ed->is(K::TReturn)) {
                out->push(ed->e1 ? handleReturn(ed->e1, tail)
                                 : new TExpr(TExprDef::TBlock(new rt::Array<TExpr*>()), Type::TVoid(), el->p));
                break;
            } else {
                out->push(handleReturn(el, false));
            }
        }
        Type* t = (tail && out->length() > 0) ? out->last()->t : e->t;
        return new TExpr(TExprDef::TBlock(out), t, e->p);
    }
    case K::TIf:
        if (tail && d->e3) {
            TExpr* c = handleReturn(d->e1);
            TExpr* then = handleReturn(d->e2, true);
            TExpr* otherwise = handleReturn(d->e3, true);
            return new TExpr(TExprDef::TIf(c, then, otherwise), then->t, e->p);
        }
        break;
    case K::TReturn:
        if (!tail) Error::t(u"Cannot inline not final return", e->p);
        if (d->e1) return handleReturn(d->e1, true);
        return new TExpr(TExprDef::TBlock(new rt::Array<TExpr*>()), Type::TVoid(), e->p);
    default: break;
    }
    return Tools::map(e, [this](TExpr* x) { return handleReturnDef(x); });
}

bool Eval::hasReturn(TExpr* e) {
    markReturn = false;
    hasReturnLoop(e);
    return markReturn;
}

void Eval::hasReturnLoop(TExpr* e) {
    if (e->e->is(K::TReturn)) {
        markReturn = true;
        return;
    }
    Tools::iter(e, [this](TExpr* x) {
        if (!markReturn) hasReturnLoop(x);
    });
}

TExprDef* Eval::evalCall(TGlobal g, rt::Array<TExpr*>* args, rt::Array<TExpr*>* sourceArgs, Position* pos) {
    switch (g) {
    case TGlobal::ToFloat:
        if (args->length() == 1 && (*args)[0]->e->isConst(CK::CInt))
            return TExprDef::TConst(Const::CFloat(static_cast<rt::Float>((*args)[0]->e->c.i)));
        return nullptr;
    case TGlobal::Trace: {
        rt::String file = pos ? pos->file : rt::String(u"?");
        for (TExpr* a : *args) traceOutput(file + u":0: " + Printer::toString(a));
        return TExprDef::TBlock(new rt::Array<TExpr*>());
    }
    case TGlobal::ChannelRead:
    case TGlobal::ChannelReadLod: {
        TExpr* sel = (*args)[0];
        if (!sel->e->isConst(CK::CInt))
            Error::t(rt::String(u"Cannot eval complex channel ") + Printer::toString(sel, true) + u" " +
                         constantsToString(),
                     pos);
        TExpr* src = (*sourceArgs)[0];
        if (!src->e->is(K::TVar)) assertFail();
        TVar* cv = mapVar(src->e->v);
        if (!cv->type->is(Type::Kind::TChannel)) assertFail();
        rt::Int n = cv->type->size;
        rt::Int bits = sel->e->c.i;
        rt::Int index = bits & 7;
        if (index > static_cast<rt::Int>(Channel::PackedNormal)) assertFail();
        auto channel = static_cast<Channel>(index);
        rt::Int slot = bits >> 3;
        auto* readArgs = new rt::Array<TExpr*>();
        readArgs->push(new TExpr(TExprDef::TVar(cv), src->t, src->p));
        for (rt::Int i = 1; i < args->length(); i++) readArgs->push((*args)[i]);
        readArgs->push(new TExpr(TExprDef::TConst(Const::CInt(slot)), Type::TInt(), pos));
        auto call = [&](TGlobal fn, rt::Array<TExpr*>* a) {
            return TExprDef::TCall(new TExpr(TExprDef::TGlobal(fn), Type::TVoid(), pos), a);
        };
        auto* read = new TExpr(call(g, readArgs), Type::TVoid(), pos);
        switch (channel) {
        case Channel::Unknown: {
            // Nothing is bound: the read is a constant zero and the texture is not touched.
            if (n == 1) return TExprDef::TConst(Const::CFloat(0));
            TGlobal vec = n == 2 ? TGlobal::Vec2 : n == 3 ? TGlobal::Vec3 : TGlobal::Vec4;
            return call(vec, rt::Array<TExpr*>::of({new TExpr(TExprDef::TConst(Const::CFloat(0)), Type::TFloat(), pos)}));
        }
        case Channel::PackedFloat: return call(TGlobal::Unpack, rt::Array<TExpr*>::of({read}));
        case Channel::PackedNormal: return call(TGlobal::UnpackNormal, rt::Array<TExpr*>::of({read}));
        default: {
            rt::Int first = index - 1;   // R reads from x
            if (n < 1 || n > 3 || first + n > 4)
                throw rt::Error(rt::String(u"Invalid channel value ") + channelName(channel) + u" for " +
                                rt::String::ofInt(n) + u" channels");
            auto* comps = new rt::Array<Component>();
            for (rt::Int k = 0; k < n; k++) comps->push(static_cast<Component>(first + k));
            return TExprDef::TSwiz(read, comps);
        }
        }
    }
    default: return nullptr;
    }
}

rt::String Eval::constantsToString() {
    auto* parts = new rt::Array<rt::String>();
    for (const auto& entry : *constants)
        parts->push(rt::String::ofInt(entry.key) + u" => " +
                    Printer::toString(new TExpr(entry.value, Type::TVoid(), nullptr), true));
    return rt::String(u"[") + rt::join(parts, u",") + u"]";
}

}  // namespace gsl
