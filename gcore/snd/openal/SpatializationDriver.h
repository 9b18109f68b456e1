#pragma once
// Carries a spatialization effect to its sources: a bound source is placed in the world (X
// mirrored, as every vector sent to OpenAL) with the effect's distances; unbound, it goes back
// to the listener's position.
#include "gcore/snd/EffectDriver.h"

namespace gcore::snd::openal {

class Driver;

class SpatializationDriver : public gcore::snd::EffectDriver {
public:
    explicit SpatializationDriver(Driver* driver) : driver(driver) {}

    void apply(Effect* effect, Source* source) override;
    void unbind(Effect* effect, Source* source) override;

    Driver* driver = nullptr;
};

}  // namespace gcore::snd::openal
