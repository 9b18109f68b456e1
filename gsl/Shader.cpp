#include "gsl/Shader.h"

#include "g3d/mat/Texture.h"
#include "gsl/Globals.h"
#include "gsl/ShaderClass.h"
#include "gsl/SharedShader.h"

namespace gsl {

ShaderClass* Shader::CLASS() {
    static ShaderClass* c = new ShaderClass(u"gsl.Shader", nullptr, rt::String());
    return c;
}

rt::Dyn Shader::getParamValue(rt::Int) { throw rt::Error(u"assert"); }

rt::Float Shader::getParamFloatValue(rt::Int) { throw rt::Error(u"assert"); }

void Shader::updateConstants(Globals*) { throw rt::Error(u"assert"); }

rt::String Shader::toString() const { return getShaderClass()->name; }

void Shader::initialize() {
    constModified = true;
    // A base class's constructor runs this first and binds the base's program; the most
    // derived constructor runs it again, so the object ends bound to its own class's program.
    ShaderClass* own = getShaderClass();
    if (own->_SHADER) {
        shader = own->_SHADER;
        return;
    }
    ShaderClass* c = own;
    while (c && c->SRC.isNull()) c = c->parent;
    if (!c) throw rt::Error(own->name + u" has no shader source");
    if (!c->_SHADER) c->_SHADER = new SharedShader(c->SRC, c->name);
    shader = c->_SHADER;
}

void Shader::updateConstantsFinal(Globals* globals) {
    rt::UInt bits = static_cast<rt::UInt>(constBits);
    for (ShaderConst* c = shader->consts; c; c = c->next) {
        // Asked by kind, not by a non-zero id: the first name ever registered has id 0.
        if (c->v->kind != VarKind::Global) continue;
        rt::Dyn value = globals ? globals->map->get(c->globalId) : rt::Dyn();
        switch (c->v->type->kind) {
        case Type::Kind::TInt: {
            rt::Int v = value.isNull() ? 0 : value.asInt();
            rt::UInt largest = c->bits >= 32 ? 0xFFFFFFFFu : (1u << c->bits) - 1;
            if (c->bits < 32 && (static_cast<rt::UInt>(v) >> c->bits) != 0)
                throw rt::Error(rt::String(u"Constant ") + c->v->name + u" is outside range (" + rt::String::ofInt(v) +
                                u" > " + rt::String::ofFloat(largest) + u")");
            bits += static_cast<rt::UInt>(v) << c->pos;
            break;
        }
        case Type::Kind::TBool:
            if (!value.isNull() && value.asBool()) bits += 1u << c->pos;
            break;
        case Type::Kind::TChannel: {
            if (value.isNull()) break;
            auto* cv = dynamic_cast<ChannelValue*>(value.asObject());
            if (!cv) throw rt::Error(u"assert");
            rt::Int n = c->v->type->size;
            Channel channel = cv->channel;
            g3d::mat::Texture* texture = cv->texture;
            if (!texture) {
                channel = Channel::Unknown;
            } else if (channel == Channel::Unknown) {
                if (texture->format == g3d::mat::Texture::nativeFormat && n == 1) channel = Channel::PackedFloat;
                else if (texture->format == g3d::mat::Texture::nativeFormat && n == 3) channel = Channel::PackedNormal;
                else throw rt::Error(c->v->name + u" does not define channel select value");
            }
            rt::UInt sel = static_cast<rt::UInt>(channel) + 8u * static_cast<rt::UInt>(globals->allocChannelID(texture));
            bits += sel << c->pos;
            break;
        }
        default: throw rt::Error(u"assert");
        }
    }
    constBits = static_cast<rt::Int>(bits);
    ShaderInstance* inst = shader->instanceCache->get(constBits);
    instance = inst ? inst : shader->makeInstance(constBits);
}

rt::UInt Shader::constIntBits(const rt::String& name, rt::Int value, rt::Int bits) {
    if (bits < 32 && (static_cast<rt::UInt>(value) >> bits) != 0)
        throw rt::Error(name + u" is out of range " + rt::String::ofInt(value) + u">" +
                        rt::String::ofFloat(static_cast<double>((1u << bits) - 1)));
    return static_cast<rt::UInt>(value);
}

rt::UInt Shader::channelBits(const rt::String& name, g3d::mat::Texture* texture, Channel& channel, Globals* globals) {
    if (texture) {
        if (channel == Channel::Unknown) {
            if (texture->format != g3d::mat::Texture::nativeFormat) throw rt::Error(name + u"Channel is not set");
            channel = Channel::PackedFloat;
        }
    } else {
        channel = Channel::Unknown;
    }
    return static_cast<rt::UInt>(channel) + (static_cast<rt::UInt>(globals->allocChannelID(texture)) << 3);
}

}  // namespace gsl
