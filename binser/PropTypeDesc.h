#pragma once
// The type of one saved value, as a schema records it: the vocabulary in which every saved
// class lists its fields (int, float, object of class C, map of K to V, ...). An enumeration
// whose constructor order is part of the save format: schemas store the constructor index + 1.
// Parameterless descriptors are shared values; the others are made by the factories below.
#include <cstdint>

#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace binser {

class PropTypeDesc;

// One field of an anonymous structure (PObj): its name, its type, and whether the structure
// may leave it out (an optional field).
class PObjField : public rt::Object {
public:
    PObjField() = default;
    PObjField(rt::String name, PropTypeDesc* type, bool opt) : name(name), type(type), opt(opt) {}

    rt::String name;
    PropTypeDesc* type = nullptr;
    bool opt = false;
};

class PropTypeDesc : public rt::Object {
public:
    // The constructors, in their saved order.
    enum class Kind : std::uint8_t {
        PInt, PFloat, PBool, PString, PBytes, PSerializable, PEnum, PMap, PArray, PObj, PAlias,
        PVector, PNull, PUnknown, PDynamic, PInt64, PFlags, PStruct,
    };
    static constexpr int COUNT = 18;

    // -- making --
    static PropTypeDesc* PInt();
    static PropTypeDesc* PFloat();
    static PropTypeDesc* PBool();
    static PropTypeDesc* PString();
    static PropTypeDesc* PBytes();
    static PropTypeDesc* PSerializable(rt::String className);
    static PropTypeDesc* PEnum(rt::String enumName);
    static PropTypeDesc* PMap(PropTypeDesc* key, PropTypeDesc* value);
    static PropTypeDesc* PArray(PropTypeDesc* element);
    static PropTypeDesc* PObj(rt::Array<PObjField*>* fields);
    static PropTypeDesc* PAlias(PropTypeDesc* type);
    static PropTypeDesc* PVector(PropTypeDesc* element);
    static PropTypeDesc* PNull(PropTypeDesc* type);
    static PropTypeDesc* PUnknown();
    static PropTypeDesc* PDynamic();
    static PropTypeDesc* PInt64();
    static PropTypeDesc* PFlags(PropTypeDesc* enumType);
    static PropTypeDesc* PStruct();
    // The shared value of a parameterless constructor; nullptr for one that takes parameters.
    static PropTypeDesc* constant(Kind kind);
    // A descriptor of the given kind with its parameters left empty, to be filled by a reader.
    static PropTypeDesc* blank(Kind kind);

    // Reads the text form that toString writes: "PInt", "PNull(PFloat)", "PSerializable(en.Mob)",
    // "PMap(PString, PArray(PInt))", "PObj([a:PInt, ?b:PString])" (a leading ? marks an optional
    // field). Tables of saved types are written this way. Fails on anything else.
    static PropTypeDesc* parse(const rt::String& text);

    // -- reading --
    // The constructor name, as in the enumeration ("PInt", "PMap", ...).
    static rt::String kindName(Kind kind);
    // Every descriptor but PInt, PFloat and PBool: the value may be absent.
    bool isNullable() const { return static_cast<int>(kind) > 2; }
    // The same constructor with equal parameters, compared structurally.
    bool equals(const PropTypeDesc* other) const;
    rt::String toString() const;

    Kind kind = Kind::PUnknown;
    rt::String name;                           // PSerializable: class name; PEnum: enumeration name
    PropTypeDesc* a = nullptr;                 // PMap: key; PArray, PAlias, PVector, PNull, PFlags: inner
    PropTypeDesc* b = nullptr;                 // PMap: value
    rt::Array<PObjField*>* fields = nullptr;  // PObj
};

}  // namespace binser
