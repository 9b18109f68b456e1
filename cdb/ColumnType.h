#pragma once
// The type of one data-sheet column: which kind of value its rows hold, with the kind's argument
// (the value names of an enum or flag set, the sheet a reference points into). The case order is
// the stored type code, so it never changes.
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace cdb {

class ColumnType : public rt::Object {
public:
    enum Kind : rt::Int {
        TId,
        TString,
        TBool,
        TInt,
        TFloat,
        TEnum,
        TRef,
        TImage,
        TList,
        TCustom,
        TFlags,
        TColor,
        TLayer,
        TFile,
        TTilePos,
        TTileLayer,
        TDynamic,
        TProperties,
    };
    static constexpr rt::Int KIND_COUNT = 18;

    // -- making --
    // The shared value of a case without argument (TId, TString, TBool, ...).
    static ColumnType* of(Kind kind);
    static ColumnType* makeEnum(rt::Array<rt::String>* values);
    static ColumnType* makeFlags(rt::Array<rt::String>* values);
    static ColumnType* makeRef(const rt::String& sheet);  // a null sheet is kept as null
    static ColumnType* makeCustom(const rt::String& name);
    static ColumnType* makeLayer(const rt::String& type);

    // -- reading --
    // The stored name of a kind ("Id", "Ref", "Properties"...).
    static rt::String kindName(Kind kind);
    // The type the parser put in a column record's `type` member; null when there is none.
    static ColumnType* ofColumn(const rt::DynRecord* column);
    // The name of a parsed sheet's first Id column; null when it has none.
    static rt::String idColumnOf(rt::DynRecord* sheet);

    Kind kind = TId;
    rt::Array<rt::String>* values = nullptr;  // TEnum and TFlags: the names, by index or bit
    rt::String name;                          // TRef: the sheet; TCustom: the type; TLayer: the layer type

private:
    ColumnType(Kind kind) : kind(kind) {}
};

}  // namespace cdb
