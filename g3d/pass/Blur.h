#pragma once
// A separable Gaussian blur: one screen pass along x into a pooled temporary target, one
// along y into the output. The kernel follows from four parameters and is kept until one of
// them changes. Each tap merges the two texels at distances 2i - 1 and 2i (read between them
// through linear filtering), so a radius r costs about r x q / 2 taps per side.
//
// radius: the Gaussian's variance in texels (sigma = sqrt(radius)); gain: what all the
// weights add up to; quality 0 .. 1: the share of the radius covered by taps (0.3 .. 1);
// linear 0 .. 1: how far the kernel moves towards a box of equal taps.
#include "g3d/pass/ScreenFx.h"
#include "g3d/shader/Blur.h"

namespace g3d {
class Matrix;
}
namespace g3d::impl {
class RenderContext;
}
namespace g3d::mat {
class Texture;
}

namespace g3d::pass {

class Blur : public ScreenFxOf<shader::Blur> {
public:
    explicit Blur(rt::Float radius = 1, rt::Float gain = 1, rt::Float linear = 0, rt::Float quality = 1);

    // Blurs src into output, or back into src when output is absent. A cube source is
    // blurred face by face.
    void apply(impl::RenderContext* ctx, mat::Texture* src, mat::Texture* output = nullptr);
    // The normal density at x for the standard deviation s; s <= 0 is a unit spike at 0.
    static rt::Float gauss(rt::Float x, rt::Float s);
    // Computes values and offsets from the parameters.
    void calcValues();

    // A change drops the kernel; setting the current value keeps it.
    void set_radius(rt::Float v);
    void set_gain(rt::Float v);
    void set_linear(rt::Float v);
    void set_quality(rt::Float v);

    rt::String toString() const override { return u"g3d.pass.Blur"; }

    rt::Array<Matrix*>* cubeDir = new rt::Array<Matrix*>();  // per face +X -X +Y -Y +Z -Z
    rt::Float radius = 0;
    rt::Float gain = 0;
    rt::Float linear = 0;
    rt::Float quality = 0;
    rt::Array<rt::Float>* values = nullptr;   // weight of tap i (both sides); absent: recompute
    rt::Array<rt::Float>* offsets = nullptr;  // distance of tap i over i, in texels
};

}  // namespace g3d::pass
