#pragma once
// A shader object for a shared program that has no generated class: made at run time from the
// program, it keeps its parameter values in a generic table instead of typed fields, so that
// scripts and tools read and write them by name. It answers the same four operations as a
// generated class, so the shader manager and the cache treat it like any other shader.
#include "gsl/Shader.h"
#include "rt/Map.h"

namespace gsl {

// How one leaf parameter is reached: an entry of the value table, then the member names to
// follow inside it (absent for a plain parameter).
class ParamAccess : public rt::Object {
public:
    ParamAccess(rt::Int index, rt::Array<rt::String>* fields) : index(index), fields(fields) {}
    rt::Int index = 0;
    rt::Array<rt::String>* fields = nullptr;
};

class DynamicShader : public Shader {
public:
    // Registers every parameter of the program with its default value.
    explicit DynamicShader(SharedShader* shared);

    static ShaderClass* CLASS();
    ShaderClass* getShaderClass() const override { return CLASS(); }

    // -- the shader operations --
    // An index past the last leaf parameter raises "assert".
    rt::Dyn getParamValue(rt::Int index) override;
    rt::Float getParamFloatValue(rt::Int index) override;
    void updateConstants(Globals* globals) override;
    // "DynamicShader<" + the program's name + ">".
    rt::String toString() const override;

    // -- by name, for scripts --
    // A top-level parameter (a structure as one record), else the object's own property of
    // that name (priority, constBits, constModified); absent for any other name.
    rt::Dyn hscriptGet(const rt::String& name);
    // Stores the value (a structure parameter takes a whole record, an own property its field)
    // and returns it; a name that is neither raises "DynamicShader has no field " + name.
    rt::Dyn hscriptSet(const rt::String& name, const rt::Dyn& value);

    rt::Array<rt::Dyn>* values = new rt::Array<rt::Dyn>();          // one entry per top-level parameter
    rt::Array<ParamAccess*>* accesses = new rt::Array<ParamAccess*>();  // per leaf, in parameter-index order
    rt::Map<rt::Int, rt::Int>* varIndexes = new rt::Map<rt::Int, rt::Int>();  // leaf variable id -> parameter index
    rt::Map<rt::String, rt::Int>* varNames = new rt::Map<rt::String, rt::Int>();  // top-level name -> entry

private:
    void addVarIndex(TVar* v, ParamAccess* access, rt::DynRecord* parent);
};

}  // namespace gsl
