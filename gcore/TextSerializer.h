#pragma once
// The engine's general text serialisation of values, one letter per kind followed by its
// contents: "n" null, "t"/"f", "z" zero, "i" integers, "d" floats ("k" NaN, "m"/"p"
// infinities), "y" + length + ":" + URL-encoded UTF-8 strings ("R" + number for a string
// already written), "a" … "h" lists ("u" + count for runs of nulls), "o" … "g" records, "c"
// class instances, "j"/"w" enumeration values by index or by name, "b"/"q"/"M" maps, "s" bytes,
// "v" dates, "r" + number for a list, record or instance already written. Small saves, shader
// program texts and the shader cache all use it; gcore::TextUnserializer reads it back.
#include "gcore/SerialValues.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Map.h"

namespace gcore {

class TextSerializer : public rt::Object {
public:
    // One value with the given settings.
    static rt::String run(const rt::Dyn& value, bool useCache = false, bool useEnumIndex = false);

    void serialize(const rt::Dyn& value);
    void serializeString(const rt::String& s);
    rt::String toString() const;

    // Lists, records and instances met again are written as references (and cycles end).
    bool useCache = false;
    // Enumeration values by constructor index ("j") instead of by name ("w").
    bool useEnumIndex = false;

    // Deeper nesting is refused: without the cache a cycle would otherwise never end.
    static constexpr rt::Int MAX_DEPTH = 512;

private:
    void add(const char16_t* s);
    void add(const rt::String& s);
    void addInt(rt::Int v);
    bool serializeRef(rt::Object* o);
    void serializeObject(rt::Object* o, const rt::Dyn& value);
    void serializeFields(rt::DynRecord* r);

    rt::Array<char16_t>* buf = new rt::Array<char16_t>();
    rt::Map<rt::String, rt::Int>* strings = new rt::Map<rt::String, rt::Int>();
    rt::Map<rt::Object*, rt::Int>* objects = new rt::Map<rt::Object*, rt::Int>();
    rt::Int objectCount = 0;
    rt::Int depth = 0;
};

}  // namespace gcore
