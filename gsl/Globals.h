#pragma once
// The values the engine supplies to every shader by name (time, camera, lights), numbered by a
// table of names shared by every Globals object (the ids also number render pass names), and
// the channel ids given to channel textures within one draw.
#include "gsl/Ast.h"
#include "rt/Dyn.h"
#include "rt/Map.h"

namespace g3d::mat {
class Texture;
}

namespace gsl {

// The value of a global of channel type: a texture and what its channel holds.
class ChannelValue : public rt::Object {
public:
    ChannelValue(g3d::mat::Texture* texture, Channel channel) : texture(texture), channel(channel) {}
    g3d::mat::Texture* texture = nullptr;   // may be absent
    Channel channel = Channel::Unknown;     // Unknown stands for an absent channel too
};

class Globals : public rt::Object {
public:
    // Registered names, the id of a name being its index; both made on first use.
    static rt::Array<rt::String>* ALL;
    static rt::Map<rt::String, rt::Int>* MAP;
    static constexpr rt::Int MAX_CHANNELS = 8;   // 2 ^ Tools::MAX_CHANNELS_BITS

    // The id of a name: ids run 0, 1, 2 ... in order of first request.
    static rt::Int allocID(const rt::String& name);

    void set(const rt::String& name, const rt::Dyn& value);
    // The position of the texture among this draw's channel textures, adding it when new.
    rt::Int allocChannelID(g3d::mat::Texture* texture);

    rt::Map<rt::Int, rt::Dyn>* map = new rt::Map<rt::Int, rt::Dyn>();   // current value of each global
    rt::Array<g3d::mat::Texture*>* channels = new rt::Array<g3d::mat::Texture*>();
    rt::Int maxChannels = 0;   // valid entries of channels; the shader manager resets it per draw
};

}  // namespace gsl
