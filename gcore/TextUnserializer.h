#pragma once
// Reads the engine's general text serialisation (see gcore::TextSerializer) back into values.
// Classes and enumerations are found by name in a registry filled at start-up; the text may come
// from files, so every length, reference and nesting level is checked.
#include "gcore/SerialValues.h"
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/Map.h"

namespace gcore {

class TextUnserializer : public rt::Object {
public:
    explicit TextUnserializer(const rt::String& text) : buf(text) {}
    static rt::Dyn run(const rt::String& text);

    rt::Dyn unserialize();

    // -- registry --
    // A class made by name: the factory returns a blank instance that is a SerialObject.
    static void registerClass(const rt::String& name, rt::Fn<rt::Object*()> makeBlank);
    // An enumeration's constructors in index order; make builds the value (a SerialEnum when
    // no factory is given).
    static void registerEnum(const rt::String& name, rt::Array<rt::String>* constructors,
                             rt::Fn<rt::Dyn(rt::Int, rt::Array<rt::Dyn>*)> make = nullptr);

    static constexpr rt::Int MAX_DEPTH = 512;

    rt::Int pos = 0;

private:
    struct EnumDecl;
    rt::Int get(rt::Int p) const { return p < buf.length() ? buf.unitAt(p) : 0; }
    rt::Int readDigits();
    rt::Float readFloat();
    rt::Dyn unserializeValue();
    void unserializeObject(rt::DynRecord* o);
    void unserializeInstance(rt::Object* o, SerialObject* s);
    rt::Dyn unserializeEnum(const rt::String& name, rt::Int index);
    rt::String readStringValue();
    rt::Bytes* readBytes(rt::Int len);
    [[noreturn]] void invalidChar(rt::Int at);

    rt::String buf;
    rt::Array<rt::Dyn>* cache = new rt::Array<rt::Dyn>();
    rt::Array<rt::String>* scache = new rt::Array<rt::String>();
    rt::Int depth = 0;
};

}  // namespace gcore
