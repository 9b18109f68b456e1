#include "en/MobThreat.h"

#include "Entity.h"
#include "binser/SavedClass.h"

template <class V>
void en::MobThreat::visitFields(V& v) {
    v(u"e", e);
    v(u"score", score);
    v(u"max", max);
}
VV_CLASS(en::MobThreat);
