#include "BiomeStat.h"

#include "binser/SavedClass.h"

template <class V>
void BiomeStat::visitFields(V& v) {
    v(u"id", id);
    v(u"reached", reached);
}

VV_CLASS(BiomeStat);
