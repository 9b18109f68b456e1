#include "gsl/Splitter.h"

#include "gsl/Error.h"
#include "gsl/Tools.h"
#include "rt/Error.h"

namespace gsl {

using K = TExprDef::Kind;

namespace {

[[noreturn]] void assertFail() { throw rt::Error(u"assert"); }

// The variable an assignment writes when its target is the variable or a swizzle of it.
TVar* assignedVar(TExpr* target) {
    TExprDef* d = target->e;
    if (d->is(K::TVar)) return d->v;
    if (d->is(K::TSwiz) && d->e1->e->is(K::TVar)) return d->e1->e->v;
    return nullptr;
}

rt::Array<VarProps*>* listed(rt::Map<rt::Int, VarProps*>* table) {
    auto* out = new rt::Array<VarProps*>();
    for (const auto& en : *table)
        if (!en.value->local) out->push(en.value);
    out->sort([](VarProps* a, VarProps* b) { return a->v->id < b->v->id ? -1 : a->v->id > b->v->id ? 1 : 0; });
    return out;
}

ShaderData* program(const char16_t* name, rt::Map<rt::Int, VarProps*>* table, TFunction* f) {
    auto* s = new ShaderData();
    s->name = rt::String::fromUnits(name);
    for (VarProps* p : *listed(table)) s->vars->push(p->v);
    s->funs->push(f);
    return s;
}

}  // namespace

SplitResult Splitter::split(ShaderData* s) {
    vertexVars = new rt::Map<rt::Int, VarProps*>();
    fragmentVars = new rt::Map<rt::Int, VarProps*>();
    varNames = new rt::Map<rt::String, TVar*>();
    varMap = new rt::Map<TVar*, TVar*>();
    vertexFun = nullptr;
    TFunction* fragmentFun = nullptr;
    for (TFunction* f : *s->funs) {
        switch (f->kind) {
        case FunctionKind::Vertex:
            vertexFun = f;
            vars = vertexVars;
            break;
        case FunctionKind::Fragment:
            fragmentFun = f;
            vars = fragmentVars;
            break;
        default: assertFail();
        }
        checkExpr(f->expr);
    }
    if (!vertexFun || !fragmentFun) assertFail();
    Position* vpos = vertexFun->expr->p;
    Position* fpos = fragmentFun->expr->p;

    // Vertex values: a temporary both stages use is handed on; what the vertex code reads back
    // or writes more than once is computed in a local and handed on once, at the end.
    vars = vertexVars;
    for (VarProps* p : *vertexVars->values()) {
        TVar* v = p->v;
        if (v->kind == VarKind::Var || v->kind == VarKind::Local)
            v->kind = fragmentVars->exists(v->id) ? VarKind::Var : VarKind::Local;
        if ((v->kind == VarKind::Output || v->kind == VarKind::Var) && (p->read > 0 || p->write > 1)) {
            auto* nv = new TVar(Tools::allocVarId(), v->name, v->type, v->kind);
            get(nv);
            v->kind = VarKind::Local;
            checkExpr(appendCopy(nv, v));
            if (nv->kind == VarKind::Var) {
                varMap->set(v, nv);
                VarProps* fp = fragmentVars->get(v->id);
                fragmentVars->remove(v->id);
                auto* np = new VarProps(nv);
                np->read = fp->read;
                np->write = fp->write;
                fragmentVars->set(nv->id, np);
            }
        }
    }

    // Fragment values: a varying it changes gets a local copy; an attribute comes through a
    // new varying the vertex stage writes.
    auto* decls = new rt::Array<TExpr*>();
    auto* passed = new rt::Array<TVar*>();
    for (VarProps* p : *fragmentVars->values()) {
        TVar* v = p->v;
        if (v->kind == VarKind::Var && !vertexVars->exists(v->id) && p->write > 0 && !p->requireInit) {
            // Written by the fragment before any read and never touched by the vertex stage: a
            // temporary of the fragment (the pixel colour a 2D program builds in output.color),
            // not a varying.
            v->kind = VarKind::Local;
        } else if (v->kind == VarKind::Var && p->write > 0) {
            auto* nv = new TVar(Tools::allocVarId(), v->name, v->type, VarKind::Local);
            uniqueName(nv);
            varMap->set(v, nv);
            decls->push(new TExpr(TExprDef::TVarDecl(nv, new TExpr(TExprDef::TVar(v), v->type, fpos)), Type::TVoid(), fpos));
        } else if (v->kind == VarKind::Input) {
            auto* nv = new TVar(Tools::allocVarId(), v->name, v->type, VarKind::Var);
            uniqueName(nv);
            vars = vertexVars;
            get(v)->read++;
            auto* np = new VarProps(nv);
            np->write = 1;
            vertexVars->set(nv->id, np);
            appendCopy(nv, v);
            varMap->set(v, nv);
            p->local = true;
            passed->push(nv);
        }
    }
    for (TVar* nv : *passed) {
        auto* np = new VarProps(nv);
        np->read = 1;
        fragmentVars->set(nv->id, np);
    }

    for (const auto& en : *vertexVars) checkVar(en.value, true, vpos);
    for (const auto& en : *fragmentVars) checkVar(en.value, false, fpos);

    for (TVar* k : *varMap->keys()) {
        TVar* a = varMap->get(k);
        if (TVar* b = varMap->get(a)) varMap->set(k, b);
    }

    auto* f = new TFunction();
    f->kind = fragmentFun->kind;
    f->ref = fragmentFun->ref;
    f->args = fragmentFun->args;
    f->ret = fragmentFun->ret;
    f->expr = mapVars(fragmentFun->expr);
    if (f->expr->e->is(K::TBlock)) {
        for (TExpr* d : *decls) f->expr->e->list->unshift(d);
    } else {
        auto* list = decls->copy();
        list->push(f->expr);
        f->expr = new TExpr(TExprDef::TBlock(list), Type::TVoid(), f->expr->p);
    }

    SplitResult r;
    r.vertex = program(u"vertex", vertexVars, vertexFun);
    r.fragment = program(u"fragment", fragmentVars, f);
    return r;
}

void Splitter::checkExpr(TExpr* e) {
    TExprDef* d = e->e;
    switch (d->kind) {
    case K::TVar: {
        VarProps* p = get(d->v);
        if (p->write == 0) p->requireInit = true;
        p->read++;
        return;
    }
    case K::TBinop: {
        if (d->op != Binop::OpAssign && d->op != Binop::OpAssignOp) break;
        TVar* v = assignedVar(d->e1);
        if (!v) break;
        VarProps* p = get(v);
        if (d->op == Binop::OpAssignOp) {
            if (p->write == 0) p->requireInit = true;
            p->read++;
        }
        p->write++;
        checkExpr(d->e2);
        return;
    }
    case K::TVarDecl: {
        VarProps* p = get(d->v);
        p->local = true;
        if (d->e1) {
            checkExpr(d->e1);
            p->write++;
        }
        return;
    }
    case K::TFor: {
        checkExpr(d->e1);
        VarProps* p = get(d->v);
        p->local = true;
        p->write++;
        checkExpr(d->e2);
        return;
    }
    default: break;
    }
    Tools::iter(e, [this](TExpr* x) { checkExpr(x); });
}

VarProps* Splitter::get(TVar* v) {
    if (VarProps* p = vars->get(v->id)) return p;
    auto* p = new VarProps(v);
    vars->set(v->id, p);
    uniqueName(v);
    return p;
}

void Splitter::uniqueName(TVar* v) {
    // Globals, inputs and outputs are named by the program's interface; they keep their names.
    if (v->kind == VarKind::Global || v->kind == VarKind::Output || v->kind == VarKind::Input) return;
    v->parent = nullptr;
    TVar* owner = varNames->get(v->name);
    if (owner && owner != v) {
        rt::Int end = v->name.length();
        while (end > 0 && v->name.charCodeAt(end - 1) >= u'0' && v->name.charCodeAt(end - 1) <= u'9') end--;
        rt::String prefix = v->name.substr(0, end);
        rt::Int k = 2;
        if (end < v->name.length()) {
            k = 0;
            for (rt::Int i = end; i < v->name.length(); i++) k = k * 10 + (v->name.charCodeAt(i) - u'0');
        }
        while (varNames->exists(prefix + rt::String::ofInt(k))) k++;
        v->name = prefix + rt::String::ofInt(k);
    }
    varNames->set(v->name, v);
}

void Splitter::checkVar(VarProps* p, bool vertex, Position* pos) {
    TVar* v = p->v;
    if (v->kind == VarKind::Local && p->requireInit)
        Error::t(u"Variable " + v->name + u" is used without being initialized", pos);
    if (!vertex && v->kind == VarKind::Var) {
        VarProps* vp = vertexVars->get(v->id);
        if (!vp || vp->write == 0) Error::t(u"Varying " + v->name + u" is not written by vertex shader", pos);
    }
}

TExpr* Splitter::mapVars(TExpr* e) {
    if (e->e->is(K::TVar))
        if (TVar* nv = varMap->get(e->e->v)) return new TExpr(TExprDef::TVar(nv), e->t, e->p);
    return Tools::map(e, [this](TExpr* x) { return mapVars(x); });
}

TExpr* Splitter::appendCopy(TVar* nv, TVar* v) {
    Position* pos = vertexFun->expr->p;
    auto* stmt = new TExpr(TExprDef::TBinop(Binop::OpAssign, new TExpr(TExprDef::TVar(nv), nv->type, pos),
                                            new TExpr(TExprDef::TVar(v), v->type, pos)),
                           nv->type, pos);
    TExpr* body = vertexFun->expr;
    if (body->e->is(K::TBlock))
        body->e->list->push(stmt);
    else
        vertexFun->expr = new TExpr(TExprDef::TBlock(rt::Array<TExpr*>::of({body, stmt})), Type::TVoid(), pos);
    return stmt;
}

}  // namespace gsl
