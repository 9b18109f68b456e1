#include "gsl/Tools.h"

namespace gsl {

using K = TExprDef::Kind;

rt::Int Tools::UID = 0;

namespace {
rt::Array<Component>* swiz = nullptr;
}

rt::Array<Component>* Tools::SWIZ() {
    if (!swiz) swiz = rt::Array<Component>::of({Component::X, Component::Y, Component::Z, Component::W});
    return swiz;
}

rt::Int Tools::allocVarId() { return ++UID; }

rt::String Tools::getName(TVar* v) {
    if (v->qualifiers)
        for (VarQualifier* q : *v->qualifiers)
            if (q->kind == VarQualifier::Kind::Name) return q->text;
    return v->name;
}

rt::Int Tools::getConstBits(TVar* v) {
    switch (v->type->kind) {
    case Type::Kind::TBool: return 1;
    case Type::Kind::TChannel: return MAX_CHANNELS_BITS + 3;
    case Type::Kind::TInt:
        if (!v->qualifiers) rt::throwNull(u"Integer constant without qualifiers");
        for (VarQualifier* q : *v->qualifiers) {
            if (q->kind != VarQualifier::Kind::Const) continue;
            if (!q->hasMax) return 8;
            rt::Int bits = 0;
            while (bits < 32 && static_cast<rt::UInt>(q->max) >= (1u << bits)) bits++;
            return bits;
        }
        return 0;
    default: return 0;
    }
}

bool Tools::isConst(TVar* v) {
    if (v->type->is(Type::Kind::TChannel)) return true;
    if (v->qualifiers)
        for (VarQualifier* q : *v->qualifiers)
            if (q->kind == VarQualifier::Kind::Const) return true;
    return false;
}

bool Tools::hasQualifier(TVar* v, VarQualifier* q) { return v->qualifiers && v->qualifiers->contains(q); }

bool Tools::isSampler(Type* t) {
    switch (t->kind) {
    case Type::Kind::TSampler2D:
    case Type::Kind::TSampler2DArray:
    case Type::Kind::TSamplerCube:
    case Type::Kind::TChannel: return true;
    default: return false;
    }
}

namespace {

rt::String sizeText(const SizeDecl& s) {
    return s.kind == SizeDecl::Kind::SConst ? rt::String::ofInt(s.n) : s.v->name;
}

}  // namespace

rt::String Tools::toString(Type* t) {
    switch (t->kind) {
    case Type::Kind::TVoid: return u"Void";
    case Type::Kind::TInt: return u"Int";
    case Type::Kind::TBool: return u"Bool";
    case Type::Kind::TFloat: return u"Float";
    case Type::Kind::TString: return u"String";
    case Type::Kind::TVec: {
        rt::String prefix = rt::String::fromUnits(t->vecType == VecType::VInt ? u"I" : t->vecType == VecType::VBool ? u"B" : u"");
        return prefix + u"Vec" + rt::String::ofInt(t->size);
    }
    case Type::Kind::TMat3: return u"Mat3";
    case Type::Kind::TMat4: return u"Mat4";
    case Type::Kind::TMat3x4: return u"Mat3x4";
    case Type::Kind::TBytes: return rt::String(u"Bytes") + rt::String::ofInt(t->size);
    case Type::Kind::TSampler2D: return u"Sampler2D";
    case Type::Kind::TSampler2DArray: return u"Sampler2DArray";
    case Type::Kind::TSamplerCube: return u"SamplerCube";
    case Type::Kind::TStruct: {
        auto* parts = new rt::Array<rt::String>();
        for (TVar* f : *t->fields) parts->push(f->name + u" : " + toString(f->type));
        return rt::String(u"{") + rt::join(parts, u",") + u"}";
    }
    case Type::Kind::TFun: return u"Fun";
    case Type::Kind::TArray: return toString(t->elem) + u"[" + sizeText(t->count) + u"]";
    case Type::Kind::TBuffer: return rt::String(u"buffer ") + toString(t->elem) + u"[" + sizeText(t->count) + u"]";
    case Type::Kind::TChannel: return u"Channel";
    }
    return u"Void";
}

rt::Int Tools::size(Type* t) {
    switch (t->kind) {
    case Type::Kind::TInt:
    case Type::Kind::TFloat: return 1;
    case Type::Kind::TVec:
    case Type::Kind::TBytes:
    case Type::Kind::TChannel: return t->size;
    case Type::Kind::TMat3: return 9;
    case Type::Kind::TMat4: return 16;
    case Type::Kind::TMat3x4: return 12;
    case Type::Kind::TStruct: {
        rt::Int n = 0;
        for (TVar* f : *t->fields) n += size(f->type);
        return n;
    }
    case Type::Kind::TArray:
    case Type::Kind::TBuffer: return t->count.kind == SizeDecl::Kind::SConst ? t->count.n * size(t->elem) : 0;
    default: return 0;
    }
}

bool Tools::sameType(Type* a, Type* b) {
    if (a == b) return true;
    if (!a || !b || a->kind != b->kind) return false;
    switch (a->kind) {
    case Type::Kind::TVec: return a->size == b->size && a->vecType == b->vecType;
    case Type::Kind::TBytes:
    case Type::Kind::TChannel: return a->size == b->size;
    case Type::Kind::TStruct: {
        if (a->fields->length() != b->fields->length()) return false;
        for (rt::Int i = 0; i < a->fields->length(); i++) {
            TVar* fa = (*a->fields)[i];
            TVar* fb = (*b->fields)[i];
            if (!(fa->name == fb->name) || !sameType(fa->type, fb->type)) return false;
        }
        return true;
    }
    case Type::Kind::TFun: return true;
    case Type::Kind::TArray:
    case Type::Kind::TBuffer:
        if (a->count.kind != b->count.kind) return false;
        if (a->count.kind == SizeDecl::Kind::SConst ? a->count.n != b->count.n : a->count.v != b->count.v)
            return false;
        return sameType(a->elem, b->elem);
    default: return true;
    }
}

bool Tools::hasSideEffect(TExpr* e) {
    TExprDef* d = e->e;
    switch (d->kind) {
    case K::TConst:
    case K::TVar:
    case K::TGlobal: return false;
    case K::TVarDecl:
    case K::TCall:
    case K::TDiscard:
    case K::TReturn:
    case K::TContinue:
    case K::TBreak: return true;
    case K::TBinop:
        if (d->op == Binop::OpAssign || d->op == Binop::OpAssignOp) return true;
        return hasSideEffect(d->e1) || hasSideEffect(d->e2);
    case K::TUnop:
    case K::TParenthesis:
    case K::TSwiz:
    case K::TMeta: return hasSideEffect(d->e1);
    case K::TBlock:
    case K::TArrayDecl:
        for (TExpr* x : *d->list)
            if (hasSideEffect(x)) return true;
        return false;
    case K::TIf: return hasSideEffect(d->e1) || hasSideEffect(d->e2) || (d->e3 && hasSideEffect(d->e3));
    case K::TFor: return hasSideEffect(d->e1) || hasSideEffect(d->e2);
    case K::TArray: return hasSideEffect(d->e1) || hasSideEffect(d->e2);
    case K::TWhile: return hasSideEffect(d->e1) || hasSideEffect(d->e2);
    case K::TSwitch:
        for (SwitchCase* c : *d->cases) {
            for (TExpr* v : *c->values)
                if (hasSideEffect(v)) return true;
            if (hasSideEffect(c->expr)) return true;
        }
        return hasSideEffect(d->e1) || (d->e2 && hasSideEffect(d->e2));
    }
    return false;
}

void Tools::iter(TExpr* e, const rt::Fn<void(TExpr*)>& f) {
    TExprDef* d = e->e;
    switch (d->kind) {
    case K::TConst:
    case K::TVar:
    case K::TGlobal:
    case K::TDiscard:
    case K::TContinue:
    case K::TBreak: return;
    case K::TParenthesis:
    case K::TSwiz:
    case K::TUnop:
    case K::TMeta: f(d->e1); return;
    case K::TBlock:
    case K::TArrayDecl:
        for (rt::Int i = 0; i < d->list->length(); i++) f((*d->list)[i]);
        return;
    case K::TBinop:
    case K::TArray:
    case K::TWhile:
    case K::TFor:
        f(d->e1);
        f(d->e2);
        return;
    case K::TVarDecl:
    case K::TReturn:
        if (d->e1) f(d->e1);
        return;
    case K::TCall:
        f(d->e1);
        for (rt::Int i = 0; i < d->list->length(); i++) f((*d->list)[i]);
        return;
    case K::TIf:
        f(d->e1);
        f(d->e2);
        if (d->e3) f(d->e3);
        return;
    case K::TSwitch:
        f(d->e1);
        for (SwitchCase* c : *d->cases) {
            for (rt::Int i = 0; i < c->values->length(); i++) f((*c->values)[i]);
            f(c->expr);
        }
        if (d->e2) f(d->e2);
        return;
    }
}

TExpr* Tools::map(TExpr* e, const rt::Fn<TExpr*(TExpr*)>& f) {
    TExprDef* d = e->e;
    TExprDef* n = nullptr;
    auto mapList = [&](rt::Array<TExpr*>* list) {
        auto* out = new rt::Array<TExpr*>();
        out->reserve(list->length());
        for (rt::Int i = 0; i < list->length(); i++) out->push(f((*list)[i]));
        return out;
    };
    switch (d->kind) {
    case K::TConst:
    case K::TVar:
    case K::TGlobal:
    case K::TDiscard:
    case K::TContinue:
    case K::TBreak: n = d; break;
    case K::TParenthesis: n = TExprDef::TParenthesis(f(d->e1)); break;
    case K::TSwiz: n = TExprDef::TSwiz(f(d->e1), d->comps); break;
    case K::TUnop: n = TExprDef::TUnop(d->uop, f(d->e1)); break;
    case K::TMeta: n = TExprDef::TMeta(d->name, d->consts, f(d->e1)); break;
    case K::TBlock: n = TExprDef::TBlock(mapList(d->list)); break;
    case K::TArrayDecl: n = TExprDef::TArrayDecl(mapList(d->list)); break;
    case K::TBinop: {
        TExpr* a = f(d->e1);
        TExpr* b = f(d->e2);
        n = TExprDef::TBinop(d->op, a, b);
        n->assignOp = d->assignOp;
        break;
    }
    case K::TVarDecl: n = TExprDef::TVarDecl(d->v, d->e1 ? f(d->e1) : nullptr); break;
    case K::TReturn: n = TExprDef::TReturn(d->e1 ? f(d->e1) : nullptr); break;
    case K::TCall: {
        TExpr* callee = f(d->e1);
        n = TExprDef::TCall(callee, mapList(d->list));
        break;
    }
    case K::TIf: {
        TExpr* c = f(d->e1);
        TExpr* a = f(d->e2);
        n = TExprDef::TIf(c, a, d->e3 ? f(d->e3) : nullptr);
        break;
    }
    case K::TFor: {
        TExpr* r = f(d->e1);
        n = TExprDef::TFor(d->v, r, f(d->e2));
        break;
    }
    case K::TArray: {
        TExpr* a = f(d->e1);
        n = TExprDef::TArray(a, f(d->e2));
        break;
    }
    case K::TWhile: {
        TExpr* c = f(d->e1);
        n = TExprDef::TWhile(c, f(d->e2), d->normalWhile);
        break;
    }
    case K::TSwitch: {
        TExpr* s = f(d->e1);
        auto* cases = new rt::Array<SwitchCase*>();
        for (SwitchCase* c : *d->cases) {
            auto* values = mapList(c->values);
            cases->push(new SwitchCase(values, f(c->expr)));
        }
        n = TExprDef::TSwitch(s, cases, d->e2 ? f(d->e2) : nullptr);
        break;
    }
    }
    return new TExpr(n, e->t, e->p);
}

}  // namespace gsl
