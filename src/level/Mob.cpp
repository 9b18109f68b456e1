#include "level/Mob.h"

#include "binser/SavedClass.h"

rt::String level::Mob::toString() const {
    rt::String k = kind.isNull() ? rt::String(u"null") : kind;
    return k + u"@" + rt::String::ofInt(cx) + u"," + rt::String::ofInt(cy) + u"(elite=" + rt::String::ofBool(elite) +
           u")";
}

template <class V>
void level::Mob::visitFields(V& v) {
    v(u"cx", cx);
    v(u"cy", cy);
    v(u"kind", kind);
    v(u"dir", dir);
    v(u"dmgTier", dmgTier);
    v(u"lifeTier", lifeTier);
    v(u"elite", elite);
    v(u"disableEliteSkill", disableEliteSkill);
    v(u"boss", boss);
    v(u"loots", loots);
    v(u"inShrine", inShrine);
    v(u"inEgg", inEgg);
    v(u"inStone", inStone);
    v(u"outOfStoneInstantly", outOfStoneInstantly);
    v(u"carriedInfection", carriedInfection);
    v(u"flawlessLoots", flawlessLoots);
}
VV_CLASS(level::Mob);
