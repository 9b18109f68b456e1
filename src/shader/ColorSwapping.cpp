#include "shader/ColorSwapping.h"

#include "g3d/shader/ColorVector.h"
#include "gsl/ShaderClass.h"
#include "src/shader/ColorSwapping.gsl.h"
#include "tool/LogUtils.h"

namespace shader {

ColorSwapping::ColorSwapping(rt::Array<ColorSwapData*>* data) {
    priority = 0;
    initialize();
    setColorsData(data);
    priority = 28;
}

gsl::ShaderClass* ColorSwapping::CLASS() {
    static gsl::ShaderClass* c =
        new gsl::ShaderClass(u"shader.ColorSwapping", gsl::Shader::CLASS(), rt::String(gslsrc::src_shader_ColorSwapping));
    return c;
}

rt::Dyn ColorSwapping::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(MAX_COLORS_COUNT__);
    case 1: return rt::Dyn(colorsCount__);
    case 2: return rt::Dyn(static_cast<rt::Object*>(sources__));
    case 3: return rt::Dyn(static_cast<rt::Object*>(targets__));
    default: return rt::Dyn();
    }
}

rt::Float ColorSwapping::getParamFloatValue(rt::Int) { return 0; }

void ColorSwapping::updateConstants(gsl::Globals* globals) {
    constBits = static_cast<rt::Int>(constIntBits(u"MAX_COLORS_COUNT", MAX_COLORS_COUNT__, 8));
    updateConstantsFinal(globals);
}

void ColorSwapping::setColorsData(rt::Array<ColorSwapData*>* data) {
    if (!data) {
        colorsCount__ = 0;
        return;
    }
    if (data->length() > MAX_COUNT) {
        tool::LogUtils::logError(u"Trying to set too many colors data. Keeping only the " + rt::String::ofInt(MAX_COUNT) +
                                 u" first.");
        auto* cut = new rt::Array<ColorSwapData*>();
        for (rt::Int i = 0; i < MAX_COUNT; i++) cut->push((*data)[i]);
        data = cut;
    }
    colorsCount__ = data->length();
    sources__ = new rt::Array<g3d::Vector*>();
    targets__ = new rt::Array<g3d::Vector*>();
    for (ColorSwapData* d : *data) {
        d->source = static_cast<rt::Int>(static_cast<rt::UInt>(d->source) | 0xFF000000u);
        d->target = static_cast<rt::Int>(static_cast<rt::UInt>(d->target) | 0xFF000000u);
        sources__->push(g3d::shader::colorVector(d->source));
        g3d::Vector* t = g3d::shader::colorVector(d->target);
        t->w = d->tolerance.value_or(0);
        targets__->push(t);
    }
}

}  // namespace shader
