#include "gsl/DynamicShader.h"

#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "gsl/ShaderClass.h"
#include "gsl/SharedShader.h"
#include "gsl/Tools.h"
#include "rt/Error.h"

namespace gsl {

namespace {

// The value a parameter of the type starts with; absent for textures and arrays.
rt::Dyn defaultValue(Type* t) {
    switch (t->kind) {
    case Type::Kind::TInt: return rt::Dyn(rt::Int(0));
    case Type::Kind::TFloat: return rt::Dyn(0.0);
    case Type::Kind::TBool: return rt::Dyn(false);
    case Type::Kind::TVec: return rt::Dyn(static_cast<rt::Object*>(new g3d::Vector(0, 0, 0, 1)));
    case Type::Kind::TMat3:
    case Type::Kind::TMat4:
    case Type::Kind::TMat3x4: return rt::Dyn(static_cast<rt::Object*>(g3d::Matrix::I()));
    default: return rt::Dyn();
    }
}

}  // namespace

DynamicShader::DynamicShader(SharedShader* shared) {
    shader = shared;
    priority = 0;
    // The program is already bound: only the constants are marked.
    constModified = true;
    for (TVar* v : *shared->data->vars) addVarIndex(v, nullptr, nullptr);
}

ShaderClass* DynamicShader::CLASS() {
    static ShaderClass* c = new ShaderClass(u"gsl.DynamicShader", Shader::CLASS(), rt::String());
    return c;
}

void DynamicShader::addVarIndex(TVar* v, ParamAccess* access, rt::DynRecord* parent) {
    if (v->kind != VarKind::Param) return;
    bool top = access == nullptr;
    if (!top) {
        // A copy: the caller goes on changing its own field list.
        access = new ParamAccess(access->index, access->fields ? access->fields->copy() : new rt::Array<rt::String>());
    }
    if (v->type->is(Type::Kind::TStruct)) {
        auto* record = new rt::DynRecord();
        if (top) {
            access = new ParamAccess(values->length(), new rt::Array<rt::String>());
            varNames->set(v->name, values->length());
            values->push(rt::Dyn(record));
        } else {
            parent->set(v->name, rt::Dyn(record));
        }
        for (TVar* m : *v->type->fields) {
            access->fields->push(m->name);
            addVarIndex(m, access, record);
            access->fields->pop();
        }
        return;
    }
    rt::Dyn value = defaultValue(v->type);
    if (top) {
        access = new ParamAccess(values->length(), nullptr);
        varNames->set(v->name, values->length());
        values->push(value);
    } else {
        parent->set(v->name, value);
    }
    varIndexes->set(v->id, accesses->length());
    accesses->push(access);
}

rt::Dyn DynamicShader::getParamValue(rt::Int index) {
    if (index < 0 || index >= accesses->length()) throw rt::Error(u"assert");
    ParamAccess* a = (*accesses)[index];
    rt::Dyn v = (*values)[a->index];
    if (a->fields)
        for (const rt::String& f : *a->fields) {
            if (v.kind() != rt::Dyn::Kind::Record) return rt::Dyn();
            v = v.asRecord()->get(f);
        }
    return v;
}

rt::Float DynamicShader::getParamFloatValue(rt::Int index) {
    rt::Dyn v = getParamValue(index);
    return v.kind() == rt::Dyn::Kind::Null ? 0 : v.asFloat();
}

void DynamicShader::updateConstants(Globals* globals) {
    rt::UInt bits = 0;
    for (ShaderConst* c = shader->consts; c; c = c->next) {
        // Constants read from the globals are added by updateConstantsFinal.
        if (c->v->kind == VarKind::Global) continue;
        rt::Int* index = varIndexes->getPtr(c->v->id);
        rt::Dyn value = getParamValue(index ? *index : 0);
        switch (c->v->type->kind) {
        case Type::Kind::TInt: {
            rt::Int n = value.kind() == rt::Dyn::Kind::Null ? 0 : value.asInt();
            if (c->bits < 32 && (static_cast<rt::UInt>(n) >> c->bits) != 0) throw rt::Error(u"Constant outside range");
            bits += static_cast<rt::UInt>(n) << c->pos;
            break;
        }
        case Type::Kind::TBool:
            if (value.kind() != rt::Dyn::Kind::Null && value.asBool()) bits += 1u << c->pos;
            break;
        case Type::Kind::TChannel: throw rt::Error(u"TODO:" + Tools::toString(c->v->type));
        default: throw rt::Error(u"assert");
        }
    }
    constBits = static_cast<rt::Int>(bits);
    updateConstantsFinal(globals);
}

rt::String DynamicShader::toString() const { return u"DynamicShader<" + shader->data->name + u">"; }

rt::Dyn DynamicShader::hscriptGet(const rt::String& name) {
    if (rt::Int* entry = varNames->getPtr(name)) return (*values)[*entry];
    if (name == u"priority") return rt::Dyn(priority);
    if (name == u"constBits") return rt::Dyn(constBits);
    if (name == u"constModified") return rt::Dyn(constModified);
    return rt::Dyn();
}

rt::Dyn DynamicShader::hscriptSet(const rt::String& name, const rt::Dyn& value) {
    if (rt::Int* entry = varNames->getPtr(name)) {
        (*values)[*entry] = value;
    } else if (name == u"priority") {
        priority = value.asInt();
    } else if (name == u"constBits") {
        constBits = value.asInt();
    } else if (name == u"constModified") {
        constModified = value.asBool();
    } else {
        // The object has no property of that name to hold the value.
        throw rt::Error(u"DynamicShader has no field " + name);
    }
    return value;
}

}  // namespace gsl
