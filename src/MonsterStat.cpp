#include "MonsterStat.h"

#include "binser/SavedClass.h"

template <class V>
void MonsterStat::visitFields(V& v) {
    v(u"id", id);
    v(u"killed", killed);
    v(u"killedBy", killedBy);
    v(u"elites", elites);
}

VV_CLASS(MonsterStat);
