#include "gsl/Clone.h"

#include "gsl/Tools.h"

namespace gsl {

ShaderData* Clone::shaderData(ShaderData* s) { return (new Clone())->shader(s); }

ShaderData* Clone::shader(ShaderData* s) {
    auto* out = new ShaderData();
    out->name = s->name;
    for (TVar* v : *s->vars) out->vars->push(tvar(v));
    for (TFunction* f : *s->funs) out->funs->push(tfun(f));
    return out;
}

TVar* Clone::tvar(TVar* v) {
    if (TVar* done = varMap->get(v->id)) return done;
    auto* c = new TVar(Tools::allocVarId(), v->name, v->type, v->kind);
    // Recorded before the parent and the type are copied, so cycles through members end here.
    varMap->set(v->id, c);
    if (v->parent) c->parent = tvar(v->parent);
    if (v->qualifiers) c->qualifiers = v->qualifiers->copy();
    c->type = ttype(v->type);
    return c;
}

Type* Clone::ttype(Type* t) {
    switch (t->kind) {
    case Type::Kind::TStruct: {
        auto* fields = new rt::Array<TVar*>();
        for (TVar* f : *t->fields) fields->push(tvar(f));
        return Type::TStruct(fields);
    }
    case Type::Kind::TArray: {
        SizeDecl count = t->count;
        if (count.kind == SizeDecl::Kind::SVar) count = SizeDecl::SVar(tvar(count.v));
        return Type::TArray(ttype(t->elem), count);
    }
    case Type::Kind::TFun: {
        auto* variants = new rt::Array<FunType*>();
        for (FunType* ft : *t->variants) {
            auto* args = new rt::Array<FunArg>();
            for (const FunArg& a : *ft->args) args->push(FunArg{a.name, ttype(a.type)});
            variants->push(new FunType(args, ttype(ft->ret)));
        }
        return Type::TFun(variants);
    }
    default: return t;
    }
}

TFunction* Clone::tfun(TFunction* f) {
    auto* c = new TFunction();
    c->ret = ttype(f->ret);
    c->kind = f->kind;
    c->ref = tvar(f->ref);
    c->args = new rt::Array<TVar*>();
    for (TVar* a : *f->args) c->args->push(tvar(a));
    c->expr = texpr(f->expr);
    return c;
}

TExpr* Clone::texpr(TExpr* e) {
    TExpr* c = Tools::map(e, [this](TExpr* x) { return texpr(x); });
    c->t = ttype(e->t);
    TExprDef* d = c->e;
    switch (d->kind) {
    case TExprDef::Kind::TVar: c->e = TExprDef::TVar(tvar(d->v)); break;
    case TExprDef::Kind::TVarDecl: c->e = TExprDef::TVarDecl(tvar(d->v), d->e1); break;
    case TExprDef::Kind::TFor: c->e = TExprDef::TFor(tvar(d->v), d->e1, d->e2); break;
    default: break;
    }
    return c;
}

}  // namespace gsl
