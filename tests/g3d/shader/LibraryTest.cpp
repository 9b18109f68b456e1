// The engine's shader library besides the 2D base shader: each class against its program (the
// parameters its fields follow, the constant bits it packs) and the values its constructor
// arguments give.
#include <gtest/gtest.h>

#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/shader/AlphaMap.h"
#include "g3d/shader/Blur.h"
#include "g3d/shader/ColorAdd.h"
#include "g3d/shader/ColorKey.h"
#include "g3d/shader/ColorMatrix.h"
#include "g3d/shader/CubeMinMaxShader.h"
#include "g3d/shader/MinMaxShader.h"
#include "g3d/shader/ScreenShader.h"
#include "g3d/shader/UVDelta.h"
#include "gsl/Parser.h"
#include "gsl/Printer.h"
#include "gsl/ShaderClass.h"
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
    {"g3d.shader.ColorAdd", [] { return static_cast<Shader*>(new sh::ColorAdd()); }, "color", ""},
    {"g3d.shader.ColorMatrix", [] { return static_cast<Shader*>(new sh::ColorMatrix()); }, "matrix", ""},
    {"g3d.shader.AlphaMap", [] { return static_cast<Shader*>(new sh::AlphaMap(nullptr)); }, "texture,uvScale,uvDelta", ""},
    {"g3d.shader.ColorKey", [] { return static_cast<Shader*>(new sh::ColorKey()); }, "colorKey", ""},
    {"g3d.shader.UVDelta", [] { return static_cast<Shader*>(new sh::UVDelta()); }, "uvDelta,uvScale", ""},
    {"g3d.shader.ScreenShader", [] { return static_cast<Shader*>(new sh::ScreenShader()); }, "flipY", ""},
    {"g3d.shader.MinMaxShader", [] { return static_cast<Shader*>(new sh::MinMaxShader()); }, "flipY,texA,texB,isMax",
     "isMax@0"},
    {"g3d.shader.CubeMinMaxShader", [] { return static_cast<Shader*>(new sh::CubeMinMaxShader()); },
     "flipY,texA,texB,isMax,mat", "isMax@0"},
    {"g3d.shader.Blur", [] { return static_cast<Shader*>(new sh::Blur()); },
     "flipY,cameraInverseViewProj,texture,depthTexture,Quality,isDepth,values,offsets,pixel,hasFixedColor,"
     "smoothFixedColor,fixedColor,isDepthDependant,hasNormal,normalTexture,isCube,cubeTexture,cubeDir",
     "Quality@0 isDepth@8 hasFixedColor@9 smoothFixedColor@10 isDepthDependant@11 hasNormal@12 isCube@13"},
};

TVar* paramNamed(ShaderData* d, const rt::String& name) {
    for (TVar* v : *d->vars)
        if (v->kind == VarKind::Param && v->name == name) return v;
    return nullptr;
}

}  // namespace

TEST(g3d_shader_Library, EachProgramIsItsOwnPrintedText) {
    for (const ClassCase& c : CLASSES) {
        Shader* s = c.make();
        ShaderClass* k = s->getShaderClass();
        ASSERT_FALSE(k->SRC.isNull()) << c.name;
        ShaderData* t = Parser::parse(k->SRC, k->name);
        EXPECT_EQ(str(Printer::shaderToString(t)), str(k->SRC)) << c.name;
        EXPECT_EQ(str(gsltest::TreeSame::diff(t, Parser::parse(Printer::shaderToString(t), k->name))), "") << c.name;
    }
}

TEST(g3d_shader_Library, FieldsFollowTheParameterOrderAndConstantsTheirBits) {
    for (const ClassCase& c : CLASSES) {
        Shader* s = c.make();
        EXPECT_EQ(str(s->toString()), c.name);
        EXPECT_EQ(s->priority, 0) << c.name;
        // Bound to its own class's program, not to an ancestor's.
        EXPECT_EQ(s->shader, s->getShaderClass()->_SHADER) << c.name;
        EXPECT_EQ(str(s->shader->data->name), c.name);

        auto* names = new rt::Array<rt::String>();
        for (TVar* v : *s->shader->data->vars)
            if (v->kind == VarKind::Param) names->push(v->name);
        EXPECT_EQ(str(rt::join(names, u",")), c.params) << c.name;
        // Each field gives the kind of value its parameter's type calls for.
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
            case Type::Kind::TMat3:
            case Type::Kind::TMat4: EXPECT_NE(dynamic_cast<g3d::Matrix*>(value.asObject()), nullptr) << at; break;
            case Type::Kind::TArray: {
                auto* list = dynamic_cast<rt::Array<rt::Float>*>(value.asObject());
                ASSERT_NE(list, nullptr) << at;
                EXPECT_EQ(list->length(), 0) << at;   // arrays start empty
                break;
            }
            case Type::Kind::TSampler2D:
            case Type::Kind::TSamplerCube: EXPECT_TRUE(value.isNull()) << at; break;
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
        s->updateConstants(nullptr);
        EXPECT_EQ(s->constBits, 0) << c.name;
        // Every parameter has its index in the instance.
        EXPECT_EQ(s->instance->params->size(), names->length()) << c.name;
    }
}

TEST(g3d_shader_Library, ConstantsPackAtTheirBits) {
    auto* mm = new sh::MinMaxShader();
    mm->isMax__ = true;
    mm->updateConstants(nullptr);
    EXPECT_EQ(mm->constBits, 1);
    auto* cube = new sh::CubeMinMaxShader();
    cube->isMax__ = true;
    cube->updateConstants(nullptr);
    EXPECT_EQ(cube->constBits, 1);
    EXPECT_NE(cube->instance->shader, mm->instance->shader);

    struct Case {
        void (*set)(sh::Blur*);
        rt::Int bits;
    };
    for (const Case& c : {Case{[](sh::Blur* b) { b->Quality__ = 255; }, 255}, Case{[](sh::Blur* b) { b->isDepth__ = true; }, 1 << 8},
                          Case{[](sh::Blur* b) { b->hasFixedColor__ = true; }, 1 << 9},
                          Case{[](sh::Blur* b) { b->smoothFixedColor__ = true; }, 1 << 10},
                          Case{[](sh::Blur* b) { b->isDepthDependant__ = true; }, 1 << 11},
                          Case{[](sh::Blur* b) { b->hasNormal__ = true; }, 1 << 12},
                          Case{[](sh::Blur* b) { b->isCube__ = true; }, 1 << 13}}) {
        auto* b = new sh::Blur();
        c.set(b);
        b->updateConstants(nullptr);
        EXPECT_EQ(b->constBits, c.bits);
    }
}

TEST(g3d_shader_Library, BlurQualityMustFitEightBits) {
    auto* b = new sh::Blur();
    b->Quality__ = 256;
    try {
        b->updateConstants(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(str(e.message()), "Quality is out of range 256>255");
    }
}

TEST(g3d_shader_Library, ConstructorArgumentsGiveTheParameterValues) {
    auto expectVec = [](g3d::Vector* v, rt::Float x, rt::Float y, rt::Float z, rt::Float w, const char* what) {
        EXPECT_NEAR(v->x, x, 1e-9) << what;
        EXPECT_NEAR(v->y, y, 1e-9) << what;
        EXPECT_NEAR(v->z, z, 1e-9) << what;
        EXPECT_NEAR(v->w, w, 1e-9) << what;
    };
    // Colours are 0xAARRGGBB over 255; a colour without alpha has alpha 0.
    expectVec((new sh::ColorAdd(0x80FF3300))->color__, 1, 0x33 / 255.0, 0, 0x80 / 255.0, "colour add");
    expectVec((new sh::ColorAdd())->color__, 0, 0, 0, 0, "colour add of nothing");
    expectVec((new sh::ColorKey(0xFF00FF00))->colorKey__, 0, 1, 0, 1, "opaque green key");
    expectVec((new sh::ColorKey(0x00FF00))->colorKey__, 0, 1, 0, 0, "green key without alpha");
    auto* shared = new g3d::Vector(0.25, 0.5, 0.75);
    EXPECT_EQ((new sh::ColorAdd(shared))->color__, shared);

    auto* uv = new sh::UVDelta(0.5, -0.25, 2, 3);
    expectVec(uv->uvDelta__, 0.5, -0.25, 0, 1, "uv delta");
    expectVec(uv->uvScale__, 2, 3, 0, 1, "uv scale");
    expectVec((new sh::UVDelta())->uvScale__, 1, 1, 0, 1, "default uv scale");
    auto* mask = new sh::AlphaMap(nullptr);
    expectVec(mask->uvScale__, 1, 1, 0, 1, "mask scale");
    expectVec(mask->uvDelta__, 0, 0, 0, 1, "mask delta");

    // Without values the colour matrix is the identity; values load row by row.
    g3d::Matrix* id = (new sh::ColorMatrix())->matrix__;
    const rt::Float e[16] = {id->_11, id->_12, id->_13, id->_14, id->_21, id->_22, id->_23, id->_24,
                             id->_31, id->_32, id->_33, id->_34, id->_41, id->_42, id->_43, id->_44};
    for (int i = 0; i < 16; i++) EXPECT_EQ(e[i], i % 5 == 0 ? 1 : 0) << "identity element " << i;
    auto* values = new rt::Array<rt::Float>();
    for (int i = 0; i < 16; i++) values->push(i + 1);
    g3d::Matrix* loaded = (new sh::ColorMatrix(values))->matrix__;
    EXPECT_EQ(loaded->_12, 2);
    EXPECT_EQ(loaded->_21, 5);
    EXPECT_EQ(loaded->_44, 16);
    auto* own = g3d::Matrix::I();
    EXPECT_EQ((new sh::ColorMatrix(own))->matrix__, own);
}
