#include "gcore/snd/effect/Spatialization.h"

#include <cmath>

#include "gcore/snd/Listener.h"
#include "gcore/snd/Manager.h"

namespace gcore::snd::effect {

Spatialization::Spatialization() : Effect(u"spatialization") {}

rt::Float Spatialization::distanceToListener() const {
    g3d::Vector* l = Manager::get()->listener->position;
    rt::Float dx = position->x - l->x, dy = position->y - l->y, dz = position->z - l->z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

rt::Float Spatialization::getVolumeModifier() {
    if (!fadeDistance) return 1;
    rt::Float limit = maxDistance ? *maxDistance : referenceDistance;
    rt::Float v = 1 - (distanceToListener() - limit) / *fadeDistance;
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

rt::Float Spatialization::applyAudibleVolumeModifier(rt::Float v) {
    rt::Float d = distanceToListener();
    if (d < referenceDistance) d = referenceDistance;
    if (maxDistance && d > *maxDistance) d = *maxDistance;
    return v * referenceDistance / (referenceDistance + rollOffFactor * (d - referenceDistance));
}

}  // namespace gcore::snd::effect
