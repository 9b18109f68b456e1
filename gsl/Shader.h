#pragma once
// Base of every shader class: one visual effect with the values of its parameters. A shader
// points to its class's shared program and to the instance specialised for the current values
// of its compile-time constants.
//
// What every shader class provides (the engine's g3d::shader::*, the game's shader::*):
// - a gsl::ShaderClass from a static CLASS(), whose SRC is the program text (embedded from the
//   class's .gsl file) or null to reuse an ancestor's, returned by getShaderClass();
// - one field per parameter in parameter order, named after it with "__" appended, with its
//   default (numbers 0, booleans false, vectors (0, 0, 0, 1)); a channel parameter adds its
//   gsl::Channel field named after it with "Channel";
// - a constructor that sets priority 0 and calls initialize(), then its own arguments;
// - updateConstants: its constants into constBits (constIntBits, channelBits), then
//   updateConstantsFinal; getParamValue and getParamFloatValue by parameter index.
#include "gsl/Ast.h"
#include "rt/Dyn.h"

namespace g3d::mat {
class Texture;
}

namespace gsl {

class Globals;
class ShaderClass;
class ShaderInstance;
class SharedShader;

class Shader : public rt::Object {
public:
    // A bare shader: no program until the caller gives it one (the cache's output shaders).
    Shader() = default;

    // -- per class --
    static ShaderClass* CLASS();
    virtual ShaderClass* getShaderClass() const { return CLASS(); }

    // -- parameters and constants --
    // The value of parameter `index`, an absent value out of range.
    virtual rt::Dyn getParamValue(rt::Int index);
    // The value of float parameter `index`, 0 for any other index.
    virtual rt::Float getParamFloatValue(rt::Int index);
    // Packs the constants into constBits and selects the instance.
    virtual void updateConstants(Globals* globals);
    // The name of the object's class.
    virtual rt::String toString() const;

    // Binds the object to its class's shared program, made on the first construction of any
    // object of the class.
    void initialize();
    void setPriority(rt::Int v) { priority = v; }
    // Adds the constants read from globals (may be absent when there are none) and selects the
    // instance for constBits.
    void updateConstantsFinal(Globals* globals);

    // -- for shader classes --
    // The value of an integer constant of the given width, or "<name> is out of range v>max".
    static rt::UInt constIntBits(const rt::String& name, rt::Int value, rt::Int bits);
    // The 6 bits of a channel parameter: the channel's index plus the texture's channel id
    // shifted left by 3. An unset channel of a texture in the default format reads a packed
    // float; the channel is reset to Unknown when there is no texture.
    static rt::UInt channelBits(const rt::String& name, g3d::mat::Texture* texture, Channel& channel, Globals* globals);

    rt::Int priority = 0;              // place in the list and in the linking order
    SharedShader* shader = nullptr;
    ShaderInstance* instance = nullptr;
    rt::Int constBits = 0;
    bool constModified = false;
};

}  // namespace gsl
