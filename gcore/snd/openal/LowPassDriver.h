#pragma once
// Would carry a low-pass effect to OpenAL's effect extension. That extension is not bound on
// this platform (its entry points do nothing), so no filter is made and the effect acts only
// through its volume hooks; the parameters are still worked out and handed over as a bound
// extension would take them.
#include "gcore/snd/EffectDriver.h"
#include "rt/Types.h"

namespace gcore::snd::openal {

class Driver;

class LowPassDriver : public gcore::snd::EffectDriver {
public:
    explicit LowPassDriver(Driver* driver) : driver(driver) {}

    // Low-pass gain 1 and high-frequency gain gainHF on the filter.
    void update(Effect* effect) override;
    // Deletes the filter.
    void release(Effect* effect) override;

    Driver* driver = nullptr;
    rt::Int inst = 0;  // the filter's name; 0: none made
};

}  // namespace gcore::snd::openal
