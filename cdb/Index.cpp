#include "cdb/Index.h"

#include "rt/Error.h"

namespace cdb {

Index* Index::construct(rt::DynRecord* data, const rt::String& sheetName) {
    name = sheetName;
    initSheet(data);
    if (!sheet) throw rt::Error(u"'" + name + u"' not found in CDB data");
    return this;
}

void Index::initSheet(rt::DynRecord* data) {
    if (!data) rt::throwNull(u"Null CDB data");
    rt::DynArray* sheets = data->get(u"sheets").asArray();
    if (!sheets) rt::throwNull(u"CDB data without sheets");
    all = nullptr;
    sheet = nullptr;
    rt::DynRecord* found = nullptr;
    for (const rt::Dyn& s : *sheets) {
        rt::DynRecord* candidate = s.asRecord();
        if (candidate && candidate->get(u"name") == rt::Dyn(name)) {
            found = candidate;
            break;
        }
    }
    if (!found) return;
    all = found->get(u"lines").asArray();
    sheet = found;
    rt::Dyn hasIndex = found->get(u"props").field(u"hasIndex");
    if (hasIndex.kind() == rt::Dyn::Kind::Bool && hasIndex.asBool() && all) {
        for (rt::Int i = 0; i < all->length(); i++) (*all)[i].setField(u"index", rt::Dyn(i));
    }
}

}  // namespace cdb
