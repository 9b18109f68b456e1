#include "gsl/Dce.h"

#include "gsl/Tools.h"

namespace gsl {

using K = TExprDef::Kind;

namespace {

// The variable an assignment writes when its target is the variable or a swizzle of it.
TVar* assignedVar(TExprDef* d) {
    if (d->kind != K::TBinop || (d->op != Binop::OpAssign && d->op != Binop::OpAssignOp)) return nullptr;
    TExprDef* t = d->e1->e;
    if (t->is(K::TVar)) return t->v;
    if (t->is(K::TSwiz) && t->e1->e->is(K::TVar)) return t->e1->e->v;
    return nullptr;
}

// A channel read this pass merges: the channel texture first and the channel index, a constant
// integer, last. Gives the argument count (3 or 4), or 0 for any other expression.
rt::Int channelRead(TExprDef* d) {
    if (d->kind != K::TCall || !d->e1->e->is(K::TGlobal)) return 0;
    rt::Int n = 0;
    if (d->e1->e->g == TGlobal::ChannelRead) n = 3;
    else if (d->e1->e->g == TGlobal::ChannelReadLod) n = 4;
    if (n == 0 || d->list->length() != n) return 0;
    if (!(*d->list)[0]->e->is(K::TVar) || !(*d->list)[n - 1]->e->isConst(Const::Kind::CInt)) return 0;
    return n;
}

rt::Int channelIndex(TExprDef* d, rt::Int n) { return (*d->list)[n - 1]->e->c.i; }

void addOnce(rt::Array<VarDeps*>* list, VarDeps* n) {
    if (!list->contains(n)) list->push(n);
}

TExpr* nothing(TExpr* e) { return new TExpr(TExprDef::TConst(Const::CNull()), e->t, e->p); }

}  // namespace

DceResult Dce::dce(ShaderData* vertex, ShaderData* fragment) {
    used = new rt::Map<rt::Int, VarDeps*>();
    channelVars = new rt::Array<TVar*>();
    inputs = new rt::Array<VarDeps*>();
    for (TVar* v : *vertex->vars) {
        VarDeps* n = get(v);
        if (v->kind == VarKind::Input) inputs->push(n);
        if (v->kind == VarKind::Output) n->keep = true;
    }
    for (TVar* v : *fragment->vars) {
        VarDeps* n = get(v);
        if (v->kind == VarKind::Output) n->keep = true;
    }

    for (ShaderData* s : {vertex, fragment})
        for (TFunction* f : *s->funs) check(f->expr, new rt::Array<VarDeps*>(), new rt::Array<VarDeps*>());

    auto* bodies = new rt::Array<TExpr*>();
    for (;;) {
        for (VarDeps* n : *used->values())
            if (n->keep) markRec(n);
        // The vertex layout keeps every input up to the last one read; the first always stays.
        while (inputs->length() > 1 && !inputs->last()->used) inputs->pop();
        for (VarDeps* n : *inputs) markRec(n);

        bodies = new rt::Array<TExpr*>();
        for (ShaderData* s : {vertex, fragment})
            for (TFunction* f : *s->funs) bodies->push(mapExpr(f->expr, false));

        // A kept branch (a discard, say) needs its condition computed: its variables become
        // roots, and the bodies are trimmed again from the start.
        markAsKeep = false;
        for (TExpr* b : *bodies) checkBranches(b);
        if (!markAsKeep) break;
    }

    rt::Int i = 0;
    for (ShaderData* s : {vertex, fragment})
        for (TFunction* f : *s->funs) f->expr = (*bodies)[i++];

    for (VarDeps* n : *used->values()) {
        if (n->used || n->v->kind == VarKind::Input) continue;
        while (vertex->vars->remove(n->v)) {
        }
        while (fragment->vars->remove(n->v)) {
        }
    }
    DceResult r;
    r.vertex = vertex;
    r.fragment = fragment;
    return r;
}

VarDeps* Dce::get(TVar* v) {
    if (VarDeps* n = used->get(v->id)) return n;
    auto* n = new VarDeps(v);
    used->set(v->id, n);
    return n;
}

void Dce::link(TVar* v, rt::Array<VarDeps*>* targets) {
    VarDeps* n = get(v);
    for (VarDeps* t : *targets) {
        if (t) {
            t->deps->set(v->id, n);
        } else if (!n->keep) {
            n->keep = true;
            // Another round only helps when the new root was not computed already (a variable
            // tested by an if that assigns a live output already is).
            if (!n->used) markAsKeep = true;
        }
    }
}

void Dce::check(TExpr* e, rt::Array<VarDeps*>* targets, rt::Array<VarDeps*>* assigned) {
    TExprDef* d = e->e;
    switch (d->kind) {
    case K::TVar: link(d->v, targets); return;
    case K::TBlock: {
        rt::Int n = d->list->length();
        for (rt::Int i = 0; i < n; i++)
            check((*d->list)[i], i == n - 1 ? targets : new rt::Array<VarDeps*>(), assigned);
        return;
    }
    case K::TBinop:
        if (TVar* v = assignedVar(d)) {
            // A compound assignment adds no dependency on v's own old value: every value ever
            // assigned to v is among its dependencies anyway.
            VarDeps* n = get(v);
            targets->push(n);
            check(d->e2, targets, assigned);
            targets->pop();
            addOnce(assigned, n);
            return;
        }
        break;
    case K::TVarDecl:
        if (d->e1) {
            targets->push(get(d->v));
            check(d->e1, targets, assigned);
            targets->pop();
        }
        return;
    case K::TCall:
        if (rt::Int n = channelRead(d)) {
            check((*d->list)[1], targets, assigned);
            if (n == 4) check((*d->list)[2], targets, assigned);
            rt::Int index = channelIndex(d, n);
            if (!channelVars->get(index)) channelVars->set(index, (*d->list)[0]->e->v);
            link(channelVars->get(index), targets);
            return;
        }
        break;
    case K::TIf: {
        // What a branch assigns, and the value the if gives, depend on the condition.
        auto* a = new rt::Array<VarDeps*>();
        check(d->e2, targets, a);
        if (d->e3) check(d->e3, targets, a);
        rt::Int n = a->length();
        for (VarDeps* t : *targets) addOnce(a, t);
        check(d->e1, a, assigned);
        for (rt::Int i = 0; i < n; i++) addOnce(assigned, (*a)[i]);
        return;
    }
    case K::TFor: {
        auto* a = new rt::Array<VarDeps*>();
        check(d->e2, targets, a);
        check(d->e1, a, assigned);
        for (VarDeps* t : *a) addOnce(assigned, t);
        return;
    }
    default: break;
    }
    Tools::iter(e, [this, targets, assigned](TExpr* x) { check(x, targets, assigned); });
}

void Dce::markRec(VarDeps* node) {
    if (node->used) return;
    node->used = true;
    for (const auto& en : *node->deps) markRec(en.value);
}

void Dce::checkBranches(TExpr* e) {
    if (e->e->is(K::TIf)) {
        auto* root = new rt::Array<VarDeps*>();
        root->push(nullptr);
        check(e->e->e1, root, new rt::Array<VarDeps*>());
    }
    Tools::iter(e, [this](TExpr* x) { checkBranches(x); });
}

TExpr* Dce::mapExpr(TExpr* e, bool needed) {
    TExprDef* d = e->e;
    switch (d->kind) {
    case K::TBlock: {
        auto* out = new rt::Array<TExpr*>();
        rt::Int n = d->list->length();
        for (rt::Int i = 0; i < n; i++) {
            bool value = needed && i == n - 1;
            TExpr* m = mapExpr((*d->list)[i], value);
            if (value || Tools::hasSideEffect(m)) out->push(m);
        }
        return new TExpr(TExprDef::TBlock(out), e->t, e->p);
    }
    case K::TBinop:
        if (TVar* v = assignedVar(d))
            if (!get(v)->used) return nothing(e);
        break;
    case K::TVarDecl:
        if (!get(d->v)->used) return nothing(e);
        break;
    case K::TCall:
        if (rt::Int n = channelRead(d)) {
            TVar* w = channelVars->get(channelIndex(d, n));
            auto* args = new rt::Array<TExpr*>();
            args->push(new TExpr(TExprDef::TVar(w), w->type, e->p));
            args->push(mapExpr((*d->list)[1], true));
            if (n == 4) args->push(mapExpr((*d->list)[2], true));
            auto* callee = new TExpr(TExprDef::TGlobal(n == 4 ? TGlobal::TextureLod : TGlobal::Texture), Type::TVoid(), e->p);
            return new TExpr(TExprDef::TCall(callee, args), Type::TVoid(), e->p);
        }
        break;
    case K::TIf: {
        TExpr* c = mapExpr(d->e1, true);
        TExpr* a = mapExpr(d->e2, needed);
        TExpr* b = d->e3 ? mapExpr(d->e3, needed) : nullptr;
        if (!needed && !Tools::hasSideEffect(a) && !(b && Tools::hasSideEffect(b))) return nothing(e);
        return new TExpr(TExprDef::TIf(c, a, b), e->t, e->p);
    }
    case K::TFor: {
        TExpr* r = mapExpr(d->e1, true);
        TExpr* body = mapExpr(d->e2, false);
        if (!Tools::hasSideEffect(body)) return nothing(e);
        return new TExpr(TExprDef::TFor(d->v, r, body), e->t, e->p);
    }
    default: break;
    }
    return Tools::map(e, [this](TExpr* x) { return mapExpr(x, true); });
}

}  // namespace gsl
