#include "shader/GlowKey.h"

#include "g3d/mat/Texture.h"
#include "g3d/mat/Wrap.h"
#include "g3d/shader/ColorVector.h"
#include "gsl/ShaderClass.h"
#include "src/shader/GlowKey.gsl.h"
#include "tool/LogUtils.h"

namespace shader {

namespace {

constexpr rt::UInt OPAQUE = 0xFF000000u;

rt::Int opaque(rt::Int c) { return static_cast<rt::Int>(static_cast<rt::UInt>(c) | OPAQUE); }

}  // namespace

GlowKey::GlowKey(rt::Array<GlowData*>* datas) {
    priority = 0;
    initialize();
    setGlowDatas(datas);
    priority = 29;
}

gsl::ShaderClass* GlowKey::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.GlowKey", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_GlowKey));
    return c;
}

rt::Dyn GlowKey::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(animated__);
    case 1: return rt::Dyn(colorsCount__);
    case 2: return rt::Dyn(static_cast<rt::Object*>(colorKeys__));
    case 3: return rt::Dyn(static_cast<rt::Object*>(innerColors__));
    case 4: return rt::Dyn(static_cast<rt::Object*>(outerColors__));
    case 5: return rt::Dyn(static_cast<rt::Object*>(power__));
    case 6: return rt::Dyn(static_cast<rt::Object*>(animationMap__));
    case 7: return rt::Dyn(static_cast<rt::Object*>(animationParams__));
    case 8: return rt::Dyn(glowColorFactor__);
    default: return rt::Dyn();
    }
}

rt::Float GlowKey::getParamFloatValue(rt::Int index) { return index == 8 ? glowColorFactor__ : 0; }

void GlowKey::updateConstants(gsl::Globals* globals) {
    constBits = animated__ ? 1 : 0;
    updateConstantsFinal(globals);
}

void GlowKey::setGlowDatas(rt::Array<GlowData*>* datas) {
    if (!datas) {
        colorsCount__ = 0;
        return;
    }
    if (datas->length() > MAX_COUNT) {
        tool::LogUtils::logError(u"Trying to set too many colors data. Keeping only the " + rt::String::ofInt(MAX_COUNT) +
                                 u" first.");
        auto* cut = new rt::Array<GlowData*>();
        for (rt::Int i = 0; i < MAX_COUNT; i++) cut->push((*datas)[i]);
        datas = cut;
    }
    colorsCount__ = datas->length();
    constModified = true;
    for (rt::Int i = 0; i < datas->length(); i++) applyGlowData(i, (*datas)[i]);
}

void GlowKey::setGlowData(rt::Int i, GlowData* data) { applyGlowData(i, data); }

void GlowKey::complete(GlowData* data) {
    if (!data->key) data->key = DEFAULT_KEY;
    if (!data->outer) data->outer = data->inner;
    if (!data->power) data->power = 1.0;
    if (g3d::mat::Texture* mask = data->animationTextureMask) {
        mask->set_wrap(g3d::mat::Wrap::Repeat);
        if (!data->animationScale) data->animationScale = new g3d::Vector(3.0 / mask->width, 3.0 / mask->height, 0, 1);
    }
    if (!data->animationSpeed) data->animationSpeed = 0.15;
    if (!data->animationIntensity) data->animationIntensity = 1.0;
    data->key = opaque(*data->key);
    data->inner = opaque(data->inner);
    data->outer = opaque(*data->outer);
}

void GlowKey::put(rt::Array<g3d::Vector*>* a, rt::Int i, g3d::Vector* v) {
    while (a->length() <= i) a->push(nullptr);
    a->set(i, v);
}

void GlowKey::applyGlowData(rt::Int i, GlowData* data) {
    complete(data);
    put(colorKeys__, i, g3d::shader::colorVector(*data->key));
    put(innerColors__, i, g3d::shader::colorVector(data->inner));
    put(outerColors__, i, g3d::shader::colorVector(*data->outer));
    put(power__, i, new g3d::Vector(*data->power, 0, 0, 1));
    put(animationParams__, i, new g3d::Vector(0, 0, 0, 0));
    if (data->animationTextureMask) {
        animated__ = true;
        constModified = true;
        animationMap__ = data->animationTextureMask;
        put(animationParams__, i,
            new g3d::Vector(data->animationScale->x, data->animationScale->y, *data->animationSpeed, *data->animationIntensity));
    }
}

rt::Int GlowKey::vectorToColor(g3d::Vector* v) {
    auto channel = [](rt::Float c) {
        c = c < 0 ? 0 : c > 1 ? 1 : c;
        return static_cast<rt::UInt>(c * 255 + 0.499);
    };
    return static_cast<rt::Int>((channel(v->w) << 24) | (channel(v->x) << 16) | (channel(v->y) << 8) | channel(v->z));
}

GlowData* GlowKey::getGlowData(rt::Int i) {
    auto* d = new GlowData();
    if (i < 0 || i >= colorsCount__) {
        tool::LogUtils::logError(u"Out of bounds index " + rt::String::ofInt(i) + u" for glow shader with colors count " +
                                 rt::String::ofInt(colorsCount__));
        return d;
    }
    auto flipped = [](g3d::Vector* v) { return static_cast<rt::Int>(static_cast<rt::UInt>(vectorToColor(v)) ^ OPAQUE); };
    d->key = flipped((*colorKeys__)[i]);
    d->inner = flipped((*innerColors__)[i]);
    d->outer = flipped((*outerColors__)[i]);
    d->power = (*power__)[i]->x;
    g3d::Vector* a = (*animationParams__)[i];
    if (a->w > 0) {
        d->animationTextureMask = animationMap__;
        d->animationSpeed = a->z;
        d->animationIntensity = a->w;
        d->animationScale = new g3d::Vector(a->x, a->y, 0, 1);
    }
    return d;
}

rt::Array<GlowData*>* GlowKey::getGlowDatas() {
    auto* list = new rt::Array<GlowData*>();
    for (rt::Int i = 0; i < colorsCount__; i++) list->push(getGlowData(i));
    return list;
}

bool GlowKey::hasColorData(GlowData* data) {
    complete(data);
    for (rt::Int i = 0; i < colorsCount__; i++) {
        if (vectorToColor((*colorKeys__)[i]) == *data->key && vectorToColor((*innerColors__)[i]) == data->inner &&
            vectorToColor((*outerColors__)[i]) == *data->outer && (*power__)[i]->x == *data->power)
            return true;
    }
    return false;
}

}  // namespace shader
