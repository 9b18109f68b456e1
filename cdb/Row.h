#pragma once
// Typed reads of one member of a data-sheet row, list entry or properties record, by column
// name, with the database's value kinds: a member that is absent (or null) reads as 0, false or
// null; a member of another kind fails where it is read. These are the reads the game makes on
// hot paths (every damage computation scales a row value), so they stay inline: one map lookup
// and a kind test.
#include <optional>

#include "rt/Dyn.h"
#include "rt/Error.h"
#include "rt/String.h"

namespace cdb {

class Row {
public:
    // Any value (a Dynamic column, a value the tier scaling decodes); Null when absent.
    static rt::Dyn get(const rt::DynRecord* row, const rt::String& column) { return need(row)->get(column); }
    static bool has(const rt::DynRecord* row, const rt::String& column) { return !get(row, column).isNull(); }

    // -- int, float, bool: absent reads as 0 or false --
    static rt::Int getInt(const rt::DynRecord* row, const rt::String& column) {
        rt::Dyn v = get(row, column);
        return v.isNull() ? 0 : v.asInt();
    }
    static rt::Float getFloat(const rt::DynRecord* row, const rt::String& column) {
        rt::Dyn v = get(row, column);
        return v.isNull() ? 0.0 : v.asFloat();
    }
    static bool getBool(const rt::DynRecord* row, const rt::String& column) {
        rt::Dyn v = get(row, column);
        return v.isNull() ? false : v.asBool();
    }

    // -- optional int, float, bool: absent reads as none --
    static std::optional<rt::Int> getOptInt(const rt::DynRecord* row, const rt::String& column) {
        rt::Dyn v = get(row, column);
        if (v.isNull()) return std::nullopt;
        return v.asInt();
    }
    static std::optional<rt::Float> getOptFloat(const rt::DynRecord* row, const rt::String& column) {
        rt::Dyn v = get(row, column);
        if (v.isNull()) return std::nullopt;
        return v.asFloat();
    }
    static std::optional<bool> getOptBool(const rt::DynRecord* row, const rt::String& column) {
        rt::Dyn v = get(row, column);
        if (v.isNull()) return std::nullopt;
        return v.asBool();
    }

    // -- texts, references, lists and records: absent reads as null --
    static rt::String getString(const rt::DynRecord* row, const rt::String& column) {
        return get(row, column).asString();
    }
    static rt::DynArray* getList(const rt::DynRecord* row, const rt::String& column) {
        return get(row, column).asArray();
    }
    static rt::DynRecord* getRecord(const rt::DynRecord* row, const rt::String& column) {
        return get(row, column).asRecord();
    }

private:
    static const rt::DynRecord* need(const rt::DynRecord* row) {
        if (!row) rt::throwNull(u"Null row");
        return row;
    }
};

}  // namespace cdb
