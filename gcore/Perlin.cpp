#include "gcore/Perlin.h"

#include <libnoise/vectortable.h>

#include "rt/Num.h"

namespace gcore {

Perlin::Perlin() {
    gradients = new rt::Array<rt::Float>();
    gradients->reserve(1024);
    for (rt::Int i = 0; i < 256; i++) {
        for (rt::Int k = 0; k < 3; k++) gradients->push(GRADIENTS[i * 3 + k] * 2.12);
        gradients->push(0);
    }
}

rt::Float Perlin::corner(rt::Int h0, rt::Int cx, rt::Int cy, rt::Float x, rt::Float y) const {
    rt::Int r = repeat;
    rt::Int hash = r != 0 ? rt::imod(cx, r) * 1619 + h0 + rt::imod(cy, r) * 31337 : h0;
    hash ^= static_cast<rt::Int>(static_cast<rt::UInt>(hash) >> 8);
    rt::Int i = (hash & 0xFF) * 4;
    rt::Float gx = gradients->get(i), gy = gradients->get(i + 1);
    return gx * (x - cx) + gy * (y - cy);
}

rt::Float Perlin::perlin(rt::Int seed, rt::Float x, rt::Float y, rt::Int octaves, rt::Float persist,
                         rt::Float lacunarity) {
    rt::Float sum = 0, amplitude = 1;
    for (rt::Int k = 0; k < octaves; k++) {
        rt::Int ix = rt::toInt(x), iy = rt::toInt(y);  // toward zero, not floor
        rt::Int h0 = (seed + k) * 1013;
        rt::Float v00 = corner(h0, ix, iy, x, y), v10 = corner(h0, ix + 1, iy, x, y);
        rt::Float v01 = corner(h0, ix, iy + 1, x, y), v11 = corner(h0, ix + 1, iy + 1, x, y);
        rt::Float fx = x - ix, fy = y - iy;
        rt::Float sx = fx * fx * fx * (fx * (fx * 6 - 15) + 10);
        rt::Float sy = fy * fy * fy * (fy * (fy * 6 - 15) + 10);
        rt::Float a0 = v00 + sx * (v10 - v00);
        rt::Float a1 = v01 + sx * (v11 - v01);
        sum += amplitude * (a0 + sy * (a1 - a0));
        amplitude *= persist;
        x *= lacunarity;
        y *= lacunarity;
    }
    return sum;
}

// The gradient vectors are the public-domain random-vector table of the gradient-noise library
// (Debian's libnoise-dev), taken from its header at build time rather than copied here.
namespace {
struct GradientTable {
    rt::Float v[768] = {};
    GradientTable() {
        for (int i = 0; i < 256; i++)
            for (int k = 0; k < 3; k++) v[i * 3 + k] = noise::g_randomVectors[i * 4 + k];
    }
};
const GradientTable gradientTable;
}  // namespace

const rt::Float* const Perlin::GRADIENTS = gradientTable.v;

}  // namespace gcore
