#include "g3d/col/Ray.h"

#include <cmath>

namespace g3d::col {

void Ray::normalize() {
    rt::Float l = lx * lx + ly * ly + lz * lz;
    if (l == 1) return;
    if (l < 1e-10) {
        lx = ly = lz = 0;
        return;
    }
    l = 1.0 / std::sqrt(l);
    lx *= l;
    ly *= l;
    lz *= l;
}

}  // namespace g3d::col
