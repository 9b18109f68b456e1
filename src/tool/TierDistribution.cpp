#include "tool/TierDistribution.h"

#include "binser/SavedClass.h"
#include "rt/Error.h"

namespace tool {

void TierDistribution::registerPick(const rt::String& id, rt::Int count) {
    for (rt::Int i = 0; i < count; i++) {
        if (id == rt::String(u"BrutalityUp"))
            droppedWeapon++;
        else if (id == rt::String(u"SurvivalUp"))
            droppedDef++;
        else if (id == rt::String(u"TacticUp"))
            droppedActive++;
        else
            throw rt::Error(u"Unknown item " + id + u" registered in TierDistrib");
    }
}

template <class V>
void TierDistribution::visitFields(V& v) {
    v(u"droppedDef", droppedDef);
    v(u"droppedWeapon", droppedWeapon);
    v(u"droppedActive", droppedActive);
}

}  // namespace tool

VV_CLASS(tool::TierDistribution);
