#include "gsl/Flatten.h"

#include "gsl/Error.h"
#include "gsl/Tools.h"
#include "rt/Error.h"

namespace gsl {

namespace {

using K = Type::Kind;
using D = TExprDef::Kind;

[[noreturn]] void fail() { throw rt::Error(u"assert"); }

rt::String vecTypeName(VecType vt) {
    switch (vt) {
        case VecType::VInt: return u"VInt";
        case VecType::VFloat: return u"VFloat";
        case VecType::VBool: return u"VBool";
    }
    return u"VFloat";
}

TExpr* intConst(rt::Int i, Position* p) { return new TExpr(TExprDef::TConst(Const::CInt(i)), Type::TInt(), p); }

// A call of a built-in, the callee typed as a function of no known signature.
TExpr* callGlobal(TGlobal g, rt::Array<TExpr*>* args, Type* t, Position* p) {
    auto* callee = new TExpr(TExprDef::TGlobal(g), Type::TFun(new rt::Array<FunType*>()), p);
    return new TExpr(TExprDef::TCall(callee, args), t, p);
}

bool isGlobalCall(TExpr* e, TGlobal g) {
    return e->e->kind == D::TCall && e->e->e1->e->kind == D::TGlobal && e->e->e1->e->g == g;
}

}  // namespace

ShaderData* Flatten::flatten(ShaderData* s, FunctionKind kind) {
    globals = new rt::Array<TVar*>();
    params = new rt::Array<TVar*>();
    outVars = new rt::Array<TVar*>();
    varMap = new rt::Map<TVar*, Alloc*>();
    allocData = new rt::Map<TVar*, rt::Array<Alloc*>*>();
    for (TVar* v : *s->vars) gatherVar(v);
    rt::String prefix;
    switch (kind) {
        case FunctionKind::Vertex: prefix = u"vertex"; break;
        case FunctionKind::Fragment: prefix = u"fragment"; break;
        default: fail();
    }
    pack(prefix + u"Globals", VarKind::Global, globals, VecType::VFloat);
    pack(prefix + u"Params", VarKind::Param, params, VecType::VFloat);

    auto* all = globals->concat(params);
    auto* textures = packTextures(prefix + u"Textures", all, K::TSampler2D);
    textures = textures->concat(packTextures(prefix + u"TexturesCube", all, K::TSamplerCube));
    textures = textures->concat(packTextures(prefix + u"TexturesArray", all, K::TSampler2DArray));
    packBuffers(all);

    auto* funs = new rt::Array<TFunction*>();
    for (TFunction* f : *s->funs) funs->push(mapFun(f, [this](TExpr* e) { return mapExpr(e); }));
    // Texture slots were placed four apart so that reads find their element as a row; from now
    // on their position is the element index.
    for (Alloc* a : *textures) a->pos >>= 2;

    auto* out = new ShaderData();
    out->name = s->name;
    out->vars = outVars;
    out->funs = funs;
    return out;
}

TFunction* Flatten::mapFun(TFunction* f, const rt::Fn<TExpr*(TExpr*)>& mapping) {
    auto* n = new TFunction();
    n->kind = f->kind;
    n->ret = f->ret;
    n->args = f->args;
    n->ref = f->ref;
    n->expr = mapping(f->expr);
    return n;
}

void Flatten::gatherVar(TVar* v) {
    if (v->type->is(K::TStruct)) {
        for (TVar* m : *v->type->fields) gatherVar(m);
        return;
    }
    switch (v->kind) {
        case VarKind::Global:
            (Tools::hasQualifier(v, VarQualifier::PerObject()) ? params : globals)->push(v);
            break;
        case VarKind::Param: params->push(v); break;
        default: outVars->push(v);
    }
}

rt::Int Flatten::varSize(Type* t, VecType vt) {
    switch (t->kind) {
        case K::TInt:
        case K::TFloat:
            if (vt == VecType::VFloat) return 1;
            break;
        case K::TMat3:
        case K::TMat3x4:
            if (vt == VecType::VFloat) return 12;
            break;
        case K::TMat4:
            if (vt == VecType::VFloat) return 16;
            break;
        case K::TVec:
            if (t->vecType == vt) return t->size;
            break;
        case K::TArray:
            if (t->count.kind == SizeDecl::Kind::SConst) return t->count.n * varSize(t->elem, vt);
            break;
        default: break;
    }
    throw rt::Error(Tools::toString(t) + u" size unknown for type " + vecTypeName(vt));
}

void Flatten::pack(const rt::String& name, VarKind kind, rt::Array<TVar*>* vars, VecType vt) {
    auto* g = new TVar(Tools::allocVarId(), name, nullptr, kind);
    rt::Int pos = 0;
    auto* allocs = new rt::Array<Alloc*>();
    for (TVar* v : *vars) {
        if (Tools::isSampler(v->type) || v->type->is(K::TBuffer)) continue;
        rt::Int size = varSize(v->type, vt);
        // Best fit among the free slots; the first of equal sizes.
        rt::Int best = -1;
        for (rt::Int i = 0; i < allocs->length(); i++) {
            Alloc* a = (*allocs)[i];
            if (a->v || a->size < size) continue;
            if (best < 0 || a->size < (*allocs)[best]->size) best = i;
        }
        if (best >= 0) {
            Alloc* slot = (*allocs)[best];
            if (slot->size > size) {
                allocs->insert(best + 1, new Alloc(g, vt, slot->pos + size, slot->size - size));
                slot->size = size;
            }
            slot->v = v;
            varMap->set(v, slot);
            continue;
        }
        auto* slot = new Alloc(g, vt, pos, size);
        slot->v = v;
        allocs->push(slot);
        varMap->set(v, slot);
        pos += size;
        if (size & 3) {
            // The rest of the last row stays free for smaller values.
            rt::Int pad = (-size) & 3;
            allocs->push(new Alloc(g, vt, pos, pad));
            pos += pad;
        }
    }
    g->type = Type::TArray(Type::TVec(4, vt), SizeDecl::SConst(pos >> 2));
    if (pos > 0) {
        outVars->push(g);
        allocData->set(g, allocs);
    }
}

rt::Array<Flatten::Alloc*>* Flatten::packTextures(const rt::String& name, rt::Array<TVar*>* vars, Type::Kind st) {
    Type* elem = st == K::TSampler2D      ? Type::TSampler2D()
                 : st == K::TSamplerCube ? Type::TSamplerCube()
                 : st == K::TSampler2DArray ? Type::TSampler2DArray()
                                            : nullptr;
    if (!elem) fail();
    auto* g = new TVar(Tools::allocVarId(), name, elem, VarKind::Param);
    auto* slots = new rt::Array<Alloc*>();
    for (TVar* v : *vars) {
        // Channels are read from 2D textures.
        if (!(v->type->kind == st || (st == K::TSampler2D && v->type->is(K::TChannel)))) continue;
        auto* slot = new Alloc(g, std::nullopt, 4 * slots->length(), 1);
        slot->v = v;
        slots->push(slot);
        varMap->set(v, slot);
    }
    g->type = Type::TArray(elem, SizeDecl::SConst(slots->length()));
    if (slots->length() > 0) {
        outVars->push(g);
        allocData->set(g, slots);
    }
    return slots;
}

void Flatten::packBuffers(rt::Array<TVar*>* vars) {
    auto* g = new TVar(Tools::allocVarId(), u"buffers", nullptr, VarKind::Param);
    auto* slots = new rt::Array<Alloc*>();
    for (TVar* v : *vars) {
        if (!v->type->is(K::TBuffer)) continue;
        // Uniform blocks are declared as they are: their references stay.
        auto* slot = new Alloc(g, std::nullopt, slots->length(), 1);
        slot->v = v;
        slots->push(slot);
        outVars->push(v);
    }
    g->type = Type::TArray(Type::TBuffer(Type::TVoid(), SizeDecl::SConst(0)), SizeDecl::SConst(slots->length()));
    allocData->set(g, slots);
}

// A packed array of no elements takes no room: a read of it would read its neighbours' values,
// or a table that is not declared at all.
static void refuseEmpty(_Flatten::Alloc* a, TVar* v, Position* p) {
    if (a->size == 0 && v->type->is(K::TArray))
        Error::t(u"Read of " + v->name + u", an array of no elements (check the constant that sizes it)", p);
}

TExpr* Flatten::mapExpr(TExpr* e) {
    TExprDef* d = e->e;
    if (d->kind == D::TVar) {
        Alloc* a = varMap->get(d->v);
        if (!a) return optimize(e);
        refuseEmpty(a, d->v, e->p);
        return optimize(access(a, d->v->type, e->p, ARead::AIndex(a)));
    }
    if (d->kind == D::TArray && d->e1->e->kind == D::TVar && !d->e2->e->isConst(Const::Kind::CInt)) {
        TVar* v = d->e1->e->v;
        Alloc* a = varMap->get(v);
        if (a) refuseEmpty(a, v, e->p);
        if (a && v->type->is(K::TArray)) {
            Type* et = v->type->elem;
            rt::Int stride = varSize(et, VecType::VFloat);
            if (stride == 0 || (stride & 3) != 0)
                Error::t(u"Dynamic access to an Array which size is not 4 components-aligned is not allowed", e->p);
            auto* args = new rt::Array<TExpr*>();
            args->push(mapExpr(d->e2));
            TExpr* index = callGlobal(TGlobal::ToInt, args, Type::TInt(), e->p);
            if (stride / 4 != 1)
                index = new TExpr(TExprDef::TBinop(Binop::OpMult, index, intConst(stride / 4, e->p)), Type::TInt(), e->p);
            return optimize(access(a, et, e->p, ARead::AOffset(a, stride / 4, index)));
        }
    }
    return optimize(Tools::map(e, [this](TExpr* x) { return mapExpr(x); }));
}

TExpr* Flatten::access(Alloc* a, Type* t, Position* pos, ARead read) {
    Type* rowType = a->t ? Type::TVec(4, *a->t) : nullptr;
    auto row = [&](rt::Int k) -> TExpr* {
        rt::Int r = (a->pos >> 2) + k;
        TExpr* index;
        if (read.kind == ARead::Kind::AIndex)
            index = intConst(r, pos);
        else if (r == 0)
            index = read.index;
        else
            index = new TExpr(TExprDef::TBinop(Binop::OpAdd, read.index, intConst(r, pos)), Type::TInt(), pos);
        auto* array = new TExpr(TExprDef::TVar(a->g), a->g->type, pos);
        return new TExpr(TExprDef::TArray(array, index), rowType, pos);
    };
    auto rows = [&](rt::Int n) {
        auto* list = new rt::Array<TExpr*>();
        for (rt::Int k = 0; k < n; k++) list->push(row(k));
        return list;
    };
    auto swizzle = [&](TExpr* x, rt::Int from, rt::Int n, Type* st) {
        auto* comps = new rt::Array<Component>();
        for (rt::Int k = 0; k < n; k++) comps->push((*Tools::SWIZ())[from + k]);
        return new TExpr(TExprDef::TSwiz(x, comps), st, pos);
    };

    if (Tools::isSampler(t)) {
        TExpr* r = row(0);
        r->t = t;
        return r;
    }
    switch (t->kind) {
        case K::TMat3: {
            auto* args = new rt::Array<TExpr*>();
            args->push(access(a, Type::TMat3x4(), pos, read));
            return callGlobal(TGlobal::Mat3, args, t, pos);
        }
        case K::TMat4: return callGlobal(TGlobal::Mat4, rows(4), t, pos);
        case K::TMat3x4: return callGlobal(TGlobal::Mat3x4, rows(3), t, pos);
        case K::TArray:
            if (t->count.kind == SizeDecl::Kind::SConst) {
                rt::Int n = t->count.n;
                rt::Int s = n > 0 ? a->size / n : 0;
                auto* list = new rt::Array<TExpr*>();
                for (rt::Int k = 0; k < n; k++) {
                    auto* ak = new Alloc(a->g, a->t, a->pos + k * s, s);
                    ak->v = a->v;
                    list->push(access(ak, t->elem, pos, ARead::AIndex(ak)));
                }
                return new TExpr(TExprDef::TArrayDecl(list), t, pos);
            }
            break;
        default: break;
    }
    if (!a->t) fail();
    rt::Int n = varSize(t, *a->t);
    if (n > 4) Error::t(u"Access not supported for " + Tools::toString(t), nullptr);
    Type* readType = t->is(K::TInt) ? Type::TFloat() : t;
    rt::Int first = a->pos & 3;
    TExpr* value;
    if (n == 4) {
        if (first != 0) fail();
        value = row(0);
        value->t = readType;
    } else if (first + n <= 4) {
        value = swizzle(row(0), first, n, readType);
    } else {
        // Only the elements of a packed vec3 array reach past the end of a row: the value is
        // put together from the end of one row and the start of the next.
        rt::Int head = 4 - first;
        auto* parts = new rt::Array<TExpr*>();
        parts->push(swizzle(row(0), first, head, head == 1 ? Type::TFloat() : Type::TVec(head, *a->t)));
        parts->push(swizzle(row(1), 0, n - head, n - head == 1 ? Type::TFloat() : Type::TVec(n - head, *a->t)));
        value = callGlobal(n == 3 ? TGlobal::Vec3 : TGlobal::Vec2, parts, readType, pos);
    }
    if (t->is(K::TInt)) {
        auto* args = new rt::Array<TExpr*>();
        args->push(value);
        return callGlobal(TGlobal::ToInt, args, t, pos);
    }
    return value;
}

TExpr* Flatten::optimize(TExpr* e) {
    TExprDef* d = e->e;
    if (d->kind == D::TArray && d->e1->e->kind == D::TArrayDecl && d->e2->e->isConst(Const::Kind::CInt)) {
        rt::Array<TExpr*>* list = d->e1->e->list;
        rt::Int i = d->e2->e->c.i;
        if (i < 0 || i >= list->length()) Error::t(u"Reading outside array bounds", e->p);
        return (*list)[i];
    }
    if (isGlobalCall(e, TGlobal::Mat3x4) && d->list->length() == 1 && isGlobalCall((*d->list)[0], TGlobal::Mat4)) {
        // mat3x4(mat4(r0, r1, r2, r3)) keeps the first three rows: drop trailing arguments
        // worth exactly one row.
        rt::Array<TExpr*>* args = (*d->list)[0]->e->list;
        rt::Int size = 0;
        rt::Int k = args->length();
        while (k > 0 && size < 4) size += varSize((*args)[--k]->t, VecType::VFloat);
        if (size != 4) return e;
        while (args->length() > k) args->pop();
        return callGlobal(TGlobal::Mat3x4, args, e->t, e->p);
    }
    return e;
}

}  // namespace gsl
