#include "g3d/mat/Material.h"

#include <gtest/gtest.h>

#include <string>

#include "g3d/mat/BaseMaterial.h"
#include "g3d/mat/Defaults.h"
#include "g3d/mat/MaterialSetup.h"
#include "g3d/mat/Pass.h"
#include "g3d/mat/Texture.h"
#include "g3d/shader/BaseMesh.h"
#include "g3d/shader/Shadow.h"
#include "g3d/shader/Texture.h"
#include "gsl/Globals.h"
#include "gsl/ShaderList.h"

namespace {

using g2d::BlendMode;
using g3d::mat::Material;
using g3d::mat::Pass;

std::string str(const rt::String& s) { return s.toStdString(); }

// The chain's pass names, e.g. "default shadow".
std::string passNames(g3d::mat::BaseMaterial* m) {
    std::string out;
    for (Pass* p = m->passes; p; p = p->nextPass) out += (out.empty() ? "" : " ") + str(p->name);
    return out;
}

bool holds(gsl::ShaderList* l, gsl::Shader* s) {
    for (; l; l = l->next)
        if (l->s == s) return true;
    return false;
}

// A texture that never reaches the GPU.
g3d::mat::Texture* texture() { return new g3d::mat::Texture(2, 2, {g3d::mat::TextureFlags::NoAlloc}); }

rt::Dyn props(const char16_t* kind, bool shadows, bool culling, bool light) {
    rt::Dyn r = rt::Dyn::record();
    r.setField(u"kind", rt::Dyn(rt::String::fromUnits(kind)));
    r.setField(u"shadows", rt::Dyn(shadows));
    r.setField(u"culling", rt::Dyn(culling));
    r.setField(u"light", rt::Dyn(light));
    return r;
}

TEST(g3d_mat_Material, ANewMaterialHasOneOpaqueDefaultPassWithTheBaseMeshShader) {
    auto* m = new Material();
    EXPECT_EQ(passNames(m), "default");
    Pass* p = m->mainPass();
    ASSERT_NE(p->shaders, nullptr);
    EXPECT_EQ(p->shaders->s, m->mshader);
    EXPECT_EQ(p->shaders->next, nullptr);
    EXPECT_EQ(m->blendMode, BlendMode::None);
    EXPECT_TRUE(p->depthWrite);
    EXPECT_EQ(p->passId, gsl::Globals::allocID(u"default"));
    EXPECT_EQ(m->textureShader, nullptr);
}

TEST(g3d_mat_Material, TheBlendModeNamesTheMainPassAndSetsItsDepthWrite) {
    struct Case {
        BlendMode mode;
        const char* name;
        bool depthWrite;
    };
    for (Case c : {Case{BlendMode::None, "default", true}, Case{BlendMode::Alpha, "alpha", true},
                   Case{BlendMode::Add, "additive", false}, Case{BlendMode::AlphaAdd, "additive", false},
                   Case{BlendMode::SoftAdd, "additive", false}, Case{BlendMode::Multiply, "additive", false},
                   Case{BlendMode::Erase, "additive", false}, Case{BlendMode::Screen, "additive", false},
                   Case{BlendMode::Sub, "additive", false}, Case{BlendMode::Max, "additive", false},
                   Case{BlendMode::Min, "additive", false}}) {
        auto* m = new Material();
        m->set_blendMode(BlendMode::Alpha);  // a different state first, so each case must set both
        m->mainPass()->set_depthWrite(!c.depthWrite);
        m->set_blendMode(c.mode);
        Pass* p = m->mainPass();
        EXPECT_EQ(str(p->name), c.name) << static_cast<int>(c.mode);
        EXPECT_EQ(p->depthWrite, c.depthWrite) << static_cast<int>(c.mode);
        EXPECT_EQ(p->passId, gsl::Globals::allocID(p->name)) << static_cast<int>(c.mode);
        EXPECT_EQ(m->blendMode, c.mode);
    }
}

TEST(g3d_mat_Material, TheTextureShaderComesAndGoesWithTheTexture) {
    g3d::mat::Defaults::defaultKillAlphaThreshold = 0.25;
    auto* t = texture();
    auto* m = new Material(t);
    g3d::mat::Defaults::defaultKillAlphaThreshold = 0.5;
    ASSERT_NE(m->textureShader, nullptr);
    EXPECT_EQ(m->textureShader->texture__, t);
    EXPECT_EQ(m->textureShader->killAlphaThreshold__, 0.25);
    EXPECT_TRUE(holds(m->mainPass()->shaders, m->textureShader));
    // Another texture reuses the shader.
    auto* shader = m->textureShader;
    auto* t2 = texture();
    m->set_texture(t2);
    EXPECT_EQ(m->textureShader, shader);
    EXPECT_EQ(m->get_texture(), t2);
    m->set_texture(nullptr);
    EXPECT_EQ(m->textureShader, nullptr);
    EXPECT_FALSE(holds(m->mainPass()->shaders, shader));
    EXPECT_EQ(m->get_texture(), nullptr);
}

TEST(g3d_mat_Material, CastingShadowsAddsOneShadowPassUnderTheMainPass) {
    auto* m = new Material();
    m->staticShadows = true;
    m->set_castShadows(true);
    m->set_castShadows(true);
    EXPECT_EQ(passNames(m), "default shadow");
    Pass* s = m->getPass(u"shadow");
    EXPECT_EQ(s->parentPass, m->mainPass());
    EXPECT_TRUE(s->isStatic);
    // Its shaders are the main pass's.
    EXPECT_EQ(s->getShadersRec(), m->mainPass()->shaders);
    m->set_castShadows(false);
    EXPECT_EQ(passNames(m), "default");
    m->set_castShadows(true);
    EXPECT_EQ(passNames(m), "default shadow");
}

TEST(g3d_mat_Material, ReceivingShadowsAddsTheSharedShadowShaderFirst) {
    auto* m = new Material();
    gsl::Shader* shadow = g3d::mat::Defaults::get_shadowShader();
    EXPECT_EQ(shadow, g3d::mat::Defaults::get_shadowShader());
    EXPECT_NE(dynamic_cast<g3d::shader::Shadow*>(shadow), nullptr);
    EXPECT_EQ(shadow->priority, -1);
    m->set_receiveShadows(true);
    EXPECT_EQ(m->mainPass()->shaders->s, shadow);
    m->set_receiveShadows(false);
    EXPECT_FALSE(holds(m->mainPass()->shaders, shadow));
}

TEST(g3d_mat_Material, DefaultPropertiesDependOnTheMeshType) {
    struct Case {
        rt::Dyn type;
        const char* kind;
        bool shadows, culling, light;
    };
    auto* m = new Material();
    for (Case c : {Case{rt::Dyn(u"particles3D"), "Alpha", false, false, true},
                   Case{rt::Dyn(u"trail3D"), "Alpha", false, false, true}, Case{rt::Dyn(u"ui"), "Alpha", false, false, false},
                   Case{rt::Dyn(u"mesh"), "Opaque", true, true, true}, Case{rt::Dyn(), "Opaque", true, true, true}}) {
        rt::Dyn p = m->getDefaultProps(c.type);
        std::string what = c.type.isNull() ? "none" : str(c.type.asString());
        EXPECT_EQ(str(p.field(u"kind").asString()), c.kind) << what;
        EXPECT_EQ(p.field(u"shadows").asBool(), c.shadows) << what;
        EXPECT_EQ(p.field(u"culling").asBool(), c.culling) << what;
        EXPECT_EQ(p.field(u"light").asBool(), c.light) << what;
    }
}

TEST(g3d_mat_Material, PropertiesSetBlendKillCullingLightAndShadows) {
    struct Case {
        const char16_t* kind;
        BlendMode blend;
        bool killAlpha;
    };
    for (Case c : {Case{u"Opaque", BlendMode::None, false}, Case{u"AlphaKill", BlendMode::None, true},
                   Case{u"Alpha", BlendMode::Alpha, false}, Case{u"Add", BlendMode::Add, false},
                   Case{u"SoftAdd", BlendMode::SoftAdd, false}}) {
        auto* m = new Material(texture());
        m->textureShader->killAlphaThreshold__ = 0.9;
        m->set_props(props(c.kind, true, true, true));
        std::string what = str(rt::String::fromUnits(c.kind));
        EXPECT_EQ(m->blendMode, c.blend) << what;
        EXPECT_EQ(m->textureShader->killAlpha__, c.killAlpha) << what;
        EXPECT_EQ(m->textureShader->killAlphaThreshold__, 0.5) << what;
        EXPECT_EQ(m->mainPass()->culling, g3d::mat::Face::Back) << what;
        EXPECT_TRUE(m->mainPass()->enableLights) << what;
        EXPECT_TRUE(m->castShadows && m->receiveShadows) << what;
        EXPECT_EQ(m->getPass(u"shadow")->culling, g3d::mat::Face::Back) << what;
    }
    // An unknown kind keeps the blend mode; the flags still apply.
    auto* m = new Material();
    m->set_blendMode(BlendMode::Screen);
    m->set_props(props(u"Glow", false, false, false));
    EXPECT_EQ(m->blendMode, BlendMode::Screen);
    EXPECT_EQ(m->mainPass()->culling, g3d::mat::Face::None);
    EXPECT_FALSE(m->mainPass()->enableLights);
    EXPECT_EQ(passNames(m), "additive");
}

TEST(g3d_mat_BaseMaterial, PassesAreChainedFoundByNameAndUnlinked) {
    auto* m = new g3d::mat::BaseMaterial();
    EXPECT_EQ(m->passes, nullptr);
    auto* a = m->addPass(new Pass(u"a"));
    auto* b = m->addPass(new Pass(u"b"));
    auto* c = m->addPass(new Pass(u"b"));
    EXPECT_EQ(passNames(m), "a b b");
    EXPECT_EQ(m->getPass(u"b"), b);
    EXPECT_EQ(m->getPass(u"z"), nullptr);
    EXPECT_TRUE(m->removePass(b));
    EXPECT_FALSE(m->removePass(b));
    EXPECT_EQ(m->getPass(u"b"), c);
    EXPECT_TRUE(m->removePass(a));
    EXPECT_EQ(m->passes, c);
    // A shader makes the main pass.
    auto* s = new g3d::shader::BaseMesh();
    auto* withShader = new g3d::mat::BaseMaterial(s);
    EXPECT_EQ(passNames(withShader), "default");
    EXPECT_EQ(withShader->passes->shaders->s, s);
}

TEST(g3d_mat_MaterialSetup, TheCurrentSetupIsTheDefaultOneAndMakesPlainMaterials) {
    g3d::mat::MaterialSetup* s = g3d::mat::MaterialSetup::get_current();
    EXPECT_EQ(str(s->name), "Default");
    EXPECT_NE(s->database, nullptr);
    EXPECT_EQ(g3d::mat::MaterialSetup::get_current(), s);
    Material* m = s->createMaterial();
    EXPECT_EQ(m->textureShader, nullptr);
    EXPECT_EQ(passNames(m), "default");
}

}  // namespace
