#pragma once
// The binary serialiser: turns a graph of saved objects into a compact byte string and back.
//
// The package in one view: every saved class (Serializable, declared with VV_SERIALIZABLE and
// VV_CLASS) lists its saved fields once; the Codec of each field's C++ type writes and reads it
// in the wire format below and names its type (PropTypeDesc) for the class's Schema. A save
// blob (beginSave/endSave) is the objects preceded by a header naming each class used with its
// index and schema checksum; loading (beginLoad) maps stored class indices to current ones by
// name and, for a class whose schema changed, builds a Convert plan that reads old objects with
// the type-driven reader and rewrites them in the current layout. Enumerations are saved by
// constructor index (EnumSer). The registry of saved classes (CLASSES, class ids) is filled at
// start-up from SavedClasses and frozen by the first serialiser made.
//
// Wire format: little endian, no alignment. Integers are compact: 0..127 in one byte, anything
// else 0x80 + 4 bytes. Strings, byte strings, arrays and maps are absent (0) or length + 1 then
// their content; floats are 4-byte single precision. Objects are written once, at their first
// reference, as their id followed (for a class with registered relatives) by a two-byte class id
// and their fields; later references are the id alone, so shared and cyclic objects keep their
// identity.
//
// Input is outside data and is checked: a length longer than the bytes left, a negative count,
// nesting deeper than MAX_DEPTH, or a read past the end fails with an rt::Error, as does a
// reference whose object is not of the class the field declares.
#include <cstdint>

#include "binser/ClassInfo.h"
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Dyn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace binser {

class Convert;
class EnumSer;
class PObjField;
class PropTypeDesc;
class Serializable;

// The serialiser's growable output.
class BytesBuffer : public rt::Object {
public:
    explicit BytesBuffer(rt::Int capacity = 16);
    void addByte(rt::Int b) {
        if (len == cap) grow(1);
        data[len++] = static_cast<std::uint8_t>(b);
    }
    void add(const std::uint8_t* bytes, rt::Int count);
    void addInt32(rt::Int v);
    rt::Int length() const { return len; }
    const std::uint8_t* bytes() const { return data; }
    // A copy of the bytes written.
    rt::Bytes* getBytes() const;

private:
    void grow(rt::Int more);
    std::uint8_t* data = nullptr;
    rt::Int len = 0;
    rt::Int cap = 0;
};

// A 64-bit integer as a dynamic value (the type-driven reader's form of PInt64).
class Int64Value : public rt::Object {
public:
    explicit Int64Value(std::int64_t v) : value(v) {}
    std::int64_t value = 0;
};

// A map as the type-driven reader gives it: its pairs in stored order.
class ValueMap : public rt::Object {
public:
    rt::DynArray* keys = new rt::DynArray();
    rt::DynArray* values = new rt::DynArray();
};

class Serializer : public rt::Object {
public:
    // -- class-wide state --
    static rt::Int UID;  // the last object id handed out
    static rt::Int SEQ;  // placed in bits 24 to 31 of every new object id
    static rt::Array<ClassInfo*>* CLASSES;   // registered classes; position = class index
    static rt::Array<ClassInfo*>* CL_BYID;   // class of each class id (absent until initClassIDS)
    static rt::Array<rt::Int>* CLIDS;        // class id of each class index, 0 when final
    static rt::Map<rt::String, EnumSer*>* ENUM_CLASSES;  // cache of getEnumClass
    // Objects, dynamic values, type descriptors and enum arguments nested deeper than this are
    // refused on reading and on writing, so anything written can be read back.
    static constexpr rt::Int MAX_DEPTH = 3000;

    // The next object id: UID + 1 with SEQ in the top byte.
    static rt::Int nextUid();
    static void resetCounters();
    // Appends the class to CLASSES and stores its index in it; fails with "Too late to register
    // class" once the class ids are built.
    static rt::Int registerClass(ClassInfo* cl);
    static void initClassIDS();
    static bool isClassFinal(rt::Int index);
    static EnumSer* getEnumClass(const rt::String& name);
    // The registered class of that dotted name, or nullptr.
    static ClassInfo* classByName(const rt::String& name);
    // For tests: empties the registry as it was before program initialisation.
    static void resetRegistry();

    // -- life cycle --
    Serializer();
    void begin();
    rt::Bytes* end();
    void setInput(rt::Bytes* data, rt::Int pos);
    void beginSave();
    rt::Bytes* endSave(rt::Int savedLength = 0);
    void beginLoad(rt::Bytes* data, rt::Int startPos = 0);
    void endLoad();
    bool set_remapIds(bool on);
    void remap(Serializable* obj);

    // -- writing --
    void addByte(rt::Int b) { out->addByte(b); }
    void addInt(rt::Int v) {
        if (v >= 0 && v < 0x80) {
            out->addByte(v);
        } else {
            out->addByte(0x80);
            out->addInt32(v);
        }
    }
    void addInt32(rt::Int v) { out->addInt32(v); }
    void addInt64(std::int64_t v);
    void addFloat(rt::Float v);
    void addBool(bool v) { out->addByte(v ? 1 : 0); }
    void addString(const rt::String& s);
    void addBytes(const rt::Bytes* b);
    // The length form of arrays, maps, strings: n + 1 (absent is 0).
    void addLength(rt::Int n) { addInt(n + 1); }
    void addObjRef(Serializable* obj);
    void addKnownRef(Serializable* obj);
    void addAnyRef(Serializable* obj);
    void addDynamic(const rt::Dyn& v);
    void addStruct(rt::Object* v);
    void writeValue(const rt::Dyn& v, PropTypeDesc* type);

    // -- reading --
    rt::Int getByte() {
        if (inPos >= inLen) outOfData(1);
        return inData[inPos++];
    }
    rt::Int getInt() {
        rt::Int b = getByte();
        return b == 0x80 ? getInt32() : b;
    }
    rt::Int getInt32();
    std::int64_t getInt64();
    rt::Float getFloat();
    bool getBool() { return getByte() != 0; }
    rt::String getString();
    rt::Bytes* getBytes();
    // Reads the length form: -1 when absent, else n, refused when negative or longer than the
    // bytes left (every element takes at least one byte).
    rt::Int getLength();
    rt::Int remaining() const { return inLen - inPos; }
    rt::Int getObjRef() { return getInt(); }
    // The object of the reference at the read position: absent, already read, or read now. It
    // must be of class cl or a subclass; index is cl's class index.
    Serializable* getRef(const ClassInfo* cl, rt::Int index);
    // getRef for a field declared as T (a saved class).
    template <class T>
    T* getRefOf() {
        return static_cast<T*>(getRef(&T::__class, T::__class.clid));
    }
    Serializable* getAnyRef();
    rt::Dyn getDynamic();
    rt::Object* getStruct();
    rt::Dyn readValue(PropTypeDesc* type);

    // -- conversion of old data --
    bool isNullable(PropTypeDesc* type);
    void convertRef(Serializable* obj, Convert* plan);
    rt::Dyn convertValue(const rt::String& path, const rt::Dyn& v, PropTypeDesc* from, PropTypeDesc* to);

    // Counts one level of nesting for as long as it lives; refuses to go past MAX_DEPTH.
    class Nest {
    public:
        explicit Nest(Serializer* s) : s(s) {
            if (s->depth >= MAX_DEPTH) s->tooDeep();
            s->depth++;
        }
        ~Nest() { s->depth--; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        Serializer* s;
    };

    rt::Map<rt::Int, Serializable*>* refs = nullptr;     // objects written or read, by id
    rt::Map<Serializable*, rt::Int>* remapObjs = nullptr; // id-remapping mode: former ids
    rt::Array<Serializable*>* newObjects = nullptr;       // when set, every object loading creates
    BytesBuffer* out = nullptr;
    rt::Bytes* input = nullptr;
    rt::Int inPos = 0;
    rt::Array<bool>* usedClasses = nullptr;       // by class index: an object of it was written
    rt::Array<Convert*>* convert = nullptr;       // by current class index: plan of a changed class
    rt::Array<rt::Int>* mapIndexes = nullptr;     // by stored class index: current class index
    rt::Array<rt::Object*>* knownStructs = nullptr;

private:
    [[noreturn]] void outOfData(rt::Int need) const;
    [[noreturn]] void tooDeep() const;
    void readChecked(void* into, rt::Int count);
    void markUsed(Serializable* obj);
    // Writes the reference to obj; true when its body must follow (a first sight of an object).
    bool addRefHead(Serializable* obj);
    Serializable* createRef(const ClassInfo* cl, rt::Int id, Convert* plan);
    // A class index or id as references store it: two bytes, high first.
    rt::Int getClassId();
    // Keeps the id counter past an id read, so that objects made later get fresh ids.
    static void seenUid(rt::Int id);
    void writeObj(const rt::Dyn& v, rt::Array<PObjField*>* fields);
    rt::Dyn readObj(rt::Array<PObjField*>* fields);

    const std::uint8_t* inData = nullptr;
    rt::Int inLen = 0;
    rt::Int depth = 0;
};

}  // namespace binser
