#pragma once
// The values the engine's text serialisation knows beyond what rt::Dyn holds itself: class
// instances that say their fields, enumeration values by name and index, string maps (told apart
// from anonymous records), dates, and types named by name. Written by gcore::TextSerializer,
// made again by gcore::TextUnserializer.
#include "rt/Array.h"
#include "rt/Date.h"
#include "rt/Dyn.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace gcore {

class TextSerializer;
class TextUnserializer;

// A class instance that the text serialisation writes by its fields and rebuilds by name: the
// reader makes a blank instance with the factory registered under its class name (no
// constructor logic runs) and sets the fields by name.
class SerialObject {
public:
    virtual ~SerialObject() = default;
    // The class's full dotted name ("pl.input.LayoutData").
    virtual rt::String serialClassName() const = 0;
    // Names and values of the saved fields, in the class's field order.
    virtual void serialGetFields(rt::Array<rt::String>* names, rt::Array<rt::Dyn>* values) = 0;
    virtual void serialSetField(const rt::String& name, const rt::Dyn& value) = 0;
    // A class with its own serialisation ("C") writes and reads its contents itself.
    virtual bool serialIsCustom() const { return false; }
    virtual void serialWriteCustom(TextSerializer* s) {}
    virtual void serialReadCustom(TextUnserializer* u) {}
};

// An enumeration value: its enumeration's name, its constructor (index and name) and the
// constructor's arguments.
class SerialEnum : public rt::Object {
public:
    SerialEnum(const rt::String& enumName, rt::Int index, const rt::String& constructor, rt::Array<rt::Dyn>* args)
        : enumName(enumName), index(index), constructor(constructor), args(args ? args : new rt::Array<rt::Dyn>()) {}
    rt::String enumName;
    rt::Int index = 0;
    rt::String constructor;
    rt::Array<rt::Dyn>* args = nullptr;
};

// A map with string keys, written "b"; a plain record is an anonymous object, written "o".
class SerialStringMap : public rt::DynRecord {};

// A map with integer keys ("q") and one with object keys ("M").
using SerialIntMap = rt::Map<rt::Int, rt::Dyn>;
using SerialObjectMap = rt::Map<rt::Object*, rt::Dyn>;

// A date ("v").
class SerialDate : public rt::Object {
public:
    explicit SerialDate(rt::Date d) : date(d) {}
    rt::Date date;
};

// A class or enumeration named by name ("A", "B").
class SerialTypeName : public rt::Object {
public:
    SerialTypeName(bool isEnum, const rt::String& name) : isEnum(isEnum), name(name) {}
    bool isEnum = false;
    rt::String name;
};

}  // namespace gcore
