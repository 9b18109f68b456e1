#include "tool/ShaderTool.h"

#include <cmath>

#include "g3d/Engine.h"
#include "g3d/impl/Driver.h"
#include "gsl/Ast.h"
#include "gsl/RuntimeShader.h"
#include "gsl/Shader.h"
#include "gsl/ShaderInstanceDesc.h"
#include "gsl/ShaderList.h"
#include "gsl/SharedShader.h"
#include "gsl/Tools.h"
#include "rt/Clock.h"
#include "shader/Base2d.h"
#include "tool/LogUtils.h"

namespace tool {

namespace {

rt::Int bitAt(rt::Array<rt::Int>* bits, rt::Int i) { return i >= 0 && i < bits->length() ? (*bits)[i] : 0; }

}  // namespace

shader::Base2d* ShaderTool::createBase2dShader() {
    auto* s = new shader::Base2d();
    s->displaceOcc__ = 0;
    s->flipY__ = 0;
    s->depthValue__ = 0;
    s->zValue__ = 0;
    g3d::Engine* engine = g3d::Engine::CURRENT;
    if (engine && engine->driver && engine->driver->hasFeature(g3d::impl::Feature::BottomLeftCoords)) s->flipY__ = 1;
    s->priority = 100;
    return s;
}

gsl::ShaderList* ShaderTool::createFallbackShaderList(gsl::Shader* shader) {
    shader::Base2d* base = createBase2dShader();
    base->isRelative__ = true;
    // The base shader's constants are its own parameters: no global feeds them.
    base->updateConstants(nullptr);
    return new gsl::ShaderList(shader, new gsl::ShaderList(base));
}

ShaderCacheErrorData* ShaderTool::getErrorDataFromShaderList(gsl::ShaderList* list) {
    auto* entries = new rt::Array<ShaderCacheEntry*>();
    for (gsl::ShaderList* l = list; l; l = l->next) entries->push(new ShaderCacheEntry(l->s->constBits, l->s->shader));
    return getShaderCacheErrorData(entries);
}

ShaderCacheErrorData* ShaderTool::getErrorDataFromRuntimeShader(gsl::RuntimeShader* runtimeShader) {
    auto* entries = new rt::Array<ShaderCacheEntry*>();
    if (runtimeShader->spec)
        for (gsl::ShaderInstanceDesc* d : *runtimeShader->spec->instances)
            entries->push(new ShaderCacheEntry(d->bits, d->shader));
    return getShaderCacheErrorData(entries);
}

ShaderCacheErrorData* ShaderTool::getShaderCacheErrorData(rt::Array<ShaderCacheEntry*>* entries) {
    auto* out = new ShaderCacheErrorData();
    out->shaderLinker = rt::String(LINKER_SYMBOL) + u"_undefined";
    auto* bitArray = new rt::Array<rt::Int>(CONST_BITS);
    rt::String text = u"";
    rt::Int n = entries->length();
    for (rt::Int i = 0; i < n; i++) {
        ShaderCacheEntry* e = (*entries)[i];
        rt::String name = e->shader && e->shader->data ? e->shader->data->name : rt::String(u"");
        if (name.contains(LINKER_SYMBOL)) {
            out->shaderLinker = name;
        } else {
            for (rt::Int j = 0; j < CONST_BITS; j++) bitArray->set(j, (e->bits >> j) & 1);
            text = text + name + u"(";
            bool first = true;
            for (gsl::ShaderConst* c = e->shader ? e->shader->consts : nullptr; c; c = c->next) {
                if (!first) text = text + u",";
                first = false;
                text = text + c->v->name + u"=" + getShaderValueLiteral(bitArray, c);
            }
            text = text + u")";
        }
        if (i != n - 1) text = text + u" + ";
    }
    out->missingCombinationLiteral = text;
    out->timestamp = std::floor(rt::Clock::nowMs() / 1000) * 1000;
    return out;
}

rt::String ShaderTool::getShaderValueLiteral(rt::Array<rt::Int>* bitArray, gsl::ShaderConst* c) {
    switch (c->v->type->kind) {
    case gsl::Type::Kind::TInt: {
        rt::Int v = 0;
        for (rt::Int k = 0; k < c->bits; k++) v += bitAt(bitArray, c->pos + k) << k;
        return rt::String::ofInt(v);
    }
    case gsl::Type::Kind::TBool:
        return bitAt(bitArray, c->pos) == 1 ? rt::String(u"true") : rt::String(u"false");
    default:
        LogUtils::logError(u"Unsupported type " + gsl::Tools::toString(c->v->type) +
                           u" for shader const param deserialization");
        return u"undefined";
    }
}

}  // namespace tool
