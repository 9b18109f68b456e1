#pragma once
// The colour-picker bars of the colour options: the base of the hue, saturation and value bars.
// It has no code of its own; its program gives them the bar position quantised to steps and
// the conversion from hue, saturation and value to a colour.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace shader::slider {

// A colour as the options hold it: hue, saturation and value (l), each 0 to 1.
class ColorRecord : public rt::Object {
public:
    ColorRecord(rt::Float h = 0, rt::Float s = 0, rt::Float l = 0) : h(h), s(s), l(l) {}
    rt::Float h = 0;
    rt::Float s = 0;
    rt::Float l = 0;
};

class ColorSlider : public gsl::Shader {
public:
    explicit ColorSlider(rt::Float width = 1, rt::Float step = 1);

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    double width__ = 0;   // the bar's width, in its own coordinates
    double step__ = 0;    // the quantisation step of the position
};

// A bar varying one component of the colour: currentColor holds the two it keeps.
class ColorComponentSlider : public ColorSlider {
public:
    rt::Dyn getParamValue(rt::Int index) override;
    // Copies the two components the bar does not vary into currentColor.
    virtual void updateColor(ColorRecord* c) = 0;

    g3d::Vector* currentColor__ = new g3d::Vector();

protected:
    ColorComponentSlider(rt::Float width, rt::Float step) : ColorSlider(width, step) {}
};

class ColorHueSlider : public ColorComponentSlider {
public:
    explicit ColorHueSlider(ColorRecord* c = nullptr, rt::Float width = 1, rt::Float step = 1);
    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }
    void updateColor(ColorRecord* c) override;
};

class ColorSatSlider : public ColorComponentSlider {
public:
    explicit ColorSatSlider(ColorRecord* c = nullptr, rt::Float width = 1, rt::Float step = 1);
    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }
    void updateColor(ColorRecord* c) override;
};

class ColorValSlider : public ColorComponentSlider {
public:
    explicit ColorValSlider(ColorRecord* c = nullptr, rt::Float width = 1, rt::Float step = 1);
    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }
    void updateColor(ColorRecord* c) override;
};

}  // namespace shader::slider
