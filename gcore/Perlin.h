#pragma once
// Gradient noise for the level decoration: a lattice of pseudo-random gradients hashed from the
// cell and the seed, smoothed with a quintic curve, summed over octaves. Results are not
// clamped; with the gradients scaled by 2.12 one octave lies roughly in -2..2.
#include "rt/Array.h"
#include "rt/Object.h"

namespace gcore {

class Perlin : public rt::Object {
public:
    Perlin();
    // The sum of `octaves` octaves at (x, y); 0 for fewer than one octave.
    rt::Float perlin(rt::Int seed, rt::Float x, rt::Float y, rt::Int octaves, rt::Float persist = 0.5,
                     rt::Float lacunarity = 2.0);

    // 256 unit vectors (x, y, z).
    static const rt::Float* const GRADIENTS;  // 256 unit vectors (x, y, z): 768 values

    rt::Int repeat = 2147483647;  // period of the lattice
    rt::Array<rt::Float>* gradients = nullptr;  // 256 x (x, y, z, 0), scaled by 2.12

private:
    rt::Float corner(rt::Int h0, rt::Int cx, rt::Int cy, rt::Float x, rt::Float y) const;
};

}  // namespace gcore
