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
    // The index of the sheet `name` of a document. Fails with "'<name>' not found in CDB data"
    // when the document has no such sheet.
    static Index* create(rt::DynRecord* data, const rt::String& name) { return (new Index())->construct(data, name); }
    // (Re)builds the index from a document; leaves `sheet` null when the sheet is absent.
    virtual void initSheet(rt::DynRecord* data);

    rt::DynArray* all = nullptr;  // the sheet's `lines` array itself
    rt::String name;
    rt::DynRecord* sheet = nullptr;

protected:
    Index() = default;
    // Builds through the virtual initSheet, so a subclass's own index tables are built too.
    Index* construct(rt::DynRecord* data, const rt::String& name);
};

}  // namespace cdb
