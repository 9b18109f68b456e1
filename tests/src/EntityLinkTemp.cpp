// Temporary: two entity operations the attack tests reach before the entity base defines them;
// merging the entity base deletes this file.
#include <algorithm>

#include "Data.h"
#include "Entity.h"
#include "cdb/IndexId.h"
#include "rt/Error.h"

bool Entity::isBehind(Entity* e) {
    rt::Int side = (e->cx + e->xr) < (cx + xr) ? -1 : 1;
    return side == e->dir;
}

rt::Int Entity::getRelevantPerkTier(const rt::String& id) {
    rt::DynRecord* row = Data::item->resolve(id, true);
    if (!row) rt::throwNull(u"Item without data row");
    auto tier = [&](const char16_t* col) {
        rt::Dyn v = row->get(rt::String::fromUnits(col));
        return v.isNull() ? rt::String() : v.asString();
    };
    rt::String t1 = tier(u"tier1"), t2 = tier(u"tier2");
    if (t1.isNull() && t2.isNull()) return std::max(brutalityTier, std::max(survivalTier, tacticTier));
    if (t1.isNull()) return getTierValueFromTierId(t2);
    if (t2.isNull()) return getTierValueFromTierId(t1);
    return std::max(getTierValueFromTierId(t1), getTierValueFromTierId(t2));
}

rt::Int Entity::getTierValueFromTierId(const rt::String& id) {
    if (id.isNull()) return 1;
    if (id == u"Brutality") return brutalityTier;
    if (id == u"Survival") return survivalTier;
    if (id == u"Tactic") return tacticTier;
    return 0;
}
