#include "gsl/Linker.h"

#include "gsl/Clone.h"
#include "gsl/Error.h"
#include "gsl/Tools.h"
#include "rt/Error.h"

namespace gsl {

using K = TExprDef::Kind;

namespace {

[[noreturn]] void assertFail() { throw rt::Error(u"assert"); }

// Every variable a statement names (declared, read, written or looped over), by id.
void namedVars(TExpr* e, rt::Map<rt::Int, bool>* out) {
    TExprDef* d = e->e;
    if (d->kind == K::TVar || d->kind == K::TVarDecl || d->kind == K::TFor) out->set(d->v->id, true);
    Tools::iter(e, [out](TExpr* c) { namedVars(c, out); });
}

// The statements of an initialisation body become pieces of their own, except that a local
// declared in the body ties every statement that names it to the declaring statement: locals
// are never linked, so nothing else would keep the declaration, or its writes, with the
// statements that read the local. Gives for each statement the index of the first statement
// of its piece.
rt::Array<rt::Int>* localGroups(rt::Array<TExpr*>* list) {
    rt::Int n = list->length();
    auto* group = new rt::Array<rt::Int>();
    for (rt::Int i = 0; i < n; i++) group->push(i);
    auto root = [group](rt::Int i) {
        while ((*group)[i] != i) i = (*group)[i];
        return i;
    };
    auto* declaredAt = new rt::Map<rt::Int, rt::Int>();   // local id -> declaring statement
    for (rt::Int i = 0; i < n; i++) {
        auto* names = new rt::Map<rt::Int, bool>();
        namedVars((*list)[i], names);
        for (const auto& en : *names) {
            if (declaredAt->exists(en.key)) {
                // Join the two pieces under the earlier of their first statements.
                rt::Int a = root(declaredAt->get(en.key)), b = root(i);
                if (a < b) (*group)[b] = a;
                else if (b < a) (*group)[a] = b;
            }
        }
        TExprDef* d = (*list)[i]->e;
        if (d->kind == K::TVarDecl && !declaredAt->exists(d->v->id)) declaredAt->set(d->v->id, i);
    }
    for (rt::Int i = 0; i < n; i++) (*group)[i] = root(i);
    return group;
}

bool isAssign(TExprDef* d) { return d->kind == K::TBinop && (d->op == Binop::OpAssign || d->op == Binop::OpAssignOp); }

// A variable that never merges with another of the same name: each shader keeps its own
// parameters, functions and private varyings.
bool keptApart(TVar* v) {
    switch (v->kind) {
    case VarKind::Param: return !Tools::hasQualifier(v, VarQualifier::Shared());
    case VarKind::Function: return true;
    case VarKind::Var: return Tools::hasQualifier(v, VarQualifier::Private());
    default: return false;
    }
}

rt::Map<rt::String, bool>* copyNames(rt::Map<rt::String, bool>* names) {
    auto* c = new rt::Map<rt::String, bool>();
    for (const auto& en : *names) c->set(en.key, en.value);
    return c;
}

}  // namespace

rt::Int ShaderInfos::UID = 0;

ShaderInfos::ShaderInfos(const rt::String& name, std::optional<bool> vertex)
    : uid(UID++), name(name), vertex(vertex) {}

ShaderData* Linker::link(rt::Array<ShaderData*>* shadersData) {
    allVars = new rt::Array<AllocatedVar*>();
    byId = new rt::Map<rt::Int, AllocatedVar*>();
    varMap = new rt::Map<rt::String, AllocatedVar*>();
    shaders = new rt::Array<ShaderInfos*>();
    varIdMap = new rt::Map<rt::Int, rt::Int>();
    locals = new rt::Map<rt::Int, bool>();
    curShader = nullptr;
    condDepth = 0;
    debugDepth = 0;

    // A program listed twice gets a copy per later occurrence: each occurrence has its own
    // parameter values, so its own variables.
    auto* list = new rt::Array<ShaderData*>();
    auto* copies = new rt::Array<ShaderData*>();
    auto* sources = new rt::Array<ShaderData*>();
    for (rt::Int i = 0; i < shadersData->length(); i++) {
        ShaderData* s = (*shadersData)[i];
        if (shadersData->indexOf(s) < i) {
            ShaderData* c = Clone::shaderData(s);
            copies->push(c);
            sources->push(s);
            s = c;
        }
        list->push(s);
    }

    auto* outputs = new rt::Array<TVar*>();
    for (rt::Int j = 0; j < list->length(); j++) {
        curInstance = j;
        ShaderData* s = (*list)[j];
        for (TVar* v : *s->vars) {
            allocVar(v, nullptr);
            if (v->kind == VarKind::Output) outputs->push(v);
        }
        for (TFunction* f : *s->funs) allocVar(f->ref, f->expr->p)->kind = f->kind;
    }
    curInstance = list->length();

    // Initialisation statements sort after every vertex and fragment piece, the order running
    // from the last writer back: so they run first, "__init__" before "__init__vertex" before
    // "__init__fragment", and a shader's own vertex or fragment code reads what they computed,
    // updated by the shaders listed after it.
    rt::Int initPrio = -3000, vertPrio = -2000, fragPrio = -1000;
    for (rt::Int j = 0; j < list->length(); j++) {
        ShaderData* s = (*list)[j];
        for (TFunction* f : *s->funs) {
            AllocatedVar* fv = allocVar(f->ref, f->expr->p);
            if (!fv->kind) assertFail();
            switch (f->kind) {
            case FunctionKind::Vertex:
            case FunctionKind::Fragment: {
                bool vertex = f->kind == FunctionKind::Vertex;
                addShader(s->name + (vertex ? rt::String(u".vertex") : rt::String(u".fragment")), vertex, f->expr, j);
                break;
            }
            case FunctionKind::Init: {
                rt::Int* prio = &initPrio;
                std::optional<bool> stage;
                if (f->ref->name == u"__init__vertex") {
                    prio = &vertPrio;
                    stage = true;
                } else if (f->ref->name == u"__init__fragment") {
                    prio = &fragPrio;
                    stage = false;
                }
                if (f->expr->e->is(K::TBlock)) {
                    rt::Array<TExpr*>* list = f->expr->e->list;
                    rt::Array<rt::Int>* group = localGroups(list);
                    for (rt::Int index = 0; index < list->length(); index++) {
                        if ((*group)[index] != index) continue;   // part of an earlier statement's piece
                        TExpr* x = (*list)[index];
                        auto* joined = new rt::Array<TExpr*>();
                        for (rt::Int k = index; k < list->length(); k++)
                            if ((*group)[k] == index) joined->push((*list)[k]);
                        if (joined->length() > 1) x = new TExpr(TExprDef::TBlock(joined), Type::TVoid(), x->p);
                        addShader(s->name + u"." + f->ref->name + rt::String::ofInt(index), stage, x, (*prio)++);
                    }
                } else {
                    addShader(s->name + u"." + f->ref->name, stage, f->expr, (*prio)++);
                }
                break;
            }
            case FunctionKind::Helper: throw rt::Error(u"Unexpected helper function in linker " + fv->v->name);
            }
        }
    }
    shaders->sort(&Linker::sortByPriorityDesc);

    auto* entry = new ShaderInfos(u"<entry>", false);
    entry->deps = new rt::Array<ShaderInfos*>();
    for (TVar* v : *outputs) {
        // Pieces write an output structure member by member.
        auto* leaves = new rt::Array<AllocatedVar*>();
        outputLeaves(allocVar(v, nullptr), leaves);
        for (AllocatedVar* r : *leaves) buildDependency(entry, r, false);
    }
    for (ShaderInfos* s : *shaders)
        if (s->hasDiscard) {
            initDependencies(s);
            entry->addDep(s);
        }
    for (ShaderInfos* s : *shaders) {
        if (s->vertex) continue;
        bool onlyParams = true;
        for (const auto& en : *s->read)
            if (en.value->v->kind != VarKind::Param) {
                onlyParams = false;
                break;
            }
        if (onlyParams) s->vertex = false;
    }

    auto* v = new rt::Array<ShaderInfos*>();
    auto* f = new rt::Array<ShaderInfos*>();
    collect(entry, v, true);
    collect(entry, f, false);
    if (f->last() != entry) assertFail();
    f->pop();

    for (ShaderInfos* s : *shaders) s->marked.reset();
    for (rt::Array<ShaderInfos*>* stage : {v, f})
        for (ShaderInfos* s : *stage) {
            for (ShaderInfos* d : *s->deps)
                if (d->marked != true) error(d->name + u" needed by " + s->name + u" is unreachable", nullptr);
            s->marked = true;
        }

    auto* outVarsList = new rt::Array<TVar*>();
    auto* usedIds = new rt::Map<rt::Int, bool>();
    rt::Fn<void(AllocatedVar*)> mark = [&](AllocatedVar* a) {
        if (usedIds->exists(a->id)) return;
        usedIds->set(a->id, true);
        if (a->parent)
            mark(a->parent);
        else
            outVarsList->push(a->v);
    };
    for (rt::Array<ShaderInfos*>* stage : {v, f})
        for (ShaderInfos* s : *stage) {
            for (const auto& en : *s->read) mark(en.value);
            for (const auto& en : *s->write) mark(en.value);
        }
    // Members no kept piece touches leave their structure; an input keeps its whole vertex layout.
    rt::Fn<void(TVar*)> keepUsed = [&](TVar* sv) {
        if (!sv->type->is(Type::Kind::TStruct)) return;
        auto* fields = new rt::Array<TVar*>();
        for (TVar* m : *sv->type->fields)
            if (usedIds->exists(m->id)) {
                keepUsed(m);
                fields->push(m);
            }
        sv->type = Type::TStruct(fields);
    };
    for (TVar* ov : *outVarsList)
        if (ov->kind != VarKind::Input) keepUsed(ov);

    outVars = outVarsList;
    auto* funs = new rt::Array<TFunction*>();
    funs->push(build(FunctionKind::Vertex, u"vertex", v));
    funs->push(build(FunctionKind::Fragment, u"fragment", f));

    // The parameters of a repeated program are fetched through the variables of the program
    // the shader holds, not those of its private copy.
    for (rt::Int k = 0; k < copies->length(); k++) {
        ShaderData* c = (*copies)[k];
        ShaderData* src = (*sources)[k];
        for (rt::Int i = 0; i < c->vars->length(); i++) allocVar((*c->vars)[i], nullptr)->merged->unshift((*src->vars)[i]);
    }

    auto* out = new ShaderData();
    out->name = u"out";
    out->vars = outVars;
    out->funs = funs;
    return out;
}

void Linker::error(const rt::String& msg, Position* pos) { Error::t(msg, pos); }

AllocatedVar* Linker::allocVar(TVar* v, Position* pos, const std::optional<rt::String>& pathIn, AllocatedVar* parent) {
    std::optional<rt::String> path = pathIn;
    if (!parent && v->parent) {
        parent = allocVar(v->parent, pos);
        rt::String p = parent->v->name;
        for (AllocatedVar* a = parent->parent; a; a = a->parent) p = a->v->name + u"." + p;
        path = p;
    }
    rt::String key = path ? *path + u"." + v->name : v->name;
    if (v->qualifiers)
        for (VarQualifier* q : *v->qualifiers)
            if (q->kind == VarQualifier::Kind::Name) key = q->text;
    rt::String name = v->name;

    if (AllocatedVar* a = varMap->get(key)) {
        if (a->merged->contains(v)) return a;
        bool apart = keptApart(v) || keptApart(a->v) || (v->kind == VarKind::Param && a->v->kind == VarKind::Param);
        if (!apart) {
            a->merged->push(v);
            mergeVar(key, v, a->v, pos);
            varIdMap->set(v->id, a->id);
            return a;
        }
        rt::Int k = 2;
        for (;; k++) {
            AllocatedVar* b = varMap->get(key + rt::String::ofInt(k));
            if (!b) break;
            if (b->merged->contains(v)) return b;
        }
        key += rt::String::ofInt(k);
        name += rt::String::ofInt(k);
    }

    // An id from the counter every program's variables use: the declared locals of the bodies
    // keep their own ids inside the linked program, and the passes after the link key their
    // tables by id.
    auto* nv = new TVar(Tools::allocVarId(), name, v->type, v->kind);
    nv->qualifiers = v->qualifiers;
    if (parent) nv->parent = parent->v;
    auto* a = new AllocatedVar();
    a->id = nv->id;
    a->v = nv;
    a->path = key;
    a->merged->push(v);
    a->parent = parent;
    a->instanceIndex = curInstance;
    allVars->push(a);
    byId->set(a->id, a);
    varMap->set(key, a);
    if (v->type->is(Type::Kind::TStruct)) {
        auto* fields = new rt::Array<TVar*>();
        for (TVar* m : *v->type->fields) fields->push(allocVar(m, pos, key, a)->v);
        nv->type = Type::TStruct(fields);
    }
    return a;
}

void Linker::mergeVar(const rt::String& path, TVar* v, TVar* target, Position* pos) {
    if (v->kind == VarKind::Param || v->kind == VarKind::Function) assertFail();
    if (v->kind != target->kind && v->kind != VarKind::Local && target->kind != VarKind::Local)
        error(u"'" + path + u"' kind does not match : " + varKindName(v->kind) + u" should be " + varKindName(target->kind), pos);
    if (v->type->is(Type::Kind::TStruct) && target->type->is(Type::Kind::TStruct)) {
        for (TVar* f : *v->type->fields) {
            TVar* found = nullptr;
            for (TVar* m : *target->type->fields)
                if (m->name == f->name) {
                    found = m;
                    break;
                }
            if (found) {
                mergeVar(path + u"." + found->name, f, found, pos);
            } else {
                // A later shader adds a member: the linked structure grows. Allocating a nested
                // member may already have added it through its own structure's merge.
                TVar* m = allocVar(f, pos)->v;
                if (!target->type->fields->contains(m)) target->type->fields->push(m);
            }
        }
        return;
    }
    if (!Tools::sameType(v->type, target->type))
        error(u"'" + path + u"' type does not match : " + Tools::toString(v->type) + u" should be " + Tools::toString(target->type), pos);
}

TExpr* Linker::mapExprVar(TExpr* e) {
    TExprDef* d = e->e;
    switch (d->kind) {
    case K::TVar: {
        if (locals->exists(d->v->id)) return e;
        AllocatedVar* a = allocVar(d->v, e->p);
        addRead(a);
        return new TExpr(TExprDef::TVar(a->v), a->v->type, e->p);
    }
    case K::TBinop: {
        if (!isAssign(d)) break;
        TExpr* target = d->e1;
        TExprDef* td = target->e;
        bool isVar = td->is(K::TVar) && !locals->exists(td->v->id);
        bool isSwiz = td->is(K::TSwiz) && td->e1->e->is(K::TVar) && !locals->exists(td->e1->e->v->id);
        if (isVar && d->op == Binop::OpAssign) {
            // A plain assignment writes without reading, unless it may not run: under a condition
            // or in a loop the old value lives on when it does not, so it counts as read too.
            TExpr* rhs = mapExprVar(d->e2);
            AllocatedVar* a = allocVar(td->v, e->p);
            if (condDepth > 0) addRead(a);
            addWrite(a);
            auto* lhs = new TExpr(TExprDef::TVar(a->v), a->v->type, target->p);
            return new TExpr(TExprDef::TBinop(Binop::OpAssign, lhs, rhs), e->t, e->p);
        }
        if (isVar || isSwiz) {
            // The old value (or the components left alone) is read before the write.
            TExpr* lhs = mapExprVar(target);
            TExpr* rhs = mapExprVar(d->e2);
            AllocatedVar* a = allocVar(isVar ? td->v : td->e1->e->v, e->p);
            addWrite(a);
            auto* n = TExprDef::TBinop(d->op, lhs, rhs);
            n->assignOp = d->assignOp;
            return new TExpr(n, e->t, e->p);
        }
        break;
    }
    case K::TVarDecl: locals->set(d->v->id, true); break;
    case K::TFor:
        locals->set(d->v->id, true);
        [[fallthrough]];
    case K::TIf:
    case K::TWhile:
    case K::TSwitch: {
        condDepth++;
        TExpr* r = Tools::map(e, [this](TExpr* x) { return mapExprVar(x); });
        condDepth--;
        return r;
    }
    case K::TDiscard:
        if (curShader) {
            curShader->vertex = false;
            curShader->hasDiscard = true;
        }
        return e;
    default: break;
    }
    return Tools::map(e, [this](TExpr* x) { return mapExprVar(x); });
}

ShaderInfos* Linker::addShader(const rt::String& name, std::optional<bool> vertex, TExpr* expr, rt::Int priority) {
    auto* s = new ShaderInfos(name, vertex);
    curShader = s;
    s->priority = priority;
    s->body = mapExprVar(expr);
    shaders->push(s);
    curShader = nullptr;
    return s;
}

rt::Int Linker::sortByPriorityDesc(ShaderInfos* a, ShaderInfos* b) {
    if (a->priority == b->priority) return a->uid < b->uid ? -1 : a->uid > b->uid ? 1 : 0;
    return a->priority > b->priority ? -1 : 1;
}

void Linker::buildDependency(ShaderInfos* s, AllocatedVar* r, bool selfWrites) {
    // The order runs from the last writer back: a piece that updates r in place takes the
    // value of the writers placed after it.
    bool found = !selfWrites;
    for (ShaderInfos* p : *shaders) {
        if (p == s) {
            found = true;
            continue;
        }
        if (!found || !p->write->exists(r->id)) continue;
        if (s->vertex == true) {
            if (p->vertex == false) continue;
            if (!p->vertex) p->vertex = true;
        }
        s->addDep(p);
        debugDepth++;
        initDependencies(p);
        debugDepth--;
        if (!p->read->exists(r->id)) return;
    }
    if (r->v->kind == VarKind::Var)
        error(u"Variable " + r->path + u" required by " + s->name + u" is missing initializer", nullptr);
}

void Linker::initDependencies(ShaderInfos* s) {
    if (s->deps) return;
    s->deps = new rt::Array<ShaderInfos*>();
    for (const auto& en : *s->read) buildDependency(s, en.value, s->write->exists(en.key));
    if (!s->vertex)
        for (ShaderInfos* d : *s->deps)
            if (d->vertex == false) {
                s->vertex = false;
                break;
            }
    if (s->vertex == true)
        for (ShaderInfos* d : *s->deps)
            if (!d->vertex) d->vertex = true;
}

void Linker::collect(ShaderInfos* s, rt::Array<ShaderInfos*>* out, bool vertex) {
    if (s->onStack) error(u"Loop in shader dependencies (" + s->name + u")", nullptr);
    if (s->marked == vertex) return;
    s->marked = vertex;
    s->onStack = true;
    if (s->deps) {
        rt::Array<ShaderInfos*>* deps = s->deps->copy();
        deps->sort(&Linker::sortByPriorityDesc);
        for (ShaderInfos* d : *deps) collect(d, out, vertex);
    }
    if (!s->vertex) {
        // A piece that needs a per-pixel piece runs per pixel, whatever the pass: pieces that
        // read only parameters were sent to the fragment stage after the dependency search.
        s->vertex = vertex;
        if (s->deps)
            for (ShaderInfos* d : *s->deps)
                if (d->vertex == false) s->vertex = false;
    }
    if (*s->vertex == vertex) out->push(s);
    s->onStack = false;
}

void Linker::uniqueLocals(TExpr* e, rt::Map<rt::String, bool>* names) {
    TExprDef* d = e->e;
    switch (d->kind) {
    case K::TBlock: {
        // Names declared inside a block end with it.
        rt::Map<rt::String, bool>* inner = copyNames(names);
        for (TExpr* x : *d->list) uniqueLocals(x, inner);
        return;
    }
    case K::TVarDecl: {
        TVar* v = d->v;
        if (names->exists(v->name)) {
            rt::Int k = 2;
            while (names->exists(v->name + rt::String::ofInt(k))) k++;
            v->name = v->name + rt::String::ofInt(k);
        }
        names->set(v->name, true);
        break;
    }
    default: break;
    }
    Tools::iter(e, [this, names](TExpr* x) { uniqueLocals(x, names); });
}

TFunction* Linker::build(FunctionKind kind, const rt::String& name, rt::Array<ShaderInfos*>* pieces) {
    auto* variants = new rt::Array<FunType*>();
    variants->push(new FunType(new rt::Array<FunArg>(), Type::TVoid()));
    auto* ref = new TVar(Tools::allocVarId(), name, Type::TFun(variants), VarKind::Function);
    outVars->push(ref);
    auto* list = new rt::Array<TExpr*>();
    for (ShaderInfos* s : *pieces) {
        if (s->body->e->is(K::TBlock))
            for (TExpr* x : *s->body->e->list) list->push(x);
        else
            list->push(s->body);
    }
    auto* body = new TExpr(TExprDef::TBlock(list), Type::TVoid(), list->isEmpty() ? nullptr : (*list)[0]->p);
    uniqueLocals(body, new rt::Map<rt::String, bool>());
    auto* f = new TFunction();
    f->kind = kind;
    f->ref = ref;
    f->args = new rt::Array<TVar*>();
    f->ret = Type::TVoid();
    f->expr = body;
    return f;
}

void Linker::addRead(AllocatedVar* a) {
    if (!curShader || curShader->write->exists(a->id)) return;
    if (!curShader->read->exists(a->id)) curShader->read->set(a->id, a);
    // Varyings are computed per vertex for the pixels: a piece that reads one runs per pixel.
    if (!curShader->vertex && a->v->kind == VarKind::Var) curShader->vertex = false;
}

void Linker::addWrite(AllocatedVar* a) {
    if (curShader && !curShader->write->exists(a->id)) curShader->write->set(a->id, a);
}

void Linker::outputLeaves(AllocatedVar* a, rt::Array<AllocatedVar*>* out) {
    if (!a->v->type->is(Type::Kind::TStruct)) {
        out->push(a);
        return;
    }
    for (TVar* m : *a->v->type->fields) outputLeaves(byId->get(m->id), out);
}

}  // namespace gsl
