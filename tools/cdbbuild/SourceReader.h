#pragma once
// Reads the readable sources of the game database (content/data): database.json names the
// sheets in order and the rows the game reads by name, sheets/<name>.json holds one sheet's
// columns (List and Properties columns nest their own) and rows, with group titles written as
// plain strings between the rows. Builds the document in the single-file layout.
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace cdbbuild {

class SourceReader {
public:
    // Reads srcDir; whatever cannot be read or understood is added to `problems`.
    explicit SourceReader(const rt::String& srcDir);

    // The document: sheets (each followed by the sub-sheets "<sheet>@<column>" that describe
    // its nested columns), customTypes, compress.
    rt::DynRecord* document = nullptr;
    // Sheet name -> ids of the rows the game reads by name.
    rt::Map<rt::String, rt::Array<rt::String>*>* requiredRows = new rt::Map<rt::String, rt::Array<rt::String>*>();
    rt::Array<rt::String>* problems = new rt::Array<rt::String>();

private:
    void readSheet(const rt::String& path, const rt::String& expectedName, rt::DynArray* sheets);
    void addColumns(const rt::String& sheetName, rt::DynArray* sourceColumns, rt::DynRecord* sheet, rt::DynArray* subSheets);
};

}  // namespace cdbbuild
