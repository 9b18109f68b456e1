#pragma once
// Reads the game database, a document of data sheets in either layout (one JSON file, or the
// multi-file layout), and turns each column's stored type string into its column type. Rows are
// kept exactly as the JSON objects they were read as.
#include "cdb/ColumnType.h"
#include "rt/Dyn.h"
#include "rt/String.h"

namespace cdb {

class Parser {
public:
    // The document at a resource path. editMode also turns each sheet's "separatorIds" into
    // row indexes; the game always passes false.
    static rt::DynRecord* parseFrom(const rt::String& path, bool editMode);
    // The column type of a stored type string: "Ref:item", "6:item", "Enum:a,b", "Int"...
    static ColumnType* getType(const rt::String& str);
    // Converts the type strings of every column and custom-type argument; returns data.
    static rt::DynRecord* postProcessParsedData(rt::DynRecord* data, bool editMode);
};

}  // namespace cdb
