#include "achievements/EAchievement.h"

#include "rt/Map.h"

namespace achievements {

std::optional<EAchievement> fromName(const rt::String& name) {
    if (name.isNull()) return std::nullopt;
    // Built on first use; static storage, so the collector sees the map.
    static rt::Map<rt::String, rt::Int>* byName = nullptr;
    if (!byName) {
        auto* m = new rt::Map<rt::String, rt::Int>();
        for (rt::Int i = 0; i < ACHIEVEMENT_COUNT; i++) m->set(nameOf(static_cast<EAchievement>(i)), i);
        byName = m;
    }
    if (!byName->exists(name)) return std::nullopt;
    return static_cast<EAchievement>(byName->get(name));
}

}  // namespace achievements
