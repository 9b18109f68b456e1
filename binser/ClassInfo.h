#pragma once
// What the serialiser knows of one saved class: its dotted name ("en.mob.Zombie"), its saved
// base class, how to make a blank instance of it, and its class index once registered. Every
// saved class owns one as its static `__class`, made by VV_CLASS in the class's .cpp; a class
// the registry names but this build does not implement gets a placeholder with no factory.
#include "rt/Array.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace binser {

class Schema;
class Serializable;

class ClassInfo {
public:
    using Blank = Serializable* (*)();

    // cppName is the C++ qualified name ("en::mob::Zombie"); the dotted name is derived from it
    // unless dottedName is given. Statics only: the constructor links the descriptor into the
    // list of classes of this build, which find() searches.
    ClassInfo(const char* cppName, const char16_t* dottedName, const ClassInfo* super, Blank blank);
    // A class known by name only.
    static ClassInfo* placeholder(const rt::String& name, bool isFinal);

    // -- reading --
    rt::String name() const;
    const ClassInfo* super() const { return superClass; }
    bool isPlaceholder() const { return blankFn == nullptr; }
    // This class or one of its saved ancestors is `other`.
    bool isA(const ClassInfo* other) const;
    // A new instance with only its declared initial values set (no object id taken). Fails for
    // a placeholder.
    Serializable* blank() const;
    // The schema of the class, asked of a blank instance that is dropped afterwards. Neither that
    // instance nor anything its initial values make takes an object id, so asking does not move
    // the ids of later objects; the new schema takes one, as every new saved object does.
    Schema* schema() const;

    // The name-based class id: h = 1, h = h * 223 + each UTF-16 unit (32-bit wrapping), then
    // 1 + ((h & 0x3FFFFFFF) mod 65423): from 1 to 65423.
    static rt::Int nameId(const rt::String& dottedName);
    // The name-based ids of this class and of each saved ancestor up to and including `root`,
    // its own first (an entity class's list, with `Entity` as root).
    rt::Array<rt::Int>* idChain(const ClassInfo* root) const;

    // The class of this build with that dotted name, or nullptr.
    static ClassInfo* find(const rt::String& dottedName);

    // -- registry state, kept by the serialiser --
    rt::Int clid = -1;     // class index (the class's __clid); -1 while not registered
    signed char finalHint = -1;  // from the class table: 1 final, 0 not final, -1 unknown

private:
    ClassInfo() = default;

    const char* cppName = nullptr;
    const char16_t* dottedName = nullptr;
    mutable rt::String cachedName;
    const ClassInfo* superClass = nullptr;
    Blank blankFn = nullptr;
    ClassInfo* nextLinked = nullptr;
};

}  // namespace binser
