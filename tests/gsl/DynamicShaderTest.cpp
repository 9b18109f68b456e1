#include "gsl/DynamicShader.h"

#include <gtest/gtest.h>

#include "g3d/Vector.h"
#include "g3d/pass/ShaderManager.h"
#include "g3d/shader/Base2d.h"
#include "g3d/shader/Buffers.h"
#include "g3d/shader/ColorAdd.h"
#include "g3d/shader/ShaderBuffers.h"
#include "gsl/AllocParam.h"
#include "gsl/Cache.h"
#include "gsl/Globals.h"
#include "gsl/RuntimeShader.h"
#include "gsl/ShaderClass.h"
#include "gsl/ShaderInstance.h"
#include "gsl/ShaderList.h"
#include "gsl/SharedShader.h"
#include "support/Errors.h"

using namespace gsl;
using vvtest::errorOf;

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

SharedShader* program() {
    return new SharedShader(u"@param var a : Float;\n"
                            u"@param var s : {var s.x : Vec4, var s.y : Float};\n"
                            u"@const @param var b : Bool;\n"
                            u"@const(3) @param var n : Int;\n"
                            u"@local var pixelColor : Vec4;\n"
                            u"\n"
                            u"function fragment() : Void {\n"
                            u"\tif( b ) pixelColor += s.x * a * s.y * toFloat(n);\n"
                            u"}\n",
                            u"test.dynamic.Program");
}

TVar* var(SharedShader* p, const char* name) {
    for (TVar* v : *p->data->vars) {
        if (str(v->name) == name) return v;
        if (v->type->is(Type::Kind::TStruct))
            for (TVar* m : *v->type->fields)
                if (str(v->name) + "." + str(m->name) == name) return m;
    }
    return nullptr;
}

}  // namespace

TEST(gsl_DynamicShader, ParametersAreTableEntriesInParameterIndexOrder) {
    SharedShader* p = program();
    auto* d = new DynamicShader(p);
    ASSERT_EQ(d->values->length(), 4);
    EXPECT_EQ((*d->values)[0].asFloat(), 0);
    EXPECT_EQ((*d->values)[1].kind(), rt::Dyn::Kind::Record);
    EXPECT_FALSE((*d->values)[2].asBool());
    EXPECT_EQ((*d->values)[3].asInt(), 0);
    ASSERT_EQ(d->accesses->length(), 5);
    EXPECT_EQ((*d->accesses)[0]->index, 0);
    EXPECT_EQ((*d->accesses)[0]->fields, nullptr);
    EXPECT_EQ((*d->accesses)[1]->index, 1);
    EXPECT_EQ(str((*(*d->accesses)[1]->fields)[0]), "x");
    EXPECT_EQ(str((*(*d->accesses)[2]->fields)[0]), "y");
    EXPECT_EQ((*d->accesses)[3]->index, 2);
    EXPECT_EQ((*d->accesses)[3]->fields, nullptr);
    // The same indexes as the program's instances give.
    ShaderInstance* inst = p->makeInstance(0);
    EXPECT_EQ(d->varIndexes->get(var(p, "a")->id), 0);
    EXPECT_EQ(d->varIndexes->get(var(p, "s.x")->id), 1);
    EXPECT_EQ(d->varIndexes->get(var(p, "s.y")->id), 2);
    EXPECT_EQ(d->varIndexes->get(var(p, "b")->id), 3);
    EXPECT_EQ(d->varIndexes->get(var(p, "n")->id), 4);
    // The instance numbers its parameters 0 to 4 as well.
    EXPECT_EQ(inst->params->size(), 5);
    for (const auto& en : *inst->params) EXPECT_TRUE(en.value >= 0 && en.value < 5);

    // A structure member is read through its record; the vector starts at (0, 0, 0, 1).
    auto* x = dynamic_cast<g3d::Vector*>(d->getParamValue(1).asObject());
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->w, 1);
    (*d->values)[1].asRecord()->set(u"y", rt::Dyn(2.5));
    EXPECT_EQ(d->getParamValue(2).asFloat(), 2.5);
    EXPECT_EQ(d->getParamFloatValue(2), 2.5);
    EXPECT_EQ(errorOf([&] { d->getParamValue(5); }), "assert");
}

TEST(gsl_DynamicShader, ConstantsComeFromTheTable) {
    SharedShader* p = program();
    auto* d = new DynamicShader(p);
    d->updateConstants(new Globals());
    EXPECT_EQ(d->constBits, 0);
    ShaderInstance* plain = d->instance;
    // b is declared first: bit 0; n takes the 2 bits above it.
    d->hscriptSet(u"b", rt::Dyn(true));
    d->hscriptSet(u"n", rt::Dyn(rt::Int(3)));
    d->updateConstants(new Globals());
    EXPECT_EQ(d->constBits, 1 | 3 << 1);
    EXPECT_NE(d->instance, plain);
    d->hscriptSet(u"n", rt::Dyn(rt::Int(4)));
    EXPECT_EQ(errorOf([&] { d->updateConstants(new Globals()); }), "Constant outside range");
}

TEST(gsl_DynamicShader, NamesReachParametersThenOwnProperties) {
    auto* d = new DynamicShader(program());
    auto* rec = new rt::DynRecord();
    rec->set(u"x", rt::Dyn(static_cast<rt::Object*>(new g3d::Vector(1, 2, 3, 4))));
    rec->set(u"y", rt::Dyn(7.0));
    EXPECT_EQ(d->hscriptSet(u"s", rt::Dyn(rec)).asRecord(), rec);
    EXPECT_EQ(d->getParamFloatValue(2), 7);
    d->priority = 4;
    EXPECT_EQ(d->hscriptGet(u"priority").asInt(), 4);
    d->hscriptSet(u"priority", rt::Dyn(rt::Int(-2)));
    EXPECT_EQ(d->priority, -2);
    EXPECT_EQ(d->hscriptGet(u"nothing").kind(), rt::Dyn::Kind::Null);
    EXPECT_EQ(errorOf([&] { d->hscriptSet(u"nothing", rt::Dyn(1.0)); }), "DynamicShader has no field nothing");
    EXPECT_EQ(str(d->toString()), "DynamicShader<test.dynamic.Program>");
    (void)g3d::shader::Base2d::CLASS();
    auto* base = new DynamicShader((new g3d::shader::Base2d())->shader);
    EXPECT_EQ(str(base->toString()), "DynamicShader<g3d.shader.Base2d>");
}

TEST(gsl_DynamicShader, DrawsThroughTheManagerLikeAGeneratedShader) {
    Cache* saved = Cache::INST;
    Cache::set(new Cache());
    auto* m = new g3d::pass::ShaderManager();
    auto* base = new g3d::shader::Base2d();
    auto* add = new DynamicShader((new g3d::shader::ColorAdd())->shader);
    add->hscriptSet(u"color", rt::Dyn(static_cast<rt::Object*>(new g3d::Vector(0.5, 0.25, 1))));
    auto* list = new ShaderList(base, new ShaderList(add));
    RuntimeShader* r = m->compileShaders(list);
    auto* b = new g3d::shader::Buffers(r);
    g3d::pass::ShaderManager::STRICT = false;
    m->fillParams(b, r, list);
    g3d::pass::ShaderManager::STRICT = true;
    AllocParam* color = nullptr;
    for (AllocParam* p = r->fragment->params; p; p = p->next)
        if (p->instance == 2) color = p;
    ASSERT_NE(color, nullptr);
    EXPECT_EQ((*b->fragment->params)[color->pos], 0.5f);
    EXPECT_EQ((*b->fragment->params)[color->pos + 1], 0.25f);
    EXPECT_EQ((*b->fragment->params)[color->pos + 2], 1.f);
    Cache::set(saved);
}
