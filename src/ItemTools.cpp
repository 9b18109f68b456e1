#include "ItemTools.h"

#include "cdb/Row.h"
#include "rt/Error.h"

bool ItemTools::hasTag(const rt::DynRecord* itemRow, const rt::String& tagId) {
    rt::DynArray* tags = cdb::Row::getList(itemRow, u"tags");
    if (!tags) rt::throwNull(u"Item row without tags");
    for (const rt::Dyn& t : *tags)
        if (cdb::Row::getString(t.asRecord(), u"tag") == tagId) return true;
    return false;
}
