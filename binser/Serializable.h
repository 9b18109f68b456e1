#pragma once
// The protocol of every object that a save can hold. A saved class declares it with two lines:
// VV_SERIALIZABLE inside its body (in the header) and VV_CLASS in its .cpp, next to its one list
// of saved fields, `template <class V> void visitFields(V& v)`. From that list come writing,
// reading, the schema, by-name access and the conversion of old saves; blank instances made while
// loading get their declared initial values from the C++ default member initialisers. The
// README's "How to add a saved class" walks through it.
//
// Serializable is an interface, not an rt::Object: a saved class with no saved base derives from
// its own base (an rt::Object somewhere up) and from Serializable.
#include <cstddef>

#include "rt/Object.h"
#include "rt/Types.h"

namespace binser {

class ClassInfo;
class FieldAccess;
class Schema;
class Serializer;

class Serializable {
public:
    // Takes the next object id (see Serializer::UID), except for the blank instances that loading
    // creates (those receive the stored id instead) and while a NoIds lives.
    Serializable();
    Serializable(const Serializable&) = delete;
    Serializable& operator=(const Serializable&) = delete;
    virtual ~Serializable() = default;

    // -- the protocol, written by VV_CLASS --
    virtual rt::Int getCLID() = 0;
    virtual void serialize(Serializer* ser) = 0;
    virtual Schema* getSerializeSchema() = 0;
    // Loading made this object without running the game's construction: only the declared
    // initial values are set (by the C++ constructor). A class that needs more says so here.
    virtual void unserializeInit() {}
    virtual void unserialize(Serializer* ser) = 0;

    // -- C++ side --
    virtual const ClassInfo* getClassInfo() const = 0;
    // Every saved field, base classes first, through a by-name access visitor.
    virtual void accessFields(FieldAccess& access) = 0;
    // The same object seen as the runtime's object (for dynamic values).
    virtual rt::Object* asObject() = 0;

    // While a blank instance is built in [memory, memory + bytes), its Serializable part takes no
    // object id; objects its initial values create elsewhere still do. For makeBlank only.
    static void beginBlank(const void* memory, std::size_t bytes);
    static void endBlank();

    // While one lives, every new saved object keeps the id 0 instead of taking the next one. For
    // objects made only to be asked something and dropped at once, such as the blank instance
    // whose schema a save writes and every object its initial values make: ids handed to them
    // would shift the ids of all that is made later, the schemas written into saves included.
    class NoIds {
    public:
        NoIds();
        ~NoIds();
        NoIds(const NoIds&) = delete;
        NoIds& operator=(const NoIds&) = delete;
    };

    rt::Int __uid = 0;  // object id; 0 never names an object
};

}  // namespace binser

// Inside the body of every saved class: declares what VV_CLASS defines.
#define VV_SERIALIZABLE                                          \
public:                                                          \
    static ::binser::ClassInfo __class;                          \
    ::rt::Int getCLID() override;                                \
    void serialize(::binser::Serializer* ser) override;          \
    ::binser::Schema* getSerializeSchema() override;             \
    void unserialize(::binser::Serializer* ser) override;        \
    const ::binser::ClassInfo* getClassInfo() const override;    \
    void accessFields(::binser::FieldAccess& access) override;   \
    ::rt::Object* asObject() override;                           \
                                                                 \
private:
