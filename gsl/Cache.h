#pragma once
// Turns the shader list of a draw into a runtime shader: one linked, split, trimmed and
// flattened program whose tables tell the shader manager where each parameter, global and
// texture goes, and which the GL driver compiles and binds.
//
// The compiler passes run once per distinct combination of shader instances: runtime shaders
// are found again through a search tree keyed by the instance ids of the list, link shaders
// (the shaders that write a render pass's outputs) are kept by the text of their output list,
// and runtime shaders whose code is identical share one id so the driver keeps one GL program
// for them. Nothing is ever evicted; a failed compilation stores nothing, so the next draw of
// the same list tries again.
//
// One cache serves the whole program (get); the shader cache file replaces it at start-up
// (set) with a subclass that reads compiled programs instead of compiling them.
#include "gsl/Ast.h"
#include "gsl/SearchMap.h"
#include "rt/Map.h"

namespace gsl {

class RuntimeShader;
class RuntimeShaderData;
class Shader;
class ShaderInstance;
class ShaderList;

// Where the value of a linked parameter comes from: the shader's position in the list that was
// linked and the parameter's index in that shader.
struct ParamOrigin {
    rt::Int instance = 0;
    rt::Int index = 0;
};

class Cache : public rt::Object {
public:
    // -- the program-wide cache --
    static Cache* INST;
    // The current cache, a plain one made on first use.
    static Cache* get();
    static void set(Cache* c);

    // -- use --
    // The shader writing a pass's outputs: the vertex function writes output.position to
    // OUTPUT0, the fragment function each output in order to OUTPUT1, OUTPUT2... One object
    // per distinct output list.
    virtual Shader* getLinkShader(rt::Array<Output*>* outputs);
    // The runtime shader of the list, compiled on the first request of its instance sequence.
    // Every shader of the list must already have its instance (updateConstants).
    RuntimeShader* link(ShaderList* shaders);
    // The full compilation, without look-up.
    virtual RuntimeShader* compileRuntimeShader(ShaderList* shaders);

    // -- steps of the compilation --
    RuntimeShader* buildRuntimeShader(ShaderData* vertex, ShaderData* fragment, rt::Map<rt::Int, ParamOrigin>* paramVars);
    RuntimeShaderData* flattenShader(ShaderData* s, FunctionKind kind, rt::Map<rt::Int, ParamOrigin>* params);
    // Marks the global ids the half reads (its globals and its per-object globals) in r.globals.
    void initGlobals(RuntimeShader* r, RuntimeShaderData* s);
    // The dotted path of a variable: its enclosing structures' names, then its own.
    static rt::String getPath(TVar* v);
    // The text an output list is keyed and named by: "Value(output.color,null),Const(1)".
    static rt::String outputsText(rt::Array<Output*>* outputs, const rt::String& separator);

    SearchMap* linkCache = new SearchMap();
    rt::Map<rt::String, Shader*>* linkShaders = new rt::Map<rt::String, Shader*>();
    rt::Map<rt::String, RuntimeShader*>* byID = new rt::Map<rt::String, RuntimeShader*>();  // by code signature
    bool constsToGlobal = false;  // for the flattener

};

}  // namespace gsl
