#pragma once
// A value saved by its own code rather than by a field list: written with its class name and
// read back through a factory registered under that name. The format keeps room for such values;
// no class of the game uses it today.
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace binser {

class Serializer;

class StructSerializable {
public:
    using Factory = StructSerializable* (*)();

    virtual ~StructSerializable() = default;
    // The name under which the value's class is registered.
    virtual rt::String getStructClassName() const = 0;
    virtual void customSerialize(Serializer* ser) = 0;
    virtual void customUnserialize(Serializer* ser) = 0;
    virtual rt::Object* asObject() = 0;

    // -- the classes that reading can make, by name --
    static void registerStructClass(const rt::String& name, Factory make);
    // nullptr for a name that was never registered.
    static Factory findStructClass(const rt::String& name);
};

}  // namespace binser
