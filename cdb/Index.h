#pragma once
// An index over one sheet of the game database: the sheet's rows in file order. The rows are the
// document's own objects, never copies, so the index, the sheet and the document stay one set.
#include "rt/Dyn.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace cdb {

class Index : public rt::Object {
public:
    // -- life cycle --
    // Fails with "'<name>' not found in CDB data" when the document has no such sheet.
    Index(rt::DynRecord* data, const rt::String& name);
    // (Re)builds the index from a document; leaves `sheet` null when the sheet is absent.
    virtual void initSheet(rt::DynRecord* data);

    rt::DynArray* all = nullptr;  // the sheet's `lines` array itself
    rt::String name;
    rt::DynRecord* sheet = nullptr;

protected:
    Index() = default;
    // The constructor's work, run from the most derived constructor so initSheet reaches it.
    void construct(rt::DynRecord* data, const rt::String& name);
};

}  // namespace cdb
