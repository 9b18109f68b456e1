#include "g3d/pass/ShaderManager.h"

#include <gtest/gtest.h>

#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/mat/Texture.h"
#include "g3d/mat/TextureFlags.h"
#include "g3d/shader/Base2d.h"
#include "g3d/shader/Buffers.h"
#include "g3d/shader/ColorAdd.h"
#include "g3d/shader/ColorMatrix.h"
#include "g3d/shader/ShaderBuffers.h"
#include "gsl/AllocGlobal.h"
#include "gsl/AllocParam.h"
#include "gsl/Cache.h"
#include "gsl/Globals.h"
#include "gsl/RuntimeShader.h"
#include "gsl/Shader.h"
#include "gsl/ShaderClass.h"
#include "gsl/ShaderList.h"
#include "gsl/SharedShader.h"
#include "rt/Error.h"
#include "support/Errors.h"

using namespace g3d;
using vvtest::errorOf;

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

// Brightens the pixel by the published time and a global each object publishes for itself.
class Pulse : public gsl::Shader {
public:
    static gsl::ShaderClass* CLASS() {
        static gsl::ShaderClass* c = new gsl::ShaderClass(u"test.manager.Pulse", gsl::Shader::CLASS(),
                                                          u"@global var time : Float;\n"
                                                          u"@perObject @global var glow : Vec4;\n"
                                                          u"@local var pixelColor : Vec4;\n"
                                                          u"\n"
                                                          u"function fragment() : Void {\n"
                                                          u"\tpixelColor += glow * time;\n"
                                                          u"}\n");
        return c;
    }
    gsl::ShaderClass* getShaderClass() const override { return CLASS(); }
    Pulse() { initialize(); }
    void updateConstants(gsl::Globals* globals) override {
        constBits = 0;
        updateConstantsFinal(globals);
    }
};

gsl::ShaderList* listOf(std::initializer_list<gsl::Shader*> shaders) {
    gsl::ShaderList* head = nullptr;
    gsl::ShaderList* last = nullptr;
    for (gsl::Shader* s : shaders) {
        auto* l = new gsl::ShaderList(s);
        if (last)
            last->next = l;
        else
            head = l;
        last = l;
    }
    return head;
}

gsl::AllocParam* record(gsl::AllocParam* p, const char* name) {
    for (; p; p = p->next)
        if (str(p->name) == name) return p;
    return nullptr;
}

// The record of parameter `index` of the list's shader at `instance` (the output shader being 0).
gsl::AllocParam* recordOf(gsl::AllocParam* p, rt::Int instance, rt::Int index) {
    for (; p; p = p->next)
        if (p->instance == instance && p->index == index) return p;
    return nullptr;
}

// The n floats from pos, as text: "1 0 0.5".
std::string floats(rt::Array<float>* a, rt::Int pos, rt::Int n) {
    std::string out;
    for (rt::Int i = 0; i < n; i++) out += (i ? " " : "") + str(rt::String::ofFloat((*a)[pos + i]));
    return out;
}

shader::Base2d* relativeBase() {
    auto* b = new shader::Base2d();
    b->isRelative__ = true;
    b->texture__ = new mat::Texture(1, 1, {mat::TextureFlags::NoAlloc});
    return b;
}

// Each manager gets the program-wide cache of its making; a fresh one per test.
class g3d_pass_ShaderManager : public ::testing::Test {
protected:
    void SetUp() override {
        saved = gsl::Cache::INST;
        gsl::Cache::set(new gsl::Cache());
    }
    void TearDown() override { gsl::Cache::set(saved); }
    gsl::Cache* saved = nullptr;
};

}  // namespace

TEST_F(g3d_pass_ShaderManager, OneRuntimeShaderPerInstanceSequenceAfterTheOutputShader) {
    auto* m = new pass::ShaderManager();
    auto* base = new shader::Base2d();
    gsl::ShaderList* list = listOf({base});
    gsl::RuntimeShader* plain = m->compileShaders(list);
    EXPECT_EQ(m->compileShaders(listOf({new shader::Base2d()})), plain);
    EXPECT_EQ(m->currentOutput->next, nullptr);
    // The output shader leads the linked list; the draw's shaders follow.
    ASSERT_EQ(plain->spec->instances->length(), 2);
    EXPECT_EQ((*plain->spec->instances)[0]->shader, m->currentOutput->s->shader);
    EXPECT_EQ((*plain->spec->instances)[1]->shader, base->shader);

    base->isRelative__ = true;
    gsl::RuntimeShader* relative = m->compileShaders(list);
    EXPECT_NE(relative, plain);
    EXPECT_EQ((*relative->spec->instances)[1]->bits, 1);
    list->next = listOf({new shader::ColorAdd()});
    gsl::RuntimeShader* added = m->compileShaders(list);
    EXPECT_NE(added, relative);
    EXPECT_NE(recordOf(added->fragment->params, 2, 0), nullptr);

    // Another manager on the same cache and outputs finds the same records.
    EXPECT_EQ((new pass::ShaderManager())->compileShaders(list), added);
}

TEST_F(g3d_pass_ShaderManager, ParametersLandWhereTheRecordsSay) {
    auto* m = new pass::ShaderManager();
    auto* base = relativeBase();
    base->zValue__ = 0.5;
    base->color__->set(0.25, 0.5, 0.75, 1);
    base->viewport__->set(1, 2, 3, 4);
    auto* add = new shader::ColorAdd(new Vector(7, 8, 9));
    auto* mat = new shader::ColorMatrix(Matrix::I());
    mat->matrix__->_12 = 5;
    gsl::ShaderList* list = listOf({base, mat, add});
    gsl::RuntimeShader* s = m->compileShaders(list);
    auto* buf = new shader::Buffers(s);
    m->fillParams(buf, s, list);

    gsl::AllocParam* z = record(s->vertex->params, "zValue");
    ASSERT_NE(z, nullptr);
    EXPECT_EQ((*buf->vertex->params)[z->pos], 0.5f);
    gsl::AllocParam* viewport = record(s->vertex->params, "viewport");
    ASSERT_NE(viewport, nullptr);
    EXPECT_EQ(viewport->instance, 1);
    EXPECT_EQ(floats(buf->vertex->params, viewport->pos, 4), "1 2 3 4");

    // The colour is per vertex, so it went to the vertex stage with the position.
    gsl::AllocParam* color = recordOf(s->vertex->params, 1, 3);
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(floats(buf->vertex->params, color->pos, 4), "0.25 0.5 0.75 1");

    // The matrix column by column: _12 is the first element of the second column.
    gsl::AllocParam* matrix = record(s->fragment->params, "matrix");
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->instance, 2);
    EXPECT_EQ(floats(buf->fragment->params, matrix->pos, 8), "1 0 0 0 5 1 0 0");
    gsl::AllocParam* added = recordOf(s->fragment->params, 3, 0);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->instance, 3);
    EXPECT_EQ(floats(buf->fragment->params, added->pos, 3), "7 8 9");
    EXPECT_EQ((*buf->fragment->tex)[0], base->texture__);
}

TEST_F(g3d_pass_ShaderManager, EachParameterComesFromTheShaderItsRecordNamesWhateverTheLinkOrder) {
    auto* m = new pass::ShaderManager();
    auto* late = new shader::ColorAdd(new Vector(5, 5, 5));
    late->priority = 5;
    auto* early = new shader::ColorAdd(new Vector(-1, -1, -1));
    early->priority = -1;
    gsl::ShaderList* list = listOf({early, relativeBase(), late});
    gsl::RuntimeShader* s = m->compileShaders(list);
    auto* buf = new shader::Buffers(s);
    m->fillParams(buf, s, list);
    rt::Int found = 0;
    for (gsl::AllocParam* p = s->fragment->params; p; p = p->next) {
        if (!str(p->name).starts_with("color")) continue;
        float want = p->instance == 1 ? -1 : p->instance == 3 ? 5 : 0;
        ASSERT_NE(want, 0) << str(p->name);
        EXPECT_EQ((*buf->fragment->params)[p->pos], want) << str(p->name);
        found++;
    }
    EXPECT_EQ(found, 2);
}

TEST_F(g3d_pass_ShaderManager, GlobalsComeFromThePublishedValues) {
    auto* m = new pass::ShaderManager();
    gsl::ShaderList* list = listOf({relativeBase(), new Pulse()});
    gsl::RuntimeShader* s = m->compileShaders(list);
    auto* buf = new shader::Buffers(s);
    EXPECT_EQ(errorOf([&] { m->fillGlobals(buf, s); }), "Missing global value time");
    m->globals->set(u"time", rt::Dyn(2.5));
    m->fillGlobals(buf, s);
    gsl::AllocGlobal* time = s->fragment->globals;
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(str(time->path), "time");
    EXPECT_EQ((*buf->fragment->globals)[time->pos], 2.5f);

    // The per-object global is a parameter record without a shader, read from the globals.
    gsl::AllocParam* glow = record(s->fragment->params, "glow");
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(glow->perObjectGlobal, nullptr);
    EXPECT_EQ(glow->instance, -1);
    EXPECT_EQ(str(glow->perObjectGlobal->path), "glow");
    EXPECT_TRUE(s->globals->exists(gsl::Globals::allocID(u"glow")));
    EXPECT_EQ(errorOf([&] { m->fillParams(buf, s, list); }), "Missing global value glow for shader test.manager.Pulse");
    m->globals->set(u"glow", rt::Dyn(static_cast<rt::Object*>(new Vector(1, 2, 3, 4))));
    m->fillParams(buf, s, list);
    EXPECT_EQ(floats(buf->fragment->params, glow->pos, 4), "1 2 3 4");
}

TEST_F(g3d_pass_ShaderManager, AnAbsentTextureIsAnErrorOnlyWhenStrict) {
    auto* m = new pass::ShaderManager();
    auto* base = new shader::Base2d();
    gsl::ShaderList* list = listOf({base});
    gsl::RuntimeShader* s = m->compileShaders(list);
    auto* buf = new shader::Buffers(s);
    EXPECT_EQ(errorOf([&] { m->fillParams(buf, s, list); }), "Missing param value g3d.shader.Base2d.texture");
    pass::ShaderManager::STRICT = false;
    buf->fragment->tex->set(0, new mat::Texture(1, 1, {mat::TextureFlags::NoAlloc}));
    m->fillParams(buf, s, list);
    pass::ShaderManager::STRICT = true;
    EXPECT_EQ((*buf->fragment->tex)[0], nullptr);
}

TEST_F(g3d_pass_ShaderManager, ValuesAreWrittenByType) {
    auto* m = new pass::ShaderManager();
    auto* out = new rt::Array<float>();
    using gsl::Type;

    auto* t = Matrix::I();
    t->_41 = 7;
    t->_42 = 8;
    t->_43 = 9;
    EXPECT_EQ(m->fillRec(rt::Dyn(static_cast<rt::Object*>(t)), Type::TMat4(), out, 4), 16);
    EXPECT_EQ(floats(out, 4, 16), "1 0 0 7 0 1 0 8 0 0 1 9 0 0 0 1");

    auto* full = new Matrix();
    for (rt::Float* e : {&full->_11, &full->_12, &full->_13, &full->_14, &full->_21, &full->_22, &full->_23, &full->_24,
                         &full->_31, &full->_32, &full->_33, &full->_34, &full->_41, &full->_42, &full->_43, &full->_44})
        *e = 3;
    EXPECT_EQ(m->fillRec(rt::Dyn(static_cast<rt::Object*>(full)), Type::TMat3(), out, 0), 12);
    EXPECT_EQ(floats(out, 0, 12), "3 3 3 0 3 3 3 0 3 3 3 0");
    EXPECT_EQ(m->fillRec(rt::Dyn(static_cast<rt::Object*>(t)), Type::TMat3x4(), out, 0), 12);
    EXPECT_EQ(floats(out, 0, 12), "1 0 0 7 0 1 0 8 0 0 1 9");

    // A fixed array of 8 vectors given 3 writes 12 floats and still takes 32.
    auto* marks = new rt::Array<float>();
    for (rt::Int i = 0; i < 40; i++) marks->push(-1);
    rt::Dyn list = rt::Dyn::array();
    for (rt::Int i = 0; i < 3; i++) list.asArray()->push(rt::Dyn(static_cast<rt::Object*>(new Vector(i, i, i, i))));
    EXPECT_EQ(m->fillRec(list, Type::TArray(Type::TVec(4, gsl::VecType::VFloat), gsl::SizeDecl::SConst(8)), marks, 0), 32);
    EXPECT_EQ((*marks)[11], 2);
    EXPECT_EQ((*marks)[12], -1);

    rt::Dyn numbers = rt::Dyn::array();
    numbers.asArray()->push(rt::Dyn(1.5));
    numbers.asArray()->push(rt::Dyn(rt::Int(2)));
    EXPECT_EQ(m->fillRec(numbers, Type::TArray(Type::TFloat(), gsl::SizeDecl::SConst(4)), marks, 20), 4);
    EXPECT_EQ(floats(marks, 20, 3), "1.5 2 -1");

    // Structures member by member, from a record.
    auto* fields = new rt::Array<gsl::TVar*>();
    fields->push(new gsl::TVar(1, u"a", Type::TVec(2, gsl::VecType::VFloat), gsl::VarKind::Param));
    fields->push(new gsl::TVar(2, u"b", Type::TFloat(), gsl::VarKind::Param));
    rt::Dyn rec = rt::Dyn::record();
    rec.asRecord()->set(u"a", rt::Dyn(static_cast<rt::Object*>(new Vector(4, 5))));
    rec.asRecord()->set(u"b", rt::Dyn(6.0));
    EXPECT_EQ(m->fillRec(rec, Type::TStruct(fields), marks, 30), 3);
    EXPECT_EQ(floats(marks, 30, 4), "4 5 6 -1");

    EXPECT_EQ(errorOf([&] { m->fillRec(rt::Dyn(true), Type::TBool(), out, 0); }), "assert Bool");
    EXPECT_EQ(errorOf([&] { m->fillRec(rt::Dyn(), Type::TSampler2D(), out, 0); }), "assert Sampler2D");
}

TEST_F(g3d_pass_ShaderManager, ShaderInfoNamesTheDeclaringShader) {
    auto* m = new pass::ShaderManager();
    gsl::ShaderList* list = listOf({relativeBase(), new Pulse()});
    m->compileShaders(list);
    EXPECT_EQ(str(m->shaderInfo(list, u"glow")), "test.manager.Pulse");
    // Only top-level names are known: a structure member is not.
    EXPECT_EQ(str(m->shaderInfo(list, u"input.uv")), "(not found)");
    EXPECT_EQ(str(m->shaderInfo(list, u"a.b.viewport")), "g3d.shader.Base2d");
    EXPECT_EQ(str(m->shaderInfo(list, u"nothing")), "(not found)");
}
