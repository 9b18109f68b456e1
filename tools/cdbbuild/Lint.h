#pragma once
// Checks the game database before and after it is written: every sheet the game indexes is
// there, no column has a type the parser refuses, every id is unique, every value has its
// column's kind, every reference names an existing row, the rows the game reads by name exist;
// then both written layouts load through the game's own loader, agree, and answer the lookups
// the game makes at boot.
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace cdbbuild {

class Lint {
public:
    // Problems of a document in the single-file layout, before the parser has seen it (column
    // types still as type strings).
    static rt::Array<rt::String>* checkDocument(rt::DynRecord* document,
                                                rt::Map<rt::String, rt::Array<rt::String>*>* requiredRows);
    // Problems of the written database under dir (single file) and multiDir (multi-file layout).
    static rt::Array<rt::String>* checkWritten(const rt::String& dir, const rt::String& multiDir);
};

}  // namespace cdbbuild
