// The engine's mesh shader library: each class against its program (the parameters its fields
// follow, the constant bits it packs) and its program against its printed text.
#include <gtest/gtest.h>

#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/pass/_HardwarePick/FixedColor.h"
#include "g3d/shader/AmbientLight.h"
#include "g3d/shader/BaseMesh.h"
#include "g3d/shader/DirShadow.h"
#include "g3d/shader/LineShader.h"
#include "g3d/shader/NormalMap.h"
#include "g3d/shader/Shadow.h"
#include "g3d/shader/Skin.h"
#include "g3d/shader/SkinBase.h"
#include "g3d/shader/SkinTangent.h"
#include "g3d/shader/SpecularTexture.h"
#include "g3d/shader/Texture.h"
#include "g3d/shader/VertexColorAlpha.h"
#include "g3d/shader/VolumeDecal.h"
#include "gsl/Globals.h"
#include "gsl/Parser.h"
#include "gsl/Printer.h"
#include "gsl/ShaderClass.h"
#include "gsl/ShaderInstance.h"
#include "gsl/SharedShader.h"
#include "gsl/TreeSame.h"

using namespace gsl;
namespace sh = g3d::shader;

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

struct ClassCase {
    const char* name;
    Shader* (*make)();
    const char* params;   // parameter names in order
    const char* consts;   // constant layout, name@bit, in declaration order
};

const ClassCase CLASSES[] = {
    {"g3d.shader.BaseMesh", [] { return static_cast<Shader*>(new sh::BaseMesh()); },
     "color,specularPower,specularAmount,specularColor", ""},
    {"g3d.shader.Texture", [] { return static_cast<Shader*>(new sh::Texture(nullptr)); },
     "additive,killAlpha,specularAlpha,killAlphaThreshold,texture", "additive@0 killAlpha@1 specularAlpha@2"},
    {"g3d.shader.VertexColorAlpha", [] { return static_cast<Shader*>(new sh::VertexColorAlpha()); }, "additive",
     "additive@0"},
    {"g3d.shader.AmbientLight", [] { return static_cast<Shader*>(new sh::AmbientLight()); }, "additive",
     "perPixelLighting@0 additive@1"},
    {"g3d.shader.Shadow", [] { return static_cast<Shader*>(new sh::Shadow()); }, "", "map@0"},
    {"g3d.shader.DirShadow", [] { return static_cast<Shader*>(new sh::DirShadow()); },
     "enable,shadowMap,shadowProj,shadowPower,shadowBias", "enable@0 shadowMap@1"},
    {"g3d.shader.NormalMap", [] { return static_cast<Shader*>(new sh::NormalMap(nullptr)); }, "texture", ""},
    {"g3d.shader.SpecularTexture", [] { return static_cast<Shader*>(new sh::SpecularTexture(nullptr)); }, "texture", ""},
    {"g3d.shader.LineShader", [] { return static_cast<Shader*>(new sh::LineShader()); }, "lengthScale,width", ""},
    {"g3d.shader.SkinBase", [] { return static_cast<Shader*>(new sh::SkinBase()); }, "MaxBones,bonesMatrixes",
     "MaxBones@0"},
    {"g3d.shader.Skin", [] { return static_cast<Shader*>(new sh::Skin()); }, "MaxBones,bonesMatrixes", "MaxBones@0"},
    {"g3d.shader.SkinTangent", [] { return static_cast<Shader*>(new sh::SkinTangent()); }, "MaxBones,bonesMatrixes",
     "MaxBones@0"},
    {"g3d.shader.VolumeDecal", [] { return static_cast<Shader*>(new sh::VolumeDecal(1, 1)); },
     "scale,normal,tangent,isCentered", "depthMap@0 isCentered@6"},
    {"g3d.pass._HardwarePick.FixedColor", [] { return static_cast<Shader*>(new g3d::pass::_HardwarePick::FixedColor()); },
     "colorID,viewport", ""},
};

TVar* paramNamed(ShaderData* d, const rt::String& name) {
    for (TVar* v : *d->vars)
        if (v->kind == VarKind::Param && v->name == name) return v;
    return nullptr;
}

}  // namespace

TEST(g3d_shader_MeshLibrary, EachProgramIsItsOwnPrintedText) {
    for (const ClassCase& c : CLASSES) {
        Shader* s = c.make();
        ShaderClass* k = s->getShaderClass();
        ASSERT_FALSE(k->SRC.isNull()) << c.name;
        ShaderData* t = Parser::parse(k->SRC, k->name);
        EXPECT_EQ(str(Printer::shaderToString(t)), str(k->SRC)) << c.name;
        EXPECT_EQ(str(gsltest::TreeSame::diff(t, Parser::parse(Printer::shaderToString(t), k->name))), "") << c.name;
    }
}

TEST(g3d_shader_MeshLibrary, FieldsFollowTheParameterOrderAndConstantsTheirBits) {
    for (const ClassCase& c : CLASSES) {
        Shader* s = c.make();
        EXPECT_EQ(str(s->toString()), c.name);
        EXPECT_EQ(s->priority, 0) << c.name;
        EXPECT_EQ(s->shader, s->getShaderClass()->_SHADER) << c.name;
        EXPECT_EQ(str(s->shader->data->name), c.name);

        auto* names = new rt::Array<rt::String>();
        for (TVar* v : *s->shader->data->vars)
            if (v->kind == VarKind::Param) names->push(v->name);
        EXPECT_EQ(str(rt::join(names, u",")), c.params) << c.name;
        for (rt::Int i = 0; i < names->length(); i++) {
            TVar* v = paramNamed(s->shader->data, (*names)[i]);
            rt::Dyn value = s->getParamValue(i);
            std::string at = std::string(c.name) + " parameter " + str((*names)[i]);
            switch (v->type->kind) {
            case Type::Kind::TFloat:
                EXPECT_EQ(value.kind(), rt::Dyn::Kind::Float) << at;
                EXPECT_EQ(s->getParamFloatValue(i), value.asFloat()) << at;
                break;
            case Type::Kind::TInt: EXPECT_EQ(value.kind(), rt::Dyn::Kind::Int) << at; break;
            case Type::Kind::TBool: EXPECT_EQ(value.kind(), rt::Dyn::Kind::Bool) << at; break;
            case Type::Kind::TVec: EXPECT_NE(dynamic_cast<g3d::Vector*>(value.asObject()), nullptr) << at; break;
            case Type::Kind::TMat3x4: EXPECT_NE(dynamic_cast<g3d::Matrix*>(value.asObject()), nullptr) << at; break;
            case Type::Kind::TArray:
                ASSERT_EQ(value.kind(), rt::Dyn::Kind::Array) << at;
                EXPECT_EQ(value.asArray()->length(), 0) << at;   // arrays start empty
                break;
            case Type::Kind::TSampler2D:
            case Type::Kind::TChannel: EXPECT_TRUE(value.isNull()) << at; break;
            default: ADD_FAILURE() << "unexpected parameter type, " << at;
            }
            if (v->type->kind != Type::Kind::TFloat) {
                EXPECT_EQ(s->getParamFloatValue(i), 0) << at;
            }
        }
        EXPECT_TRUE(s->getParamValue(names->length()).isNull()) << c.name;

        std::string layout;
        for (ShaderConst* k = s->shader->consts; k; k = k->next)
            layout = str(k->v->name) + "@" + std::to_string(k->pos) + (layout.empty() ? "" : " ") + layout;
        EXPECT_EQ(layout, c.consts) << c.name;
        auto* g = new gsl::Globals();
        s->updateConstants(g);
        EXPECT_EQ(s->instance->params->size(), names->length()) << c.name;
    }
}
