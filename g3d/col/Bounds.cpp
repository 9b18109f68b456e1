#include "g3d/col/Bounds.h"

#include <algorithm>
#include <limits>

#include "g3d/col/Ray.h"

namespace g3d::col {

namespace {

// Narrows [tmin, tmax] to the ray parameters inside the slab [min, max] of one axis; false when
// the ray never is inside it. A direction of 0 on the axis is handled apart: its division would
// give NaN for an origin on a face, and the comparisons would then pass NaN on as a distance.
bool clipSlab(rt::Float min, rt::Float max, rt::Float p, rt::Float l, rt::Float& tmin, rt::Float& tmax) {
    if (l == 0) return p >= min && p <= max;
    rt::Float t1 = (min - p) / l, t2 = (max - p) / l;
    tmin = std::max(tmin, std::min(t1, t2));
    tmax = std::min(tmax, std::max(t1, t2));
    return true;
}

}  // namespace

rt::Float Bounds::rayIntersection(const Ray* ray) const {
    // The slabs of an empty box would overlap as a huge box around everything, so it is refused
    // before the test.
    if (isEmpty()) return -1;
    if (ray->lx == 0 && ray->ly == 0 && ray->lz == 0) return -1;
    rt::Float tmin = -std::numeric_limits<rt::Float>::infinity();
    rt::Float tmax = std::numeric_limits<rt::Float>::infinity();
    if (!clipSlab(xMin, xMax, ray->px, ray->lx, tmin, tmax)) return -1;
    if (!clipSlab(yMin, yMax, ray->py, ray->ly, tmin, tmax)) return -1;
    if (!clipSlab(zMin, zMax, ray->pz, ray->lz, tmin, tmax)) return -1;
    if (tmax < tmin) return -1;
    return tmin;
}

void Bounds::intersection(const Bounds* a, const Bounds* b) {
    xMin = std::max(a->xMin, b->xMin);
    xMax = std::min(a->xMax, b->xMax);
    yMin = std::max(a->yMin, b->yMin);
    yMax = std::min(a->yMax, b->yMax);
    zMin = std::max(a->zMin, b->zMin);
    zMax = std::min(a->zMax, b->zMax);
}

void Bounds::scaleCenter(rt::Float v) {
    rt::Float dx = (xMax - xMin) * 0.5 * v, dy = (yMax - yMin) * 0.5 * v, dz = (zMax - zMin) * 0.5 * v;
    rt::Float cx = (xMax + xMin) * 0.5, cy = (yMax + yMin) * 0.5, cz = (zMax + zMin) * 0.5;
    xMin = cx - dx;
    xMax = cx + dx;
    yMin = cy - dy;
    yMax = cy + dy;
    zMin = cz - dz;
    zMax = cz + dz;
}

}  // namespace g3d::col
