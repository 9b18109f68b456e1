#pragma once
// Writes the game database in its two layouts: one JSON file, and the multi-file layout in which
// the main file holds the sheet definitions and every row is a file "cdb/<sheet>/<entry>.row",
// listed in order by "cdb/<sheet>/_table.index".
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/String.h"

namespace cdbbuild {

class Writer {
public:
    // The single-file layout at path.
    static void writeSingle(rt::DynRecord* document, const rt::String& path);
    // The multi-file layout under dir: dir/<mainName> and dir/cdb/..., replacing any earlier
    // row files. Row files are named by the row's id, or "_" + its position for a row without
    // one; a name used twice is added to problems.
    static void writeMultifile(rt::DynRecord* document, const rt::String& dir, const rt::String& mainName,
                               rt::Array<rt::String>* problems);
};

}  // namespace cdbbuild
