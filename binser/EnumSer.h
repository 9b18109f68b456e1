#pragma once
// The serialiser of one saved enumeration (`binser.enumSer.` + its name with "." turned into "_"
// and the first letter upper-cased). Every saved enumeration is written the same way: the byte
// (constructor index + 1), then the constructor's arguments in their own encodings; 0 is an absent
// value. So the order of the constructors is the save format: the table of saved enumerations
// (EnumSerTable.cpp) fixes it, and a C++ enumeration declared with VV_ENUM is checked against it.
//
// Values seen through this class (the type-driven reader and writer, by-name access) are
// EnumValue objects; the game's own enumeration types are written by their Codec directly, in the
// same bytes.
#include "binser/EnumDecl.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace binser {

class EnumSer;
class PropTypeDesc;
class Serializer;

// One value of a saved enumeration: a constructor and its arguments. A constructor without
// arguments has one shared value.
class EnumValue : public rt::Object {
public:
    rt::String constructorName() const;
    // "Left", "HealDrop(0.5)".
    rt::String toString() const;
    // The same enumeration, constructor and arguments.
    bool equals(const EnumValue* other) const;

    EnumSer* enumSer = nullptr;
    rt::Int index = 0;
    rt::DynArray* params = nullptr;  // nullptr for a constructor without arguments
};

class EnumSer : public rt::Object {
public:
    // -- the saved enumerations --
    static rt::Array<EnumSer*>* all();
    // By serialiser class name ("binser.enumSer.Direction") or by enumeration name ("Direction").
    static EnumSer* byClassName(const rt::String& className);
    static EnumSer* byEnumName(const rt::String& enumName);
    // The serialiser class name of an enumeration: "en.mob.boss.Phase" -> "binser.enumSer.En_mob_boss_Phase".
    static rt::String classNameOf(const rt::String& enumName);
    // Enumerations marked as never saved: the type-driven reader skips their stored value.
    static bool isSkipSerialize(const rt::String& enumName);
    // The serialiser of a C++ enumeration, after checking once that its constructors are the saved
    // ones in the saved order. Fails naming the first difference.
    static EnumSer* forDecl(const EnumDecl& decl);

    // -- one enumeration --
    rt::Int count() const { return constructors->length(); }
    // The shared value of a constructor without arguments, a new value otherwise.
    EnumValue* make(rt::Int index, rt::DynArray* params = nullptr);
    // The constructor's argument types; empty when it takes none.
    rt::Array<PropTypeDesc*>* argsOf(rt::Int index) const { return (*params)[index]; }
    void doSerialize(Serializer* ser, const rt::Dyn& value);
    rt::Dyn doUnserialize(Serializer* ser);

    rt::String enumName;
    rt::String className;
    rt::Array<rt::String>* constructors = new rt::Array<rt::String>();
    rt::Array<rt::Array<PropTypeDesc*>*>* params = new rt::Array<rt::Array<PropTypeDesc*>*>();

private:
    // One enumeration of the table: its name, and its constructors as "Up, Down" or
    // "MoneyGold(PInt), HealDrop(PFloat)" (argument types in PropTypeDesc's text form).
    struct Row {
        const char16_t* enumName;
        const char16_t* constructors;
    };
    static const Row ROWS[];
    static const int ROW_COUNT;
    static EnumSer* fromRow(const Row& row);

    rt::Array<EnumValue*>* constants = new rt::Array<EnumValue*>();
};

}  // namespace binser
