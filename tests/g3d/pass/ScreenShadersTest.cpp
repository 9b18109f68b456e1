// The screen passes' shader classes against their programs: the parameters their fields
// follow, the constants they pack and the values their passes start them with.
#include <gtest/gtest.h>

#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/pass/ColorMatrixShader.h"
#include "g3d/pass/_Border/BorderShader.h"
#include "g3d/pass/_Copy/CopyShader.h"
#include "g3d/pass/_CubeCopy/CubeCopyShader.h"
#include "gsl/Parser.h"
#include "gsl/Printer.h"
#include "gsl/ShaderClass.h"
#include "gsl/SharedShader.h"
#include "gsl/ShaderInstance.h"

using namespace gsl;
namespace ps = g3d::pass;

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

struct ClassCase {
    const char* name;
    Shader* (*make)();
    const char* params;   // parameter names in order
    const char* consts;   // constant layout, name@bit, in declaration order
};

const ClassCase CLASSES[] = {
    {"g3d.pass._Copy.CopyShader", [] { return static_cast<Shader*>(new ps::_Copy::CopyShader()); }, "flipY,texture", ""},
    {"g3d.pass._CubeCopy.CubeCopyShader", [] { return static_cast<Shader*>(new ps::_CubeCopy::CubeCopyShader()); },
     "flipY,texture,mat", ""},
    {"g3d.pass._Border.BorderShader", [] { return static_cast<Shader*>(new ps::_Border::BorderShader()); }, "flipY,color", ""},
    {"g3d.pass.ColorMatrixShader", [] { return static_cast<Shader*>(new ps::ColorMatrixShader()); },
     "flipY,texture,matrix,useAlpha,useMask,maskInvert,hasSecondMatrix,matrix2,mask,maskMatA,maskMatB,maskPower,maskChannel",
     "useAlpha@0 useMask@1 maskInvert@2 hasSecondMatrix@3"},
};

}  // namespace

TEST(g3d_pass_ScreenShaders, ProgramsAreTheirPrintedTextAndFieldsFollowTheParameters) {
    for (const ClassCase& c : CLASSES) {
        Shader* s = c.make();
        ShaderClass* k = s->getShaderClass();
        ASSERT_FALSE(k->SRC.isNull()) << c.name;
        EXPECT_EQ(str(Printer::shaderToString(Parser::parse(k->SRC, k->name))), str(k->SRC)) << c.name;
        EXPECT_EQ(str(s->toString()), c.name);
        EXPECT_EQ(s->shader, k->_SHADER) << c.name;

        auto* names = new rt::Array<rt::String>();
        for (TVar* v : *s->shader->data->vars)
            if (v->kind == VarKind::Param) names->push(v->name);
        EXPECT_EQ(str(rt::join(names, u",")), c.params) << c.name;
        rt::Int i = 0;
        for (TVar* v : *s->shader->data->vars) {
            if (v->kind != VarKind::Param) continue;
            rt::Dyn value = s->getParamValue(i);
            std::string at = std::string(c.name) + " parameter " + str(v->name);
            switch (v->type->kind) {
            case Type::Kind::TFloat:
                EXPECT_EQ(value.kind(), rt::Dyn::Kind::Float) << at;
                EXPECT_EQ(s->getParamFloatValue(i), value.asFloat()) << at;
                break;
            case Type::Kind::TBool: EXPECT_EQ(value.kind(), rt::Dyn::Kind::Bool) << at; break;
            case Type::Kind::TVec: {
                auto* vec = dynamic_cast<g3d::Vector*>(value.asObject());
                ASSERT_NE(vec, nullptr) << at;
                EXPECT_EQ(vec->w, 1) << at;   // vectors start as (0, 0, 0, 1)
                break;
            }
            case Type::Kind::TMat3:
            case Type::Kind::TMat4: {
                auto* m = dynamic_cast<g3d::Matrix*>(value.asObject());
                ASSERT_NE(m, nullptr) << at;
                EXPECT_EQ(m->_11, 0) << at;   // matrices start all zero
                EXPECT_EQ(m->_44, 0) << at;
                break;
            }
            case Type::Kind::TSampler2D:
            case Type::Kind::TSamplerCube: EXPECT_TRUE(value.isNull()) << at; break;
            default: ADD_FAILURE() << "unexpected parameter type, " << at;
            }
            if (v->type->kind != Type::Kind::TFloat) {
                EXPECT_EQ(s->getParamFloatValue(i), 0) << at;
            }
            i++;
        }
        EXPECT_TRUE(s->getParamValue(i).isNull()) << c.name;

        std::string layout;
        for (ShaderConst* k2 = s->shader->consts; k2; k2 = k2->next)
            layout = str(k2->v->name) + "@" + std::to_string(k2->pos) + (layout.empty() ? "" : " ") + layout;
        EXPECT_EQ(layout, c.consts) << c.name;
        s->updateConstants(nullptr);
        EXPECT_EQ(s->constBits, 0) << c.name;
    }
}

TEST(g3d_pass_ScreenShaders, ColorMatrixConstantsPackAtTheirBitsAndPickTheirOwnInstances) {
    struct Case {
        void (*set)(ps::ColorMatrixShader*);
        rt::Int bits;
    };
    const Case cases[] = {
        {[](ps::ColorMatrixShader* s) { s->useAlpha__ = true; }, 1},
        {[](ps::ColorMatrixShader* s) { s->useMask__ = true; }, 2},
        {[](ps::ColorMatrixShader* s) { s->maskInvert__ = true; }, 4},
        {[](ps::ColorMatrixShader* s) { s->hasSecondMatrix__ = true; }, 8},
        {[](ps::ColorMatrixShader* s) { s->useMask__ = s->hasSecondMatrix__ = true; }, 10},
    };
    auto* plain = new ps::ColorMatrixShader();
    plain->updateConstants(nullptr);
    for (const Case& c : cases) {
        auto* s = new ps::ColorMatrixShader();
        c.set(s);
        s->updateConstants(nullptr);
        EXPECT_EQ(s->constBits, c.bits);
        EXPECT_NE(s->instance, plain->instance) << c.bits;
    }
    auto* mp = new ps::ColorMatrixShader();
    mp->maskPower__ = 2.5;
    EXPECT_EQ(mp->getParamFloatValue(11), 2.5);
    EXPECT_EQ(mp->getParamValue(11).asFloat(), 2.5);
}
