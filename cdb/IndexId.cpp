#include "cdb/IndexId.h"

#include "cdb/ColumnType.h"
#include "rt/Error.h"

namespace cdb {

void IndexId::initSheet(rt::DynRecord* data) {
    Index::initSheet(data);
    if (!sheet) return;
    byId = new rt::Map<rt::String, rt::DynRecord*>();
    byIndex = new rt::Array<rt::DynRecord*>();
    rt::String idColumn = ColumnType::idColumnOf(sheet);
    if (idColumn.isNull() || !all) return;
    for (const rt::Dyn& line : *all) {
        rt::DynRecord* row = line.asRecord();
        if (!row) continue;
        rt::Dyn id = row->get(idColumn);
        if (id.isNull()) continue;
        rt::String text = id.toString();
        if (text.length() == 0) continue;
        byId->set(text, row);
        byIndex->push(row);
    }
}

void IndexId::reload(rt::DynRecord* data) {
    rt::Map<rt::String, rt::DynRecord*>* old = byId;
    initSheet(data);
    // A new document without the sheet would leave the index describing nothing.
    if (!sheet) throw rt::Error(u"'" + name + u"' not found in CDB data");
    if (!old) return;
    rt::Array<rt::String>* ids = byId->keys();
    for (const rt::String& id : *ids) {
        rt::DynRecord* oldRow = old->get(id);
        if (!oldRow) continue;
        rt::DynRecord* newRow = byId->get(id);
        if (oldRow == newRow) continue;
        rt::Array<rt::String>* before = oldRow->keys();
        for (const auto& member : *newRow) oldRow->set(member.key, member.value);
        for (const rt::String& member : *before)
            if (!newRow->exists(member)) oldRow->remove(member);
        rt::Int at = byIndex->indexOf(newRow);
        if (at >= 0) (*byIndex)[at] = oldRow;
        if (all) {
            for (rt::Int i = 0; i < all->length(); i++) {
                if ((*all)[i].kind() == rt::Dyn::Kind::Record && (*all)[i].asRecord() == newRow) {
                    (*all)[i] = rt::Dyn(oldRow);
                    break;
                }
            }
        }
        byId->set(id, oldRow);
    }
}

rt::DynRecord* IndexId::resolve(const rt::String& id, bool opt) const {
    if (id.isNull()) return nullptr;
    rt::DynRecord* row = byId ? byId->get(id) : nullptr;
    if (row || opt) return row;
    throw rt::Error(u"Missing " + name + u"." + id);
}

rt::DynRecord* IndexId::resolveIn(const IndexId* index, const rt::DynRecord* record, const rt::String& column) {
    if (!record) rt::throwNull(u"Null record");
    if (!index) rt::throwNull(u"The game database is not loaded");
    return index->resolve(record->get(column).asString());
}

}  // namespace cdb
