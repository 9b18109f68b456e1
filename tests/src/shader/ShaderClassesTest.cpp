// The generated-class contract of every game shader: fields in the program's parameter order,
// of the kind each parameter needs, float reads by index, and the constants' places in the
// constant bits as the shared program computed them.
#include <gtest/gtest.h>

#include "g3d/mat/Texture.h"
#include "g3d/mat/TextureFlags.h"
#include "gsl/ShaderClass.h"
#include "gsl/SharedShader.h"
#include "shader/Base2d.h"
#include "shader/CamFog.h"
#include "shader/ColorBlend.h"
#include "shader/ColorLerpText.h"
#include "shader/ColorMap.h"
#include "shader/ColorSwapping.h"
#include "shader/CombineLight.h"
#include "shader/Consume.h"
#include "shader/Darkness.h"
#include "shader/DebugDepth.h"
#include "shader/DefLighted.h"
#include "shader/DirLight.h"
#include "shader/DirLighted.h"
#include "shader/Displacement.h"
#include "shader/Dissolve.h"
#include "shader/ExtractWhite.h"
#include "shader/Foggy.h"
#include "shader/FowAdd.h"
#include "shader/FowApply.h"
#include "shader/FowText.h"
#include "shader/Ghost.h"
#include "shader/Glitch.h"
#include "shader/GlowKey.h"
#include "shader/GradientHiLo.h"
#include "shader/GradientMap.h"
#include "shader/Intengible.h"
#include "shader/LScatContrib.h"
#include "shader/LightningMask.h"
#include "shader/NightcallText.h"
#include "shader/NormalMap.h"
#include "shader/Outline.h"
#include "shader/PointLight.h"
#include "shader/PostProcessing.h"
#include "shader/RGBReplace.h"
#include "shader/RedirectToDisplace.h"
#include "shader/ReflectIgnored.h"
#include "shader/Reflected.h"
#include "shader/SSReflection.h"
#include "shader/Scatter.h"
#include "shader/Stone.h"
#include "shader/slider/ColorSlider.h"

using namespace gsl;

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

g3d::mat::Texture* tex() {
    auto* t = new g3d::mat::Texture(4, 4, {g3d::mat::TextureFlags::NoAlloc});
    t->set_wrap(g3d::mat::Wrap::Repeat);
    return t;
}

}  // namespace

TEST(shader_Classes, FieldsFollowTheParameterOrder) {
    const std::pair<const char*, gsl::Shader*> shaders[] = {
        {"shader.Base2d", new shader::Base2d()},
        {"shader.RedirectToDisplace", new shader::RedirectToDisplace()},
        {"shader.Foggy", new shader::Foggy(tex())},
        {"shader.CamFog", new shader::CamFog(tex())},
        {"shader.FowAdd", new shader::FowAdd()},
        {"shader.FowApply", new shader::FowApply(nullptr)},
        {"shader.FowText", new shader::FowText(nullptr)},
        {"shader.Displacement", new shader::Displacement()},
        {"shader.LightningMask", new shader::LightningMask()},
        {"shader.ExtractWhite", new shader::ExtractWhite()},
        {"shader.GlowKey", new shader::GlowKey()},
        {"shader.Outline", new shader::Outline(tex())},
        {"shader.Intengible", new shader::Intengible(tex())},
        {"shader.Glitch", new shader::Glitch(tex(), tex())},
        {"shader.RGBReplace", new shader::RGBReplace()},
        {"shader.ColorSwapping", new shader::ColorSwapping()},
        {"shader.ColorBlend", new shader::ColorBlend()},
        {"shader.Stone", new shader::Stone()},
        {"shader.Ghost", new shader::Ghost(tex(), nullptr)},
        {"shader.Dissolve", new shader::Dissolve(tex())},
        {"shader.GradientHiLo", new shader::GradientHiLo(0, 0)},
        {"shader.GradientMap", new shader::GradientMap(nullptr)},
        {"shader.ColorMap", new shader::ColorMap(nullptr)},
        {"shader.NormalMap", new shader::NormalMap(nullptr)},
        {"shader.Consume", new shader::Consume(nullptr, false)},
        {"shader.ColorLerpText", new shader::ColorLerpText()},
        {"shader.NightcallText", new shader::NightcallText()},
        {"shader.slider.ColorSlider", new shader::slider::ColorSlider()},
        {"shader.slider.ColorHueSlider", new shader::slider::ColorHueSlider()},
        {"shader.slider.ColorSatSlider", new shader::slider::ColorSatSlider()},
        {"shader.slider.ColorValSlider", new shader::slider::ColorValSlider()},
        {"shader.PointLight", new shader::PointLight()},
        {"shader.DefLighted", new shader::DefLighted()},
        {"shader.DirLighted", new shader::DirLighted()},
        {"shader.DirLight", new shader::DirLight()},
        {"shader.Reflected", new shader::Reflected()},
        {"shader.ReflectIgnored", new shader::ReflectIgnored()},
        {"shader.LScatContrib", new shader::LScatContrib()},
        {"shader.SSReflection", new shader::SSReflection()},
        {"shader.CombineLight", new shader::CombineLight()},
        {"shader.Darkness", new shader::Darkness()},
        {"shader.Scatter", new shader::Scatter()},
        {"shader.PostProcessing", new shader::PostProcessing()},
        {"shader.DebugDepth", new shader::DebugDepth()},
    };
    for (auto [name, s] : shaders) {
        SCOPED_TRACE(name);
        EXPECT_EQ(str(s->toString()), name);
        EXPECT_EQ(str(s->shader->data->name), name);
        rt::Int i = 0;
        for (TVar* v : *s->shader->data->vars) {
            if (v->kind != VarKind::Param) continue;
            SCOPED_TRACE(str(v->name));
            rt::Dyn value = s->getParamValue(i);
            switch (v->type->kind) {
            case Type::Kind::TFloat:
                ASSERT_EQ(value.kind(), rt::Dyn::Kind::Float);
                EXPECT_EQ(s->getParamFloatValue(i), value.asFloat());
                break;
            case Type::Kind::TInt: EXPECT_EQ(value.kind(), rt::Dyn::Kind::Int); break;
            case Type::Kind::TBool: EXPECT_EQ(value.kind(), rt::Dyn::Kind::Bool); break;
            case Type::Kind::TVec: EXPECT_NE(dynamic_cast<g3d::Vector*>(value.asObject()), nullptr); break;
            case Type::Kind::TSampler2D:
                EXPECT_TRUE(value.isNull() || dynamic_cast<g3d::mat::Texture*>(value.asObject()) != nullptr);
                break;
            case Type::Kind::TArray:
                EXPECT_NE(dynamic_cast<rt::Array<g3d::Vector*>*>(value.asObject()), nullptr);
                break;
            default: ADD_FAILURE() << "unexpected parameter type";
            }
            if (v->type->kind != Type::Kind::TFloat) {
                EXPECT_EQ(s->getParamFloatValue(i), 0);
            }
            i++;
        }
        EXPECT_TRUE(s->getParamValue(i).isNull()) << "a field past the program's parameters";
    }
}

TEST(shader_Classes, ConstantBitsMatchTheProgram) {
    struct Case {
        gsl::Shader* s;
        const char* layout;   // name@pos/bits, first declared first
    };
    auto* swap = new shader::ColorSwapping();
    const Case cases[] = {
        {new shader::Base2d(), "isRelative@0/1 hasUVPos@1/1 killAlpha@2/1 pixelAlign@3/1"},
        {new shader::Foggy(tex()), "mode@0/8"},
        {new shader::GlowKey(), "animated@0/1"},
        {swap, "MAX_COLORS_COUNT@0/8"},
        {new shader::SSReflection(), "steps@0/8 applyNoiseOnOriginalColor@8/1"},
        {new shader::CombineLight(), "enableLights@0/1 enableFog@1/1"},
        {new shader::Scatter(), "numSamples@0/8 subSampling@8/8"},
        {new shader::PostProcessing(),
         "enableChromaticAberration@0/1 enableDesaturation@1/1 enableDecal@2/1 enableGlitch@3/1 enableVhs@4/1 "
         "enableCropping@5/1 enableFlipX@6/1 enableFlipY@7/1 enableVignette@8/1"},
    };
    for (const Case& c : cases) {
        std::string layout;
        for (ShaderConst* k = c.s->shader->consts; k; k = k->next)
            layout = str(k->v->name) + "@" + std::to_string(k->pos) + "/" + std::to_string(k->bits) + (layout.empty() ? "" : " ") + layout;
        EXPECT_EQ(layout, c.layout);
    }
    // The classes' own packing against those places.
    auto* ss = new shader::SSReflection();
    ss->steps__ = 12;
    ss->applyNoiseOnOriginalColor__ = true;
    ss->updateConstants(nullptr);
    EXPECT_EQ(ss->constBits, 12 | 1 << 8);
    auto* f = new shader::Foggy(tex());
    f->mode__ = 2;
    f->updateConstants(nullptr);
    EXPECT_EQ(f->constBits, 2);
    auto* pp = new shader::PostProcessing();
    pp->enableFlipX__ = true;
    pp->updateConstants(nullptr);
    EXPECT_EQ(pp->constBits, 1 << 6);
}
