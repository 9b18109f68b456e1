#include "g3d/pass/ShaderManager.h"

#include "g3d/Buffer.h"
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/mat/Texture.h"
#include "g3d/shader/Buffers.h"
#include "g3d/shader/ShaderBuffers.h"
#include "gsl/AllocGlobal.h"
#include "gsl/AllocParam.h"
#include "gsl/Cache.h"
#include "gsl/Globals.h"
#include "gsl/RuntimeShader.h"
#include "gsl/Shader.h"
#include "gsl/ShaderInstance.h"
#include "gsl/ShaderList.h"
#include "gsl/Tools.h"
#include "rt/Error.h"

namespace g3d::pass {

namespace {

using K = gsl::Type::Kind;

// The shader of the draw's list that a record's instance number names: the output shader
// counts 0, so k >= 1 is the k-th shader of the list, and 0 reads as the first.
gsl::Shader* owner(gsl::ShaderList* list, rt::Int instance) {
    for (rt::Int k = instance; k > 1 && list; k--) list = list->next;
    if (!list) throw rt::Error(u"assert");
    return list->s;
}

void put(rt::Array<float>* out, rt::Int pos, rt::Float v) { out->set(pos, static_cast<float>(v)); }

bool isAbsent(const rt::Dyn& v) { return v.kind() == rt::Dyn::Kind::Null; }

// The texture of a value: a texture, or the texture of a channel value.
mat::Texture* textureOf(const rt::Dyn& v) {
    if (v.kind() != rt::Dyn::Kind::Object) return nullptr;
    if (auto* c = dynamic_cast<gsl::ChannelValue*>(v.asObject())) return c->texture;
    return dynamic_cast<mat::Texture*>(v.asObject());
}

}  // namespace

bool ShaderManager::STRICT = true;

ShaderManager::ShaderManager(rt::Array<gsl::Output*>* output)
    : globals(new gsl::Globals()), shaderCache(gsl::Cache::get()), currentOutput(new gsl::ShaderList(nullptr)) {
    setOutput(output);
}

void ShaderManager::setOutput(rt::Array<gsl::Output*>* output) {
    if (!output) {
        output = new rt::Array<gsl::Output*>();
        auto* color = new gsl::Output(gsl::Output::Kind::Value);
        color->path = u"output.color";
        output->push(color);
    }
    currentOutput->s = shaderCache->getLinkShader(output);
}

gsl::RuntimeShader* ShaderManager::compileShaders(gsl::ShaderList* list) {
    // Channel ids only mean something within one draw.
    globals->maxChannels = 0;
    for (gsl::ShaderList* l = list; l; l = l->next) l->s->updateConstants(globals);
    currentOutput->next = list;
    gsl::RuntimeShader* s = nullptr;
    try {
        s = shaderCache->link(currentOutput);
    } catch (...) {
        currentOutput->next = nullptr;
        throw;
    }
    currentOutput->next = nullptr;
    return s;
}

void ShaderManager::fillGlobals(shader::Buffers* buf, gsl::RuntimeShader* s) {
    for (auto [half, out] : {std::pair{s->vertex, buf->vertex}, {s->fragment, buf->fragment}}) {
        for (gsl::AllocGlobal* g = half->globals; g; g = g->next) {
            rt::Dyn* v = globals->map->getPtr(g->gid);
            if (!v || isAbsent(*v)) {
                if (!(g->path == u"__consts__")) throw rt::Error(u"Missing global value " + g->path);
                // The flattener's constant table travels as a global of its own.
                rt::Int n = half->consts ? half->consts->length() : 0;
                for (rt::Int i = 0; i < n; i++) put(out->globals, g->pos + i, (*half->consts)[i]);
                continue;
            }
            fillRec(*v, g->type, out->globals, g->pos);
        }
    }
}

void ShaderManager::fillParams(shader::Buffers* buf, gsl::RuntimeShader* s, gsl::ShaderList* list) {
    // The value of a record: from the globals for a per-object global, else from its shader.
    auto valueOf = [&](gsl::AllocParam* p) -> rt::Dyn {
        if (gsl::AllocGlobal* g = p->perObjectGlobal) {
            rt::Dyn* v = globals->map->getPtr(g->gid);
            if (!v || isAbsent(*v))
                throw rt::Error(u"Missing global value " + g->path + u" for shader " + shaderInfo(list, g->path));
            return *v;
        }
        return owner(list, p->instance)->getParamValue(p->index);
    };
    auto missing = [&](gsl::AllocParam* p) {
        return rt::Error(u"Missing param value " + owner(list, p->instance)->toString() + u"." + p->name);
    };
    for (auto [half, out] : {std::pair{s->vertex, buf->vertex}, {s->fragment, buf->fragment}}) {
        if (!half) throw rt::Error(u"assert");
        for (gsl::AllocParam* p = half->params; p; p = p->next) {
            if (p->type->kind == K::TFloat && !p->perObjectGlobal) {
                put(out->params, p->pos, owner(list, p->instance)->getParamFloatValue(p->index));
                continue;
            }
            rt::Dyn v = valueOf(p);
            if (p->perObjectGlobal && p->type->kind == K::TChannel) v = rt::Dyn(static_cast<rt::Object*>(textureOf(v)));
            if (isAbsent(v)) throw missing(p);
            fillRec(v, p->type, out->params, p->pos);
        }
        rt::Int k = 0;
        for (gsl::AllocParam* p = half->textures; p; p = p->next, k++) {
            rt::Dyn v = valueOf(p);
            if (isAbsent(v) && STRICT) throw missing(p);
            out->tex->set(k, textureOf(v));
        }
        k = 0;
        for (gsl::AllocParam* p = half->buffers; p; p = p->next, k++) {
            rt::Dyn v = valueOf(p);
            if (isAbsent(v) && STRICT) throw missing(p);
            if (!out->buffers) out->buffers = new rt::Array<Buffer*>();
            out->buffers->set(k, isAbsent(v) ? nullptr : dynamic_cast<Buffer*>(v.asObject()));
        }
    }
}

rt::Int ShaderManager::fillRec(const rt::Dyn& value, gsl::Type* type, rt::Array<float>* out, rt::Int pos) {
    switch (type->kind) {
    case K::TInt:
    case K::TFloat: put(out, pos, value.asFloat()); return 1;
    case K::TVec: {
        auto* v = dynamic_cast<Vector*>(value.asObject());
        if (!v) throw rt::Error(u"assert " + gsl::Tools::toString(type));
        put(out, pos, v->x);
        put(out, pos + 1, v->y);
        if (type->size >= 3) put(out, pos + 2, v->z);
        if (type->size == 4) put(out, pos + 3, v->w);
        return type->size;
    }
    case K::TMat3:
    case K::TMat4:
    case K::TMat3x4: {
        auto* m = dynamic_cast<Matrix*>(value.asObject());
        if (!m) throw rt::Error(u"assert " + gsl::Tools::toString(type));
        const rt::Float e[4][4] = {{m->_11, m->_12, m->_13, m->_14},
                                   {m->_21, m->_22, m->_23, m->_24},
                                   {m->_31, m->_32, m->_33, m->_34},
                                   {m->_41, m->_42, m->_43, m->_44}};
        // Column by column: the GLSL matrix built from these rows equals the row-major one.
        rt::Int columns = type->kind == K::TMat4 ? 4 : 3;
        for (rt::Int c = 0; c < columns; c++)
            for (rt::Int r = 0; r < 4; r++) put(out, pos + c * 4 + r, type->kind == K::TMat3 && r == 3 ? 0 : e[r][c]);
        return columns * 4;
    }
    case K::TStruct: {
        rt::DynRecord* rec = value.kind() == rt::Dyn::Kind::Record ? value.asRecord() : nullptr;
        if (!rec) throw rt::Error(u"assert " + gsl::Tools::toString(type));
        rt::Int size = 0;
        for (gsl::TVar* f : *type->fields) size += fillRec(rec->get(f->name), f->type, out, pos + size);
        return size;
    }
    case K::TArray: {
        if (type->count.kind != gsl::SizeDecl::Kind::SConst) break;
        rt::Int n = type->count.n;
        rt::DynArray* a = value.kind() == rt::Dyn::Kind::Array ? value.asArray() : nullptr;
        rt::Int len = a ? a->length() : 0;
        gsl::Type* et = type->elem;
        if (et->kind == K::TFloat) {
            // Shader classes keep float lists as typed arrays (the blur's weights and offsets).
            if (auto* floats = value.kind() == rt::Dyn::Kind::Object ? dynamic_cast<rt::Array<rt::Float>*>(value.asObject()) : nullptr) {
                for (rt::Int i = 0; i < n && i < floats->length(); i++) put(out, pos + i, (*floats)[i]);
                return n;
            }
            for (rt::Int i = 0; i < n && i < len; i++) put(out, pos + i, (*a)[i].asFloat());
            return n;
        }
        if (et->isFloatVec() && et->size == 4) {
            for (rt::Int i = 0; i < n && i < len; i++) {
                auto* v = dynamic_cast<Vector*>((*a)[i].asObject());
                if (!v) break;
                put(out, pos + i * 4, v->x);
                put(out, pos + i * 4 + 1, v->y);
                put(out, pos + i * 4 + 2, v->z);
                put(out, pos + i * 4 + 3, v->w);
            }
            return 4 * n;
        }
        if (et->kind == K::TMat3x4) {
            for (rt::Int i = 0; i < n && i < len; i++) {
                if (isAbsent((*a)[i])) break;
                fillRec((*a)[i], et, out, pos + i * 12);
            }
            return 12 * n;
        }
        rt::Int size = 0, at = pos;
        for (rt::Int i = 0; i < n && i < len; i++) {
            if (isAbsent((*a)[i])) break;
            size = fillRec((*a)[i], et, out, at);
            at += size;
        }
        return size * n;
    }
    default: break;
    }
    throw rt::Error(u"assert " + gsl::Tools::toString(type));
}

rt::String ShaderManager::shaderInfo(gsl::ShaderList* list, const rt::String& name) {
    rt::Int dot = name.lastIndexOf(u".");
    rt::String own = dot >= 0 ? name.substr(dot + 1) : name;
    for (gsl::ShaderList* l = list; l; l = l->next) {
        if (!l->s->instance) continue;
        for (gsl::TVar* v : *l->s->instance->shader->vars)
            if (v->name == own) return l->s->toString();
    }
    return u"(not found)";
}

}  // namespace g3d::pass
