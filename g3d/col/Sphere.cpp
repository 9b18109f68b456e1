#include "g3d/col/Sphere.h"

#include <cmath>

#include "g3d/col/Ray.h"

namespace g3d::col {

rt::Float Sphere::rayIntersection(const Ray* ray) const {
    // Solved from the point one direction along the ray, Q = origin + direction; the root found
    // is then moved back by that one step.
    rt::Float qx = ray->px + ray->lx, qy = ray->py + ray->ly, qz = ray->pz + ray->lz;
    rt::Float a = ray->lx * ray->lx + ray->ly * ray->ly + ray->lz * ray->lz;
    // No direction: the quadratic degenerates and would give NaN as a distance.
    if (a == 0) return -1;
    rt::Float b = 2 * (ray->lx * (x - qx) + ray->ly * (y - qy) + ray->lz * (z - qz));
    rt::Float dx = qx - x, dy = qy - y, dz = qz - z;
    rt::Float c = dx * dx + dy * dy + dz * dz - r * r;
    rt::Float disc = b * b - 4 * a * c;
    if (disc < 0) return -1;
    return 1 - (std::sqrt(disc) - b) / (2 * a);
}

}  // namespace g3d::col
