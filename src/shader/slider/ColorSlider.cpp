#include "shader/slider/ColorSlider.h"

#include "gsl/ShaderClass.h"
#include "src/shader/slider/ColorHueSlider.gsl.h"
#include "src/shader/slider/ColorSatSlider.gsl.h"
#include "src/shader/slider/ColorSlider.gsl.h"
#include "src/shader/slider/ColorValSlider.gsl.h"

namespace shader::slider {

ColorSlider::ColorSlider(rt::Float width, rt::Float step) {
    priority = 0;
    initialize();
    width__ = width;
    step__ = step;
}

gsl::ShaderClass* ColorSlider::CLASS() {
    static gsl::ShaderClass* c = new gsl::ShaderClass(u"shader.slider.ColorSlider", gsl::Shader::CLASS(),
                                                      rt::String(gslsrc::src_shader_slider_ColorSlider));
    return c;
}

rt::Dyn ColorSlider::getParamValue(rt::Int index) {
    switch (index) {
    case 0: return rt::Dyn(width__);
    case 1: return rt::Dyn(step__);
    default: return rt::Dyn();
    }
}

rt::Float ColorSlider::getParamFloatValue(rt::Int index) {
    switch (index) {
    case 0: return width__;
    case 1: return step__;
    default: return 0;
    }
}

void ColorSlider::updateConstants(gsl::Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

rt::Dyn ColorComponentSlider::getParamValue(rt::Int index) {
    return index == 2 ? rt::Dyn(static_cast<rt::Object*>(currentColor__)) : ColorSlider::getParamValue(index);
}

ColorHueSlider::ColorHueSlider(ColorRecord* c, rt::Float width, rt::Float step) : ColorComponentSlider(width, step) {
    initialize();
    if (c) updateColor(c);
}
gsl::ShaderClass* ColorHueSlider::CLASS() {
    static gsl::ShaderClass* c = new gsl::ShaderClass(u"shader.slider.ColorHueSlider", ColorSlider::CLASS(),
                                                      rt::String(gslsrc::src_shader_slider_ColorHueSlider));
    return c;
}
void ColorHueSlider::updateColor(ColorRecord* c) {
    currentColor__->y = c->s;
    currentColor__->z = c->l;
}

ColorSatSlider::ColorSatSlider(ColorRecord* c, rt::Float width, rt::Float step) : ColorComponentSlider(width, step) {
    initialize();
    if (c) updateColor(c);
}
gsl::ShaderClass* ColorSatSlider::CLASS() {
    static gsl::ShaderClass* c = new gsl::ShaderClass(u"shader.slider.ColorSatSlider", ColorSlider::CLASS(),
                                                      rt::String(gslsrc::src_shader_slider_ColorSatSlider));
    return c;
}
void ColorSatSlider::updateColor(ColorRecord* c) {
    currentColor__->x = c->h;
    currentColor__->z = c->l;
}

ColorValSlider::ColorValSlider(ColorRecord* c, rt::Float width, rt::Float step) : ColorComponentSlider(width, step) {
    initialize();
    if (c) updateColor(c);
}
gsl::ShaderClass* ColorValSlider::CLASS() {
    static gsl::ShaderClass* c = new gsl::ShaderClass(u"shader.slider.ColorValSlider", ColorSlider::CLASS(),
                                                      rt::String(gslsrc::src_shader_slider_ColorValSlider));
    return c;
}
void ColorValSlider::updateColor(ColorRecord* c) {
    currentColor__->x = c->h;
    currentColor__->y = c->s;
}

}  // namespace shader::slider
