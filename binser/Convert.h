#pragma once
// The plan for reading objects of a class whose saved fields changed since a blob was written:
// each stored field is read with its stored type, matched to the current fields by name,
// converted where its type changed (int to float, float to int by truncation, bool to int,
// nullable to plain, ...), and new fields take the default of their type. The serialiser then
// rewrites the object in the current layout and lets the class read it as usual.
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace binser {

class PropTypeDesc;
class Schema;

// One field of a plan: where its stored value is and how it becomes the current one.
class ConvertField : public rt::Object {
public:
    ConvertField(rt::String path, PropTypeDesc* from, PropTypeDesc* to) : path(path), from(from), to(to) {}

    rt::String path;               // class name + "." + field name; absent for a new field
    rt::Int index = 0;             // position in the plan's `read`
    bool same = false;             // stored and current types are the same: the value passes
    rt::Dyn defaultValue;          // used when there is nothing to convert
    PropTypeDesc* from = nullptr;  // stored type; absent for a new field
    PropTypeDesc* to = nullptr;    // current type; absent for a field no longer saved
    rt::Fn<rt::Dyn(rt::Dyn)> conv;  // a registered conversion for this path
};

class Convert : public rt::Object {
public:
    Convert(const rt::String& className, Schema* current, Schema* stored);

    static bool sameType(PropTypeDesc* a, PropTypeDesc* b);
    static rt::Dyn getDefault(PropTypeDesc* t);
    // Conversion functions by field path; a function registered here takes over that field.
    static rt::Map<rt::String, rt::Fn<rt::Dyn(rt::Dyn)>>* convFuns;

    rt::Array<ConvertField*>* read = new rt::Array<ConvertField*>();
    rt::Array<ConvertField*>* write = new rt::Array<ConvertField*>();
    bool hasCID = false;  // the current class is not final: references carry a class id
    bool hadCID = false;  // the stored class was not final: references in the blob carry one
};

}  // namespace binser
