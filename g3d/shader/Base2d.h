#pragma once
// The engine's 2D base shader: every bitmap, sprite batch, text and graphic is drawn with it.
// It places the element's vertices through its absolute transform, a filter transform and the
// viewport, samples the element's texture and outputs the tinted colour; its variables are the
// vocabulary every attached 2D shader uses (input.*, output.*, pixelColor, calculatedUV...).
// The program is Base2d.gsl beside this file.
#include "g3d/Vector.h"
#include "gsl/Shader.h"

namespace g3d::shader {

class Base2d : public gsl::Shader {
public:
    Base2d();

    static gsl::ShaderClass* CLASS();
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }

    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(gsl::Globals* globals) override;

    // Parameters, in parameter order.
    double zValue__ = 0;                                // depth written into the position
    g3d::mat::Texture* texture__ = nullptr;
    bool isRelative__ = false;                          // constant: apply the element's transform and colour
    g3d::Vector* color__ = new g3d::Vector();           // element colour, times the vertex colour
    g3d::Vector* absoluteMatrixA__ = new g3d::Vector(); // rows of the element's 2x3 transform
    g3d::Vector* absoluteMatrixB__ = new g3d::Vector();
    g3d::Vector* filterMatrixA__ = new g3d::Vector();   // rows of the filter transform
    g3d::Vector* filterMatrixB__ = new g3d::Vector();
    bool hasUVPos__ = false;                            // constant: remap texture coordinates
    g3d::Vector* uvPos__ = new g3d::Vector();           // offset (xy) and scale (zw) of texture coordinates
    bool killAlpha__ = false;                           // constant: discard nearly transparent pixels
    bool pixelAlign__ = false;                          // constant: shift by half a pixel
    g3d::Vector* halfPixelInverse__ = new g3d::Vector();
    g3d::Vector* viewport__ = new g3d::Vector();        // offset (xy) and scale (zw), scene to clip
};

}  // namespace g3d::shader
