#include "gsl/Cache.h"

#include "gsl/AllocGlobal.h"
#include "gsl/AllocParam.h"
#include "gsl/Dce.h"
#include "gsl/Error.h"
#include "gsl/Flatten.h"
#include "gsl/Linker.h"
#include "gsl/Printer.h"
#include "gsl/RuntimeShader.h"
#include "gsl/Shader.h"
#include "gsl/ShaderInstance.h"
#include "gsl/ShaderList.h"
#include "gsl/SharedShader.h"
#include "gsl/Splitter.h"
#include "gsl/Tools.h"
#include "rt/Digest.h"
#include "rt/Error.h"

namespace gsl {

namespace {

[[noreturn]] void assertFail() { throw rt::Error(u"assert"); }

const char16_t* COMPONENT_NAMES[] = {u"X", u"Y", u"Z", u"W"};

rt::String outputText(Output* o) {
    switch (o->kind) {
    case Output::Kind::Const: return u"Const(" + Printer::floatText(o->value) + u")";
    case Output::Kind::Value:
        return u"Value(" + o->path + u"," + (o->hasSize ? rt::String::ofInt(o->size) : rt::String(u"null")) + u")";
    case Output::Kind::PackNormal: return u"PackNormal(" + outputText(o->inner) + u")";
    case Output::Kind::PackFloat: return u"PackFloat(" + outputText(o->inner) + u")";
    case Output::Kind::Vec2:
    case Output::Kind::Vec3:
    case Output::Kind::Vec4: {
        rt::String name = o->kind == Output::Kind::Vec2 ? rt::String(u"Vec2")
                          : o->kind == Output::Kind::Vec3 ? rt::String(u"Vec3")
                                                          : rt::String(u"Vec4");
        auto* parts = new rt::Array<rt::String>();
        for (Output* x : *o->list) parts->push(outputText(x));
        return name + u"([" + rt::join(parts, u",") + u"])";
    }
    case Output::Kind::Swiz: {
        auto* parts = new rt::Array<rt::String>();
        for (Component c : *o->comps) parts->push(rt::String::fromUnits(COMPONENT_NAMES[static_cast<int>(c)]));
        return u"Swiz(" + outputText(o->inner) + u",[" + rt::join(parts, u",") + u"])";
    }
    }
    assertFail();
}

Type* vec(rt::Int n) { return Type::TVec(n, VecType::VFloat); }

TExpr* call(TGlobal g, rt::Array<TExpr*>* args, Type* t) {
    auto* callee = new TExpr(TExprDef::TGlobal(g), Type::TFun(new rt::Array<FunType*>()), nullptr);
    return new TExpr(TExprDef::TCall(callee, args), t, nullptr);
}

// Builds the program of a link shader: its variables by path, made on demand.
class LinkShaderBuilder {
public:
    explicit LinkShaderBuilder(ShaderData* data) : data(data) {}

    TVar* makeVar(const rt::String& path, Type* leafType) {
        if (TVar* v = vars->get(path)) return v;
        rt::Int dot = path.lastIndexOf(u".");
        TVar* parent = nullptr;
        rt::String name = path;
        if (dot >= 0) {
            parent = makeVar(path.substr(0, dot), nullptr);
            name = path.substr(dot + 1);
        }
        // A structure is made with no member yet; its members add themselves.
        Type* t = leafType ? leafType : Type::TStruct(new rt::Array<TVar*>());
        auto* v = new TVar(Tools::allocVarId(), name, t, VarKind::Var);
        v->parent = parent;
        if (parent)
            parent->type->fields->push(v);
        else
            data->vars->push(v);
        vars->set(path, v);
        return v;
    }

    // The expression of an output, taken with at most `size` components.
    TExpr* expr(Output* o, rt::Int size) {
        switch (o->kind) {
        case Output::Kind::Const: return new TExpr(TExprDef::TConst(Const::CFloat(o->value)), Type::TFloat(), nullptr);
        case Output::Kind::Value: {
            rt::Int n = o->hasSize ? o->size : size;
            TVar* v = makeVar(o->path, n == 1 ? Type::TFloat() : vec(n));
            return new TExpr(TExprDef::TVar(v), v->type, nullptr);
        }
        case Output::Kind::PackNormal: {
            auto* args = new rt::Array<TExpr*>();
            args->push(expr(o->inner, 3));
            return call(TGlobal::PackNormal, args, vec(4));
        }
        case Output::Kind::PackFloat: {
            auto* args = new rt::Array<TExpr*>();
            args->push(expr(o->inner, 1));
            return call(TGlobal::Pack, args, vec(4));
        }
        case Output::Kind::Vec2:
        case Output::Kind::Vec3:
        case Output::Kind::Vec4: {
            rt::Int n = o->kind == Output::Kind::Vec2 ? 2 : o->kind == Output::Kind::Vec3 ? 3 : 4;
            TGlobal g = n == 2 ? TGlobal::Vec2 : n == 3 ? TGlobal::Vec3 : TGlobal::Vec4;
            rt::Int count = o->list->length();
            auto* args = new rt::Array<TExpr*>(count);
            // From the last element back: each leaves at least one component to those before it.
            rt::Int free = n;
            for (rt::Int i = count - 1; i >= 0; i--) {
                TExpr* e = expr((*o->list)[i], free - i);
                (*args)[i] = e;
                free -= Tools::size(e->t);
            }
            return call(g, args, vec(n));
        }
        case Output::Kind::Swiz: {
            TExpr* e = expr(o->inner, 4);
            return new TExpr(TExprDef::TSwiz(e, o->comps), vec(o->comps->length()), nullptr);
        }
        }
        assertFail();
    }

    // A function of the given kind assigning each output to a new OUTPUTn variable.
    TFunction* function(FunctionKind kind, rt::Array<Output*>* outputs) {
        auto* body = new rt::Array<TExpr*>();
        for (Output* o : *outputs) {
            TExpr* value = expr(o, 4);
            auto* out = new TVar(Tools::allocVarId(), u"OUTPUT" + rt::String::ofInt(outputCount++), vec(4), VarKind::Output);
            data->vars->push(out);
            auto* target = new TExpr(TExprDef::TVar(out), out->type, nullptr);
            body->push(new TExpr(TExprDef::TBinop(Binop::OpAssign, target, value), out->type, nullptr));
        }
        auto* f = new TFunction();
        f->kind = kind;
        f->ref = new TVar(Tools::allocVarId(), kind == FunctionKind::Vertex ? rt::String(u"vertex") : rt::String(u"fragment"),
                          Type::TFun(new rt::Array<FunType*>()), VarKind::Function);
        f->args = new rt::Array<TVar*>();
        f->ret = Type::TVoid();
        f->expr = new TExpr(TExprDef::TBlock(body), Type::TVoid(), nullptr);
        return f;
    }

    ShaderData* data = nullptr;
    rt::Map<rt::String, TVar*>* vars = new rt::Map<rt::String, TVar*>();
    rt::Int outputCount = 0;
};

// One shader of the list being compiled.
struct Entry {
    ShaderInstance* inst = nullptr;
    rt::Int p = 0;
    rt::Int index = 0;
};

rt::String instancesText(rt::Array<Entry>* entries) {
    auto* texts = new rt::Array<rt::String>();
    for (const Entry& e : *entries) texts->push(Printer::shaderToString(e.inst->shader));
    return rt::join(texts, u"\n-----\n");
}

// The same compiler error with the programs it came from appended.
[[noreturn]] void rethrowWith(const rt::Error& e, const rt::String& programs) {
    Error* err = Error::of(e);
    if (!err) throw;
    Error::t(err->msg + u"\n\nin\n\n" + programs, err->pos);
}

}  // namespace

Cache* Cache::INST = nullptr;

Cache* Cache::get() {
    if (!INST) INST = new Cache();
    return INST;
}

void Cache::set(Cache* c) { INST = c; }

rt::String Cache::outputsText(rt::Array<Output*>* outputs, const rt::String& separator) {
    auto* parts = new rt::Array<rt::String>();
    for (Output* o : *outputs) parts->push(outputText(o));
    return rt::join(parts, separator);
}

Shader* Cache::getLinkShader(rt::Array<Output*>* outputs) {
    rt::String key = outputsText(outputs, u",");
    if (Shader* s = linkShaders->get(key)) return s;
    auto* shared = new SharedShader(rt::String());
    auto* data = new ShaderData();
    data->name = u"shaderLinker_" + rt::Digest::md5Hex(outputsText(outputs, u":")).substr(0, 8);
    shared->data = data;
    LinkShaderBuilder b(data);
    auto* position = new rt::Array<Output*>();
    auto* p = new Output(Output::Kind::Value);
    p->path = u"output.position";
    position->push(p);
    data->funs->push(b.function(FunctionKind::Vertex, position));
    data->funs->push(b.function(FunctionKind::Fragment, outputs));
    auto* s = new Shader();
    s->shader = shared;
    linkShaders->set(key, s);
    s->updateConstantsFinal(nullptr);
    return s;
}

RuntimeShader* Cache::link(ShaderList* shaders) {
    SearchMap* c = linkCache;
    for (ShaderList* l = shaders; l; l = l->next) c = c->child(l->s->instance->id);
    if (!c->linked) c->linked = compileRuntimeShader(shaders);
    return c->linked;
}

RuntimeShader* Cache::compileRuntimeShader(ShaderList* shaders) {
    auto* entries = new rt::Array<Entry>();
    rt::Int index = 0;
    for (ShaderList* l = shaders; l; l = l->next) entries->push(Entry{l->s->instance, l->s->priority, index++});
    // Shaders of equal priority link in the reverse of their list order: a shader added later
    // to a list goes before the earlier ones (ShaderList::addSort), so it links after them.
    entries->reverse();
    entries->sort([](const Entry& a, const Entry& b) { return a.p > b.p ? -1 : a.p < b.p ? 1 : 0; });

    auto* programs = new rt::Array<ShaderData*>();
    for (const Entry& e : *entries) programs->push(e.inst->shader);
    auto* linker = new Linker();
    ShaderData* linked = nullptr;
    try {
        linked = linker->link(programs);
    } catch (const rt::Error& e) {
        rethrowWith(e, instancesText(entries));
    }

    auto* paramVars = new rt::Map<rt::Int, ParamOrigin>();
    for (AllocatedVar* a : *linker->allVars) {
        if (a->v->kind != VarKind::Param || a->v->type->is(Type::Kind::TStruct)) continue;
        // Parameters only come from the programs' declarations, never from their bodies.
        if (a->instanceIndex < 0 || a->instanceIndex >= entries->length()) assertFail();
        const Entry& e = (*entries)[a->instanceIndex];
        rt::Int* pi = e.inst->params->getPtr((*a->merged)[0]->id);
        if (!pi) assertFail();
        paramVars->set(a->id, ParamOrigin{e.index, *pi});
    }

    // The splitter changes the linked program: its text is taken first, for messages.
    rt::String linkedText = Printer::shaderToString(linked);
    SplitResult split;
    try {
        split = (new Splitter())->split(linked);
    } catch (const rt::Error& e) {
        rethrowWith(e, linkedText);
    }
    DceResult trimmed = (new Dce())->dce(split.vertex, split.fragment);

    RuntimeShader* r = buildRuntimeShader(trimmed.vertex, trimmed.fragment, paramVars);
    r->spec = new RuntimeShaderSpec();
    for (ShaderList* l = shaders; l; l = l->next) r->spec->instances->push(new ShaderInstanceDesc(l->s->shader, l->s->constBits));
    // The last shader linked counts 0: descriptions count from the lowest priority up.
    rt::Int k = 0;
    for (rt::Int i = entries->length() - 1; i >= 0; i--) (*r->spec->instances)[(*entries)[i].index]->index = k++;
    auto* parts = new rt::Array<rt::String>();
    for (ShaderInstanceDesc* d : *r->spec->instances)
        parts->push(d->shader->data->name + u"_" + rt::String::ofInt(d->bits) + u"_" + rt::String::ofInt(d->index));
    r->spec->signature = rt::Digest::md5Hex(rt::join(parts, u":"));
    r->signature = rt::Digest::md5Hex(Printer::shaderToString(r->vertex->data) + Printer::shaderToString(r->fragment->data));
    if (RuntimeShader* same = byID->get(r->signature))
        r->id = same->id;
    else
        byID->set(r->signature, r);
    return r;
}

RuntimeShader* Cache::buildRuntimeShader(ShaderData* vertex, ShaderData* fragment, rt::Map<rt::Int, ParamOrigin>* paramVars) {
    auto* r = new RuntimeShader();
    r->id = RuntimeShader::UID++;
    r->vertex = flattenShader(vertex, FunctionKind::Vertex, paramVars);
    r->vertex->vertex = true;
    r->fragment = flattenShader(fragment, FunctionKind::Fragment, paramVars);
    r->globals = new rt::Map<rt::Int, bool>();
    initGlobals(r, r->vertex);
    initGlobals(r, r->fragment);
    return r;
}

RuntimeShaderData* Cache::flattenShader(ShaderData* s, FunctionKind kind, rt::Map<rt::Int, ParamOrigin>* params) {
    auto* flat = new Flatten();
    auto* r = new RuntimeShaderData();
    r->data = flat->flatten(s, kind);
    r->consts = new rt::Array<rt::Float>();
    struct Group {
        Type* elem;
        AllocParam* first;
        AllocParam* last;
        rt::Int count;
    };
    auto* groups = new rt::Array<Group>();
    for (const auto& en : *flat->allocData) {
        TVar* g = en.key;
        rt::Array<Flatten::Alloc*>* allocs = en.value;
        switch (g->kind) {
        case VarKind::Param: {
            AllocParam* first = nullptr;
            AllocParam* last = nullptr;
            rt::Int count = 0;
            for (Flatten::Alloc* a : *allocs) {
                if (!a->v) continue;
                AllocParam* p;
                if (ParamOrigin* o = params->getPtr(a->v->id)) {
                    p = new AllocParam(a->v->name, a->pos, o->instance, o->index, a->v->type);
                } else {
                    p = new AllocParam(a->v->name, a->pos, -1, -1, a->v->type);
                    p->perObjectGlobal = new AllocGlobal(-1, getPath(a->v), a->v->type);
                }
                if (last)
                    last->next = p;
                else
                    first = p;
                last = p;
                count++;
            }
            Type* t = g->type;
            if (!t->is(Type::Kind::TArray)) assertFail();
            if (Tools::isSampler(t->elem)) {
                if (first) groups->push(Group{t->elem, first, last, count});
            } else if (t->elem->isFloatVec() && t->elem->size == 4 && t->count.kind == SizeDecl::Kind::SConst) {
                r->params = first;
                r->paramsSize = t->count.n;
            } else if (t->elem->is(Type::Kind::TBuffer)) {
                r->buffers = first;
                r->bufferCount = count;
            } else {
                assertFail();
            }
            break;
        }
        case VarKind::Global: {
            AllocGlobal* first = nullptr;
            AllocGlobal* last = nullptr;
            for (Flatten::Alloc* a : *allocs) {
                if (!a->v) continue;
                auto* gl = new AllocGlobal(a->pos, getPath(a->v), a->v->type);
                if (last)
                    last->next = gl;
                else
                    first = gl;
                last = gl;
            }
            Type* t = g->type;
            if (!t->is(Type::Kind::TArray) || !t->elem->isFloatVec() || t->elem->size != 4 ||
                t->count.kind != SizeDecl::Kind::SConst)
                assertFail();
            r->globals = first;
            r->globalsSize = t->count.n;
            break;
        }
        default: assertFail();
        }
    }
    // Texture units: 2D samplers, then 2D arrays, then cube maps, then channels.
    groups->sort([](const Group& a, const Group& b) {
        return static_cast<rt::Int>(a.elem->kind) - static_cast<rt::Int>(b.elem->kind);
    });
    AllocParam* tail = nullptr;
    for (const Group& g : *groups) {
        if (tail)
            tail->next = g.first;
        else
            r->textures = g.first;
        tail = g.last;
        r->texturesCount += g.count;
    }
    if (!r->params) r->paramsSize = 0;
    if (!r->globals) r->globalsSize = 0;
    if (!r->buffers) r->bufferCount = 0;
    return r;
}

void Cache::initGlobals(RuntimeShader* r, RuntimeShaderData* s) {
    for (AllocGlobal* g = s->globals; g; g = g->next) r->globals->set(g->gid, true);
    for (AllocParam* p = s->params; p; p = p->next)
        if (p->perObjectGlobal) r->globals->set(p->perObjectGlobal->gid, true);
}

rt::String Cache::getPath(TVar* v) { return v->parent ? getPath(v->parent) + u"." + v->name : v->name; }

}  // namespace gsl
