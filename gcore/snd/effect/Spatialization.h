#pragma once
// Places a channel in the world: OpenAL attenuates it with the clamped inverse-distance model
// around the listener, and the manager sees the same attenuation when it ranks channels. With
// a fade distance the sound also fades to silence over that distance beyond its limit.
#include <optional>

#include "g3d/Vector.h"
#include "gcore/snd/Effect.h"

namespace gcore::snd::effect {

class Spatialization : public gcore::snd::Effect {
public:
    Spatialization();

    // 1 without a fade distance; else 1 - (distance - limit) / fadeDistance in [0, 1], the
    // limit being maxDistance or, without one, referenceDistance.
    rt::Float getVolumeModifier() override;
    // v attenuated as OpenAL would: distance clamped to [referenceDistance, maxDistance].
    rt::Float applyAudibleVolumeModifier(rt::Float v) override;
    // From the manager's listener, in world units.
    rt::Float distanceToListener() const;

    g3d::Vector* position = new g3d::Vector(0, 0, 0);
    g3d::Vector* velocity = new g3d::Vector(0, 0, 0);
    g3d::Vector* direction = new g3d::Vector(0, 0, 0);
    rt::Float referenceDistance = 1;
    std::optional<rt::Float> maxDistance;
    std::optional<rt::Float> fadeDistance;
    rt::Float rollOffFactor = 1;
};

}  // namespace gcore::snd::effect
