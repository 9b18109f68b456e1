#include "CdbKindsByName.h"

#include "Data.h"
#include "cdb/Row.h"
#include "rt/Error.h"

rt::Map<rt::String, rt::String>* CdbKindsByName::roomMarker = nullptr;
rt::Map<rt::String, rt::String>* CdbKindsByName::lightConf = nullptr;
rt::Map<rt::String, rt::String>* CdbKindsByName::mob = nullptr;
rt::Map<rt::String, rt::String>* CdbKindsByName::item = nullptr;
rt::Map<rt::String, rt::String>* CdbKindsByName::level = nullptr;
rt::Map<rt::String, rt::String>* CdbKindsByName::layer = nullptr;

namespace {

rt::String lookup(rt::Map<rt::String, rt::String>*& map, cdb::Index* index, const rt::String& column,
                  const rt::String& name, const char16_t* message) {
    if (name.isNull()) return rt::String();
    if (!map) {
        if (!index) rt::throwNull(u"The game database is not loaded");
        auto* built = new rt::Map<rt::String, rt::String>();
        if (index->all)
            for (const rt::Dyn& row : *index->all) {
                rt::String id = cdb::Row::getString(row.asRecord(), column);
                built->set(id, id);
            }
        map = built;
    }
    rt::String* found = map->getPtr(name);
    if (!found) throw rt::Error(rt::String::fromUnits(message) + u"\"" + name + u"\"");
    return *found;
}

}  // namespace

rt::String CdbKindsByName::getRoomMarkerKind(const rt::String& name) {
    return lookup(roomMarker, Data::roomMarker, u"id", name, u"CdbKindsByName: unknown roomMarker ");
}

rt::String CdbKindsByName::getLightConfKind(const rt::String& name) {
    return lookup(lightConf, Data::lightConf, u"name", name, u"CdbKindsByName: unknown lightConf ");
}

rt::String CdbKindsByName::getMobKind(const rt::String& name) {
    return lookup(mob, Data::mob, u"id", name, u"CdbKindsByName: unknown mob ");
}

rt::String CdbKindsByName::getItemKind(const rt::String& name) {
    return lookup(item, Data::item, u"id", name, u"CdbKindsByName: unknown item ");
}

rt::String CdbKindsByName::getLevelKind(const rt::String& name) {
    return lookup(level, Data::level, u"id", name, u"CdbKindsByName: unknown level ");
}

rt::String CdbKindsByName::getLayerKind(const rt::String& name) {
    return lookup(layer, Data::layer, u"id", name, u"CdbKindsByName: unknown layer ");
}
