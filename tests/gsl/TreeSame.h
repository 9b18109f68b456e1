#pragma once
// Structural equality of two programs for tests: the same variables (matched by position, not
// by id), types, qualifiers, constants (by kind and value) and expression kinds everywhere.
// Positions are ignored. Gives the first difference as text, empty when the trees are equal.
#include <cmath>

#include "gsl/Ast.h"
#include "gsl/Printer.h"
#include "gsl/Tools.h"
#include "rt/Map.h"

namespace gsltest {

class TreeSame {
public:
    static rt::String diff(gsl::ShaderData* a, gsl::ShaderData* b) {
        TreeSame t;
        t.shader(a, b);
        return t.why;
    }
    static rt::String diffExpr(gsl::TExpr* a, gsl::TExpr* b) {
        TreeSame t;
        t.expr(a, b, u"expr");
        return t.why;
    }

private:
    bool fail(const rt::String& where, const rt::String& what) {
        if (why.isNull()) why = where + u": " + what;
        return false;
    }

    bool shader(gsl::ShaderData* a, gsl::ShaderData* b) {
        if (!(a->name == b->name)) return fail(u"name", a->name + u" vs " + b->name);
        if (a->vars->length() != b->vars->length()) return fail(u"vars", u"count");
        for (rt::Int i = 0; i < a->vars->length(); i++)
            if (!var((*a->vars)[i], (*b->vars)[i], u"var")) return false;
        if (a->funs->length() != b->funs->length()) return fail(u"funs", u"count");
        for (rt::Int i = 0; i < a->funs->length(); i++) {
            gsl::TFunction* f = (*a->funs)[i];
            gsl::TFunction* g = (*b->funs)[i];
            rt::String w = rt::String(u"function ") + f->ref->name;
            if (f->kind != g->kind) return fail(w, u"kind");
            if (!var(f->ref, g->ref, w)) return false;
            if (f->args->length() != g->args->length()) return fail(w, u"args");
            for (rt::Int k = 0; k < f->args->length(); k++)
                if (!var((*f->args)[k], (*g->args)[k], w)) return false;
            if (!type(f->ret, g->ret, w)) return false;
            if (!expr(f->expr, g->expr, w)) return false;
        }
        return true;
    }

    // Declares that a and b stand for the same variable, comparing them on first sight.
    bool var(gsl::TVar* a, gsl::TVar* b, const rt::String& where) {
        if (gsl::TVar* seen = map->get(a)) return seen == b ? true : fail(where, a->name + u" is a different variable");
        map->set(a, b);
        rt::String w = where + u" " + a->name;
        if (!(a->name == b->name)) return fail(w, rt::String(u"name ") + b->name);
        if (a->kind != b->kind) return fail(w, u"kind");
        if ((a->parent == nullptr) != (b->parent == nullptr)) return fail(w, u"parent");
        if (a->parent && !var(a->parent, b->parent, w)) return false;
        rt::Int qa = a->qualifiers ? a->qualifiers->length() : 0;
        rt::Int qb = b->qualifiers ? b->qualifiers->length() : 0;
        if (qa != qb) return fail(w, u"qualifier count");
        for (rt::Int i = 0; i < qa; i++)
            if (!(gsl::Printer::qualifierText((*a->qualifiers)[i]) == gsl::Printer::qualifierText((*b->qualifiers)[i])))
                return fail(w, u"qualifier");
        return type(a->type, b->type, w);
    }

    bool type(gsl::Type* a, gsl::Type* b, const rt::String& where) {
        if (a->kind != b->kind) return fail(where, gsl::Tools::toString(a) + u" vs " + gsl::Tools::toString(b));
        switch (a->kind) {
        case gsl::Type::Kind::TStruct:
            if (a->fields->length() != b->fields->length()) return fail(where, u"member count");
            for (rt::Int i = 0; i < a->fields->length(); i++)
                if (!var((*a->fields)[i], (*b->fields)[i], where)) return false;
            return true;
        case gsl::Type::Kind::TArray:
        case gsl::Type::Kind::TBuffer:
            if (a->count.kind != b->count.kind) return fail(where, u"size kind");
            if (a->count.kind == gsl::SizeDecl::Kind::SConst ? a->count.n != b->count.n
                                                              : !var(a->count.v, b->count.v, where))
                return fail(where, u"size");
            return type(a->elem, b->elem, where);
        case gsl::Type::Kind::TFun:
            if (a->variants->length() != b->variants->length()) return fail(where, u"signatures");
            for (rt::Int i = 0; i < a->variants->length(); i++) {
                gsl::FunType* x = (*a->variants)[i];
                gsl::FunType* y = (*b->variants)[i];
                if (x->args->length() != y->args->length()) return fail(where, u"signature args");
                for (rt::Int k = 0; k < x->args->length(); k++)
                    if (!type((*x->args)[k].type, (*y->args)[k].type, where)) return false;
                if (!type(x->ret, y->ret, where)) return false;
            }
            return true;
        default:
            return gsl::Tools::sameType(a, b) ? true
                                              : fail(where, gsl::Tools::toString(a) + u" vs " + gsl::Tools::toString(b));
        }
    }

    bool constant(const gsl::Const& a, const gsl::Const& b, const rt::String& where) {
        if (a.kind != b.kind) return fail(where, a.toString() + u" vs " + b.toString());
        bool same = a.b == b.b && a.i == b.i && (a.f == b.f || (std::isnan(a.f) && std::isnan(b.f))) && a.s == b.s;
        return same ? true : fail(where, a.toString() + u" vs " + b.toString());
    }

    bool opt(gsl::TExpr* a, gsl::TExpr* b, const rt::String& where) {
        if ((a == nullptr) != (b == nullptr)) return fail(where, u"presence");
        return !a || expr(a, b, where);
    }

    bool list(rt::Array<gsl::TExpr*>* a, rt::Array<gsl::TExpr*>* b, const rt::String& where) {
        if (a->length() != b->length()) return fail(where, u"element count");
        for (rt::Int i = 0; i < a->length(); i++)
            if (!expr((*a)[i], (*b)[i], where)) return false;
        return true;
    }

    bool expr(gsl::TExpr* a, gsl::TExpr* b, const rt::String& where) {
        using K = gsl::TExprDef::Kind;
        gsl::TExprDef* x = a->e;
        gsl::TExprDef* y = b->e;
        rt::String w = where + u" > " + gsl::Printer::toString(a);
        if (x->kind != y->kind) return fail(w, gsl::Printer::toString(b));
        if (!type(a->t, b->t, w + u" (type)")) return false;
        switch (x->kind) {
        case K::TConst: return constant(x->c, y->c, w);
        case K::TVar: return var(x->v, y->v, w);
        case K::TGlobal: return x->g == y->g ? true : fail(w, u"built-in");
        case K::TBinop:
            if (x->op != y->op || (x->op == gsl::Binop::OpAssignOp && x->assignOp != y->assignOp)) return fail(w, u"operator");
            return expr(x->e1, y->e1, w) && expr(x->e2, y->e2, w);
        case K::TUnop: return x->uop == y->uop ? expr(x->e1, y->e1, w) : fail(w, u"operator");
        case K::TVarDecl: return var(x->v, y->v, w) && opt(x->e1, y->e1, w);
        case K::TSwiz:
            if (x->comps->length() != y->comps->length()) return fail(w, u"swizzle");
            for (rt::Int i = 0; i < x->comps->length(); i++)
                if ((*x->comps)[i] != (*y->comps)[i]) return fail(w, u"swizzle");
            return expr(x->e1, y->e1, w);
        case K::TFor: return var(x->v, y->v, w) && expr(x->e1, y->e1, w) && expr(x->e2, y->e2, w);
        case K::TWhile:
            if (x->normalWhile != y->normalWhile) return fail(w, u"loop form");
            return expr(x->e1, y->e1, w) && expr(x->e2, y->e2, w);
        case K::TMeta:
            if (!(x->name == y->name) || x->consts->length() != y->consts->length()) return fail(w, u"annotation");
            for (rt::Int i = 0; i < x->consts->length(); i++)
                if (!constant((*x->consts)[i], (*y->consts)[i], w)) return false;
            return expr(x->e1, y->e1, w);
        case K::TSwitch:
            if (!expr(x->e1, y->e1, w) || !opt(x->e2, y->e2, w)) return false;
            if (x->cases->length() != y->cases->length()) return fail(w, u"case count");
            for (rt::Int i = 0; i < x->cases->length(); i++)
                if (!list((*x->cases)[i]->values, (*y->cases)[i]->values, w) ||
                    !expr((*x->cases)[i]->expr, (*y->cases)[i]->expr, w))
                    return false;
            return true;
        case K::TBlock:
        case K::TArrayDecl: return list(x->list, y->list, w);
        case K::TCall: return expr(x->e1, y->e1, w) && list(x->list, y->list, w);
        default: return opt(x->e1, y->e1, w) && opt(x->e2, y->e2, w) && opt(x->e3, y->e3, w);
        }
    }

    rt::Map<gsl::TVar*, gsl::TVar*>* map = new rt::Map<gsl::TVar*, gsl::TVar*>();
    rt::String why;
};

}  // namespace gsltest
