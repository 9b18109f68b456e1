#include "g3d/mat/Material.h"

#include "g3d/mat/Defaults.h"
#include "g3d/mat/Pass.h"
#include "g3d/shader/BaseMesh.h"
#include "g3d/shader/Texture.h"
#include "gsl/Globals.h"
#include "gsl/ShaderList.h"

namespace g3d::mat {

Material::Material(Texture* texture) {
    mshader = new shader::BaseMesh();
    set_blendMode(g2d::BlendMode::None);
    initMainPass(mshader);
    set_texture(texture);
}

void Material::set_castShadows(bool v) {
    if (v != castShadows && mainPass()) {
        if (v) {
            Pass* p = addPass(new Pass(u"shadow", nullptr, mainPass()));
            p->isStatic = staticShadows;
        } else if (Pass* p = getPass(u"shadow")) {
            removePass(p);
        }
    }
    castShadows = v;
}

void Material::set_receiveShadows(bool v) {
    if (v != receiveShadows && mainPass()) {
        if (v)
            mainPass()->addShader(Defaults::get_shadowShader());
        else
            mainPass()->removeShader(Defaults::get_shadowShader());
    }
    receiveShadows = v;
}

void Material::set_blendMode(g2d::BlendMode b) {
    if (Pass* p = mainPass()) {
        p->setBlendMode(b);
        switch (b) {
        case g2d::BlendMode::Add:
        case g2d::BlendMode::AlphaAdd:
        case g2d::BlendMode::SoftAdd:
        case g2d::BlendMode::Multiply:
        case g2d::BlendMode::Erase:
        case g2d::BlendMode::Screen:
        case g2d::BlendMode::Sub:
        case g2d::BlendMode::Max:
        case g2d::BlendMode::Min:
            // Blended over what is behind: such a surface must not hide what is drawn later.
            p->set_depthWrite(false);
            p->setPassName(u"additive");
            break;
        case g2d::BlendMode::Alpha:
            p->set_depthWrite(true);
            p->setPassName(u"alpha");
            break;
        case g2d::BlendMode::None:
            p->set_depthWrite(true);
            p->setPassName(u"default");
            break;
        }
    }
    blendMode = b;
}

void Material::set_texture(Texture* t) {
    Pass* p = mainPass();
    if (t) {
        if (!textureShader) {
            textureShader = new shader::Texture(nullptr);
            textureShader->killAlphaThreshold__ = Defaults::defaultKillAlphaThreshold;
            if (p) p->addShader(textureShader);
        }
        textureShader->texture__ = t;
    } else if (textureShader) {
        if (p) p->removeShader(textureShader);
        textureShader = nullptr;
    }
}

Texture* Material::get_texture() const { return textureShader ? textureShader->texture__ : nullptr; }

rt::Dyn Material::getDefaultProps(const rt::Dyn& type) {
    rt::String t = type.kind() == rt::Dyn::Kind::String ? type.asString() : rt::String();
    rt::Dyn r = rt::Dyn::record();
    if (t == u"particles3D" || t == u"trail3D") {
        r.setField(u"kind", rt::Dyn(u"Alpha"));
        r.setField(u"shadows", rt::Dyn(false));
        r.setField(u"culling", rt::Dyn(false));
        r.setField(u"light", rt::Dyn(true));
    } else if (t == u"ui") {
        r.setField(u"kind", rt::Dyn(u"Alpha"));
        r.setField(u"shadows", rt::Dyn(false));
        r.setField(u"culling", rt::Dyn(false));
        r.setField(u"light", rt::Dyn(false));
    } else {
        r.setField(u"kind", rt::Dyn(u"Opaque"));
        r.setField(u"shadows", rt::Dyn(true));
        r.setField(u"culling", rt::Dyn(true));
        r.setField(u"light", rt::Dyn(true));
    }
    return r;
}

void Material::refreshProps() {
    if (props.kind() != rt::Dyn::Kind::Record || !mainPass()) return;
    auto flag = [this](const char16_t* name) {
        rt::Dyn v = props.field(rt::String::fromUnits(name));
        return v.kind() == rt::Dyn::Kind::Bool && v.asBool();
    };
    rt::Dyn k = props.field(u"kind");
    rt::String kind = k.kind() == rt::Dyn::Kind::String ? k.asString() : rt::String();
    if (kind == u"Add")
        set_blendMode(g2d::BlendMode::Add);
    else if (kind == u"Alpha")
        set_blendMode(g2d::BlendMode::Alpha);
    else if (kind == u"AlphaKill" || kind == u"Opaque")
        set_blendMode(g2d::BlendMode::None);
    else if (kind == u"SoftAdd")
        set_blendMode(g2d::BlendMode::SoftAdd);
    if (textureShader) {
        textureShader->killAlpha__ = kind == u"AlphaKill";
        textureShader->killAlphaThreshold__ = 0.5;
    }
    Pass* p = mainPass();
    bool culling = flag(u"culling");
    p->set_culling(culling ? Face::Back : Face::None);
    p->enableLights = flag(u"light");
    bool shadows = flag(u"shadows");
    set_castShadows(shadows);
    set_receiveShadows(shadows);
    if (castShadows && receiveShadows)
        if (Pass* s = getPass(u"shadow")) s->set_culling(p->culling);
}

}  // namespace g3d::mat
