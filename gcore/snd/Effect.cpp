#include "gcore/snd/Effect.h"

#include "gcore/snd/Driver.h"
#include "gcore/snd/Manager.h"

namespace gcore::snd {

Effect::Effect(const rt::String& kind) {
    Manager* manager = Manager::get();
    if (manager->driver) driver = manager->driver->getEffectDriver(kind);
}

rt::Float Effect::applyAudibleVolumeModifier(rt::Float v) { return v; }

rt::Float Effect::getVolumeModifier() { return 1; }

}  // namespace gcore::snd
