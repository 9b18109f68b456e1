// The mesh shader library through the whole chain: each shader linked with the base mesh
// shader as a material's pass lists them (the later-added shaders first, the base mesh shader
// last), split, trimmed, written as GLSL and compiled on Mesa; and the checks the classes make
// on their own constants.
#include <gtest/gtest.h>

#include <string>

#include "g3d/Matrix.h"
#include "g3d/mat/Texture.h"
#include "g3d/pass/_HardwarePick/FixedColor.h"
#include "g3d/shader/AmbientLight.h"
#include "g3d/shader/BaseMesh.h"
#include "g3d/shader/DirShadow.h"
#include "g3d/shader/LineShader.h"
#include "g3d/shader/NormalMap.h"
#include "g3d/shader/Shadow.h"
#include "g3d/shader/Skin.h"
#include "g3d/shader/SkinTangent.h"
#include "g3d/shader/SpecularTexture.h"
#include "g3d/shader/Texture.h"
#include "g3d/shader/VertexColorAlpha.h"
#include "g3d/shader/VolumeDecal.h"
#include "g3d/shader/LinkSupport.h"
#include "gsl/Globals.h"
#include "rt/Error.h"

namespace sh = g3d::shader;
using linktest::str;

namespace {

class g3d_shader_MeshLibraryGpu : public gltest::GpuTest {};

// A texture in a single-channel float format, as a shadow map is.
g3d::mat::Texture* floatMap() { return new g3d::mat::Texture(4, 4, {g3d::mat::TextureFlags::Target}, gcore::PixelFormat::R16F); }

TEST_F(g3d_shader_MeshLibraryGpu, EveryMeshShaderLinksAfterTheBaseAndCompilesOnMesa) {
    struct Case {
        const char* what;
        rt::Array<gsl::Shader*>* (*list)();
    };
    const Case cases[] = {
        {"base alone", [] { return new rt::Array<gsl::Shader*>({new sh::BaseMesh()}); }},
        {"texture", [] { return new rt::Array<gsl::Shader*>({new sh::Texture(nullptr), new sh::BaseMesh()}); }},
        {"texture, every constant", [] {
             auto* t = new sh::Texture(nullptr);
             t->additive__ = t->killAlpha__ = t->specularAlpha__ = true;
             return new rt::Array<gsl::Shader*>({t, new sh::BaseMesh()});
         }},
        {"vertex colour", [] { return new rt::Array<gsl::Shader*>({new sh::VertexColorAlpha(), new sh::BaseMesh()}); }},
        {"vertex colour, additive", [] {
             auto* v = new sh::VertexColorAlpha();
             v->additive__ = true;
             return new rt::Array<gsl::Shader*>({v, new sh::BaseMesh()});
         }},
        {"ambient light", [] { return new rt::Array<gsl::Shader*>({new sh::AmbientLight(), new sh::BaseMesh()}); }},
        {"ambient light, additive", [] {
             auto* a = new sh::AmbientLight();
             a->additive__ = true;
             return new rt::Array<gsl::Shader*>({a, new sh::BaseMesh()});
         }},
        {"shadow receiver without a map", [] {
             return new rt::Array<gsl::Shader*>({new sh::Shadow(), new sh::BaseMesh()});
         }},
        {"directional shadow", [] {
             auto* d = new sh::DirShadow();
             d->enable__ = true;
             d->shadowMap__ = floatMap();
             d->shadowMapChannel = gsl::Channel::R;
             return new rt::Array<gsl::Shader*>({d, new sh::BaseMesh()});
         }},
        {"normal map", [] {
             return new rt::Array<gsl::Shader*>({new sh::NormalMap(nullptr), new sh::Texture(nullptr), new sh::BaseMesh()});
         }},
        {"specular texture", [] {
             return new rt::Array<gsl::Shader*>(
                 {new sh::SpecularTexture(nullptr), new sh::Texture(nullptr), new sh::BaseMesh()});
         }},
        {"line", [] { return new rt::Array<gsl::Shader*>({new sh::LineShader(), new sh::BaseMesh()}); }},
        {"skin", [] { return new rt::Array<gsl::Shader*>({new sh::Skin(), new sh::BaseMesh()}); }},
        {"skin with tangents", [] {
             return new rt::Array<gsl::Shader*>({new sh::SkinTangent(), new sh::NormalMap(nullptr), new sh::Texture(nullptr),
                                                 new sh::BaseMesh()});
         }},
        {"volume decal", [] { return new rt::Array<gsl::Shader*>({new sh::VolumeDecal(2, 4), new sh::BaseMesh()}); }},
    };
    for (const Case& c : cases) {
        try {
            linktest::expectCompiles(linktest::link(c.list()), c.what);
        } catch (const rt::Error& e) {
            ADD_FAILURE() << c.what << ": " << str(e.message());
        }
    }
}

TEST(g3d_shader_MeshLibrary, MaxBonesMustFitItsEightBits) {
    auto* g = new gsl::Globals();
    for (rt::Int ok : {0, 34, 255}) {
        auto* s = new sh::Skin();
        s->MaxBones__ = ok;
        EXPECT_NO_THROW(s->updateConstants(g)) << ok;
        EXPECT_EQ(s->constBits, ok);
    }
    auto* s = new sh::SkinTangent();
    s->MaxBones__ = 300;
    try {
        s->updateConstants(g);
        ADD_FAILURE() << "300 bones accepted";
    } catch (const rt::Error& e) {
        EXPECT_EQ(str(e.message()), "MaxBones is out of range 300>255");
    }
}

TEST(g3d_shader_MeshLibrary, ConstantsTakeTheirBitsAndParametersTheirDefaults) {
    auto* g = new gsl::Globals();
    auto* t = new sh::Texture(nullptr);
    t->killAlpha__ = true;
    t->specularAlpha__ = true;
    t->updateConstants(g);
    EXPECT_EQ(t->constBits, 0b110);
    EXPECT_EQ(t->killAlphaThreshold__, 0.5);

    // The ambient shader's own constant sits above the global per-pixel switch.
    auto* a = new sh::AmbientLight();
    a->additive__ = true;
    a->updateConstants(g);
    EXPECT_EQ(a->constBits, 0b10);
    g->set(u"global.perPixelLighting", rt::Dyn(true));
    a->updateConstants(g);
    EXPECT_EQ(a->constBits, 0b11);

    // The decal's own constant sits above the six bits of the global depth map channel.
    auto* d = new sh::VolumeDecal(4, 8);
    d->updateConstants(g);
    EXPECT_EQ(d->constBits, 1 << 6);
    EXPECT_EQ(d->scale__->x, 0.25);
    EXPECT_EQ(d->scale__->y, 0.125);

    auto* b = new sh::BaseMesh();
    EXPECT_EQ(b->getParamFloatValue(1), 50);
    EXPECT_EQ(b->getParamFloatValue(2), 1);
    EXPECT_EQ(b->color__->w, 1);

    auto* l = new sh::LineShader();
    EXPECT_EQ(l->width__, 1.5);
    EXPECT_EQ(l->lengthScale__, 1);

    auto* f = new g3d::pass::_HardwarePick::FixedColor();
    f->updateConstants(g);
    EXPECT_EQ(f->constBits, 0);
    EXPECT_EQ(f->getParamFloatValue(0), 0);
}

TEST(g3d_shader_MeshLibrary, ADirectionalShadowWithoutAMapHasNoChannel) {
    auto* g = new gsl::Globals();
    auto* d = new sh::DirShadow();
    d->shadowMapChannel = gsl::Channel::R;
    d->updateConstants(g);
    EXPECT_EQ(d->shadowMapChannel, gsl::Channel::Unknown);
    EXPECT_EQ(d->constBits, 0);
    // A float map read by its red channel: the channel index above the enable bit (channel ids
    // start again, as for each draw).
    g->maxChannels = 0;
    d->enable__ = true;
    d->shadowMap__ = new g3d::mat::Texture(4, 4, {g3d::mat::TextureFlags::NoAlloc}, gcore::PixelFormat::R16F);
    d->shadowMapChannel = gsl::Channel::R;
    d->updateConstants(g);
    EXPECT_EQ(d->constBits, 1 | (static_cast<rt::Int>(gsl::Channel::R) << 1));
}

}  // namespace
