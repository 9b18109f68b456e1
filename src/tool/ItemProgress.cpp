#include "tool/ItemProgress.h"

#include "Data.h"
#include "cdb/Row.h"
#include "binser/SavedClass.h"
#include "rt/Error.h"

namespace tool {

bool ItemProgress::hasTag(const rt::String& tag) const {
    if (!Data::item) rt::throwNull(u"The game database is not loaded");
    rt::DynArray* tags = cdb::Row::getList(Data::item->resolve(itemId), u"tags");
    if (!tags) return false;
    for (const rt::Dyn& t : *tags)
        if (cdb::Row::getString(t.asRecord(), u"tag") == tag) return true;
    return false;
}

template <class V>
void ItemProgress::visitFields(V& v) {
    v(u"itemId", itemId);
    v(u"investedDeziz", investedDeziz);
    v(u"isNew", isNew);
    v(u"unlocked", unlocked);
}

}  // namespace tool

VV_CLASS(tool::ItemProgress);
