#include "g3d/col/Plane.h"

#include <cmath>

namespace g3d::col {

void Plane::set(rt::Float nx, rt::Float ny, rt::Float nz, rt::Float d) {
    this->nx = nx;
    this->ny = ny;
    this->nz = nz;
    this->d = d;
}

void Plane::normalize() {
    rt::Float len = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (len == 0) return;
    rt::Float k = 1.0 / len;
    nx *= k;
    ny *= k;
    nz *= k;
    d *= k;
}

}  // namespace g3d::col
