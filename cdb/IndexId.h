#pragma once
// An index over a sheet with an id column (its first column of type Id): rows by id, and the
// resolution of references into the sheet.
#include "cdb/Index.h"
#include "rt/Array.h"
#include "rt/Map.h"

namespace cdb {

class IndexId : public Index {
public:
    // -- life cycle --
    static IndexId* create(rt::DynRecord* data, const rt::String& name) {
        return static_cast<IndexId*>((new IndexId())->construct(data, name));
    }
    void initSheet(rt::DynRecord* data) override;
    // Rebuilds from a new document while keeping the identity of the rows whose id exists in
    // both: such a row object takes the new values, so every reference held elsewhere sees them.
    void reload(rt::DynRecord* data);

    // -- lookups --
    // The row with that id; null for a null id. A missing id gives null when opt is true and
    // otherwise fails with "Missing <sheet>.<id>".
    rt::DynRecord* resolve(const rt::String& id, bool opt = false) const;
    // The row named by the reference column of a record (row, list entry or properties record):
    // null when the column is empty. A null record or a null index fails as a null reference.
    static rt::DynRecord* resolveIn(const IndexId* index, const rt::DynRecord* record, const rt::String& column);

    rt::Array<rt::DynRecord*>* byIndex = nullptr;  // rows with a non-empty id, in file order
    rt::Map<rt::String, rt::DynRecord*>* byId = nullptr;  // for a repeated id, the last row

protected:
    IndexId() = default;
};

}  // namespace cdb
