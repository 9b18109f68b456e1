#include "MetaProgress.h"

#include <algorithm>

#include "Data.h"
#include "binser/SavedClass.h"
#include "cdb/Row.h"
#include "rt/Error.h"

void MetaProgress::normalize() {
    if (done && metaLevel == 0) {
        metaLevel = 1;
        unlocked = true;
    } else if (metaLevel >= 1) {
        unlocked = true;
    } else if (unlocked) {
        metaLevel = 1;
    } else if (n >= 1 && investedDeziz == 0) {
        if (!Data::item) rt::throwNull(u"The game database is not loaded");
        rt::DynRecord* row = itemId.isNull() ? nullptr : Data::item->resolve(itemId, true);
        if (!row) return;
        rt::Int cellCost = cdb::Row::getInt(row, u"cellCost");
        // An item that costs no cell (or one) takes none: never invest a negative amount.
        investedDeziz = std::max<rt::Int>(0, std::min(n, cellCost - 1));
        n = 0;
    }
}

MetaProgress::ForgeCounts MetaProgress::countForgeLevels(const rt::Array<MetaProgress*>* records) {
    ForgeCounts counts;
    if (!records) return counts;
    for (MetaProgress* m : *records) {
        if (!m || !m->upgradeLevel) continue;
        rt::Int level = *m->upgradeLevel;
        if (level >= 1) counts.atLeast1++;
        if (level >= 2) counts.atLeast2++;
        if (level == 3) counts.exactly3++;
    }
    return counts;
}

template <class V>
void MetaProgress::visitFields(V& v) {
    v(u"itemId", itemId);
    v(u"investedDeziz", investedDeziz);
    v(u"isNew", isNew);
    v(u"unlocked", unlocked);
    v(u"upgradeLevel", upgradeLevel);
    v(u"n", n);
    v(u"done", done);
    v(u"metaLevel", metaLevel);
}

VV_CLASS(MetaProgress);
