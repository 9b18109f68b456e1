#include "g3d/shader/Base2d.h"

#include <gtest/gtest.h>

#include "g3d/shader/Base2d.gsl.h"
#include "gsl/Globals.h"
#include "gsl/Parser.h"
#include "gsl/Printer.h"
#include "gsl/ShaderClass.h"
#include "gsl/SharedShader.h"
#include "gsl/TreeSame.h"

using g3d::shader::Base2d;
using namespace gsl;

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

std::string printed(Base2d* s, const char16_t* fun) {
    for (TFunction* f : *s->instance->shader->funs)
        if (f->ref->name == rt::String::fromUnits(fun)) return str(Printer::toString(f->expr));
    return "<none>";
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(g3d_shader_Base2d, ProgramIsItsOwnPrintedText) {
    rt::String src = rt::String(gslsrc::g3d_shader_Base2d);
    ShaderData* t = Parser::parse(src, u"g3d.shader.Base2d");
    EXPECT_EQ(str(Printer::shaderToString(t)), str(src));
    EXPECT_EQ(str(gsltest::TreeSame::diff(t, Parser::parse(Printer::shaderToString(t), u"g3d.shader.Base2d"))), "");
}

TEST(g3d_shader_Base2d, FieldsFollowTheParameterOrder) {
    auto* s = new Base2d();
    EXPECT_EQ(str(s->toString()), "g3d.shader.Base2d");
    EXPECT_EQ(s->priority, 0);
    EXPECT_EQ(s->shader, Base2d::CLASS()->_SHADER);
    EXPECT_EQ(str(s->shader->data->name), "g3d.shader.Base2d");
    // The program's parameters, in order, against the kind of value each field gives.
    auto* names = new rt::Array<rt::String>();
    for (TVar* v : *s->shader->data->vars)
        if (v->kind == VarKind::Param) names->push(v->name);
    EXPECT_EQ(str(rt::join(names, u",")),
              "zValue,texture,isRelative,color,absoluteMatrixA,absoluteMatrixB,filterMatrixA,filterMatrixB,hasUVPos,"
              "uvPos,killAlpha,pixelAlign,halfPixelInverse,viewport");
    for (rt::Int i = 0; i < names->length(); i++) {
        TVar* v = nullptr;
        for (TVar* x : *s->shader->data->vars)
            if (x->name == (*names)[i]) v = x;
        rt::Dyn value = s->getParamValue(i);
        switch (v->type->kind) {
        case Type::Kind::TFloat: EXPECT_EQ(value.kind(), rt::Dyn::Kind::Float) << i; break;
        case Type::Kind::TBool: EXPECT_EQ(value.kind(), rt::Dyn::Kind::Bool) << i; break;
        case Type::Kind::TVec: {
            auto* vec = dynamic_cast<g3d::Vector*>(value.asObject());
            ASSERT_NE(vec, nullptr) << i;
            EXPECT_EQ(vec->w, 1) << i;   // vectors start as (0, 0, 0, 1)
            break;
        }
        case Type::Kind::TSampler2D: EXPECT_TRUE(value.isNull()) << i; break;
        default: ADD_FAILURE() << "unexpected parameter type at " << i;
        }
    }
    EXPECT_TRUE(s->getParamValue(14).isNull());
    s->zValue__ = 0.25;
    EXPECT_EQ(s->getParamFloatValue(0), 0.25);
    EXPECT_EQ(s->getParamFloatValue(3), 0);
}

TEST(g3d_shader_Base2d, ConstantBitsMatchTheProgram) {
    auto* s = new Base2d();
    std::string layout;
    for (ShaderConst* c = s->shader->consts; c; c = c->next)
        layout = str(c->v->name) + "@" + std::to_string(c->pos) + (layout.empty() ? "" : " ") + layout;
    EXPECT_EQ(layout, "isRelative@0 hasUVPos@1 killAlpha@2 pixelAlign@3");
    struct Case {
        bool isRelative, hasUVPos, killAlpha, pixelAlign;
        rt::Int bits;
    };
    for (Case c : {Case{false, false, false, false, 0}, Case{true, false, false, false, 1}, Case{false, true, false, false, 2},
                   Case{false, false, true, false, 4}, Case{false, false, false, true, 8}, Case{true, true, true, true, 15}}) {
        s->isRelative__ = c.isRelative;
        s->hasUVPos__ = c.hasUVPos;
        s->killAlpha__ = c.killAlpha;
        s->pixelAlign__ = c.pixelAlign;
        s->updateConstants(nullptr);
        EXPECT_EQ(s->constBits, c.bits);
    }
    // Every parameter, the constants too, has its index in each instance.
    EXPECT_EQ(s->instance->params->size(), 14);
    auto* indexes = s->instance->params->values();
    for (rt::Int i = 0; i < 14; i++) EXPECT_EQ((*indexes)[i], i);
}

TEST(g3d_shader_Base2d, InstancesKeepOnlyWhatTheirConstantsUse) {
    auto* plain = new Base2d();
    plain->updateConstants(nullptr);
    std::string init = printed(plain, u"__init__");
    // Not relative: the vertex colour alone tints, the element's colour and transform are unused.
    EXPECT_TRUE(contains(init, "pixelColor = input.color;")) << init;
    EXPECT_TRUE(contains(init, "absolutePosition = spritePosition;")) << init;
    EXPECT_TRUE(contains(init, "calculatedUV = input.uv;")) << init;
    EXPECT_FALSE(contains(init, "absoluteMatrixA")) << init;
    EXPECT_FALSE(contains(init, "color * input.color")) << init;
    EXPECT_EQ(printed(plain, u"fragment"), "output.color = pixelColor");
    EXPECT_FALSE(contains(printed(plain, u"vertex"), "halfPixelInverse"));

    auto* full = new Base2d();
    full->isRelative__ = full->hasUVPos__ = full->killAlpha__ = full->pixelAlign__ = true;
    full->updateConstants(nullptr);
    std::string fullInit = printed(full, u"__init__");
    EXPECT_TRUE(contains(fullInit, "pixelColor = color * input.color;")) << fullInit;
    EXPECT_TRUE(contains(fullInit, "dot(vec3(spritePosition.xy, 1), absoluteMatrixA)")) << fullInit;
    EXPECT_TRUE(contains(fullInit, "calculatedUV = input.uv * uvPos.zw + uvPos.xy;")) << fullInit;
    EXPECT_EQ(printed(full, u"fragment"), "{\n\tif( pixelColor.w < 0.001 ) discard;\n\toutput.color = pixelColor;\n}");
    EXPECT_TRUE(contains(printed(full, u"vertex"), "outputPosition.xy -= halfPixelInverse;"));
    EXPECT_NE(full->instance, plain->instance);

    // The same constants share the instance.
    auto* again = new Base2d();
    again->updateConstants(nullptr);
    EXPECT_EQ(again->instance, plain->instance);
}

TEST(g3d_shader_Base2d, DeclaresTheTimeGlobal) {
    auto* s = new Base2d();
    ASSERT_EQ(s->shader->globals->length(), 1);
    EXPECT_EQ(str((*s->shader->globals)[0]->v->name), "time");
    EXPECT_EQ((*s->shader->globals)[0]->globalId, Globals::allocID(u"time"));
}
