#include "ItemTools.h"

#include "Lang.h"
#include "cdb/Row.h"
#include "libs/data/GetText.h"
#include "rt/Error.h"

bool ItemTools::hasTag(const rt::DynRecord* itemRow, const rt::String& tagId) {
    rt::DynArray* tags = cdb::Row::getList(itemRow, u"tags");
    if (!tags) rt::throwNull(u"Item row without tags");
    for (const rt::Dyn& t : *tags)
        if (cdb::Row::getString(t.asRecord(), u"tag") == tagId) return true;
    return false;
}

rt::String ItemTools::getBlueprintLocalizedName(const rt::DynRecord* itemRow) {
    if (!itemRow) rt::throwNull();
    if (cdb::Row::getString(itemRow, u"id") == rt::String(u"SnakeSwordWeapon")) {
        rt::String id = u"56a15ddd3f982ceab4dc16bb6c976f7d9a748aae";
        return Lang::t->get(id, nullptr, id);
    }
    return Lang::t->get(cdb::Row::getString(itemRow, u"name"));
}
