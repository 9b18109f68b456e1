#include "gsl/Cache.h"

#include <gtest/gtest.h>

#include "gsl/AllocGlobal.h"
#include "gsl/AllocParam.h"
#include "gsl/Error.h"
#include "gsl/Globals.h"
#include "gsl/Printer.h"
#include "gsl/RuntimeShader.h"
#include "gsl/Shader.h"
#include "gsl/ShaderClass.h"
#include "gsl/ShaderInstance.h"
#include "gsl/ShaderList.h"
#include "gsl/SharedShader.h"
#include "rt/Digest.h"
#include "support/Errors.h"

using namespace gsl;

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

using vvtest::errorOf;

// A quad placed by an offset, coloured by its vertices, optionally tinted.
class Quad : public Shader {
public:
    static ShaderClass* CLASS() {
        static ShaderClass* c = new ShaderClass(u"test.cache.Quad", Shader::CLASS(),
                                                u"@input var input : {var input.position : Vec2, var input.color : Vec4};\n"
                                                u"var output : {var output.position : Vec4, var output.color : Vec4};\n"
                                                u"@global var time : Float;\n"
                                                u"@param var offset : Vec2;\n"
                                                u"@const @param var tinted : Bool;\n"
                                                u"@param var tint : Vec4;\n"
                                                u"@local var pixelColor : Vec4;\n"
                                                u"\n"
                                                u"function __init__() : Void {\n"
                                                u"\tpixelColor = input.color;\n"
                                                u"}\n"
                                                u"function vertex() : Void {\n"
                                                u"\toutput.position = vec4(input.position + offset, 0, 1);\n"
                                                u"}\n"
                                                u"function fragment() : Void {\n"
                                                u"\tif( tinted ) pixelColor *= tint;\n"
                                                u"\toutput.color = pixelColor;\n"
                                                u"}\n");
        return c;
    }
    ShaderClass* getShaderClass() const override { return CLASS(); }
    Quad() { initialize(); }
    void updateConstants(Globals* globals) override {
        constBits = tinted__ ? 1 : 0;
        updateConstantsFinal(globals);
    }
    bool tinted__ = false;
};

// Changes the colour in place: each one linked after another sees the other's result.
class Scale : public Shader {
public:
    static ShaderClass* CLASS() {
        static ShaderClass* c = new ShaderClass(u"test.cache.Scale", Shader::CLASS(),
                                                u"@global var time : Float;\n"
                                                u"@param var factor : Float;\n"
                                                u"@local var pixelColor : Vec4;\n"
                                                u"\n"
                                                u"function fragment() : Void {\n"
                                                u"\tpixelColor *= factor * time;\n"
                                                u"}\n");
        return c;
    }
    ShaderClass* getShaderClass() const override { return CLASS(); }
    explicit Scale(rt::Int priority = 0) {
        this->priority = priority;
        initialize();
    }
    void updateConstants(Globals* globals) override {
        constBits = 0;
        updateConstantsFinal(globals);
    }
};

// Two textures of different kinds, declared cube first.
class Sky : public Shader {
public:
    static ShaderClass* CLASS() {
        static ShaderClass* c = new ShaderClass(u"test.cache.Sky", Shader::CLASS(),
                                                u"@param var sky : SamplerCube;\n"
                                                u"@param var ground : Sampler2D;\n"
                                                u"@local var pixelColor : Vec4;\n"
                                                u"\n"
                                                u"function fragment() : Void {\n"
                                                u"\tpixelColor *= texture(sky, pixelColor.xyz) + texture(ground, pixelColor.xy);\n"
                                                u"}\n");
        return c;
    }
    ShaderClass* getShaderClass() const override { return CLASS(); }
    Sky() { initialize(); }
    void updateConstants(Globals* globals) override {
        constBits = 0;
        updateConstantsFinal(globals);
    }
};

// Reads a variable nobody writes.
class Broken : public Shader {
public:
    static ShaderClass* CLASS() {
        static ShaderClass* c = new ShaderClass(u"test.cache.Broken", Shader::CLASS(),
                                                u"var nowhere : Vec4;\n"
                                                u"@local var pixelColor : Vec4;\n"
                                                u"\n"
                                                u"function fragment() : Void {\n"
                                                u"\tpixelColor += nowhere;\n"
                                                u"}\n");
        return c;
    }
    ShaderClass* getShaderClass() const override { return CLASS(); }
    Broken() { initialize(); }
    void updateConstants(Globals* globals) override {
        constBits = 0;
        updateConstantsFinal(globals);
    }
};

rt::Array<Output*>* colorOutput() {
    auto* outputs = new rt::Array<Output*>();
    auto* o = new Output(Output::Kind::Value);
    o->path = u"output.color";
    outputs->push(o);
    return outputs;
}

// The output shader followed by the shaders, each with its constants refreshed.
ShaderList* list(Cache* cache, std::initializer_list<Shader*> shaders) {
    auto* globals = new Globals();
    ShaderList* head = new ShaderList(cache->getLinkShader(colorOutput()));
    ShaderList* last = head;
    for (Shader* s : shaders) {
        s->updateConstants(globals);
        last->next = new ShaderList(s);
        last = last->next;
    }
    return head;
}

AllocParam* param(AllocParam* p, const char* name) {
    for (; p; p = p->next)
        if (str(p->name) == name) return p;
    return nullptr;
}

}  // namespace

TEST(gsl_Cache, TheLinkShaderWritesThePositionThenEachOutputAndIsMadeOncePerList) {
    auto* cache = new Cache();
    Shader* s = cache->getLinkShader(colorOutput());
    EXPECT_EQ(cache->getLinkShader(colorOutput()), s);
    ShaderData* d = s->shader->data;
    EXPECT_EQ(str(d->name), "shaderLinker_" + str(rt::Digest::md5Hex(u"Value(output.color,null)").substr(0, 8)));
    EXPECT_EQ(str(Printer::shaderToString(d)),
              "var output : {var output.position : Vec4, var output.color : Vec4};\n"
              "@output var OUTPUT0 : Vec4;\n"
              "@output var OUTPUT1 : Vec4;\n"
              "\n"
              "function vertex() : Void {\n"
              "\tOUTPUT0 = output.position;\n"
              "}\n"
              "\n"
              "function fragment() : Void {\n"
              "\tOUTPUT1 = output.color;\n"
              "}\n"
              "\n");
    ASSERT_NE(s->instance, nullptr);
    EXPECT_EQ(s->priority, 0);

    // Packed and assembled outputs: each element of a vector leaves a component to those before it.
    auto* outs = new rt::Array<Output*>();
    auto* v = new Output(Output::Kind::Vec4);
    v->list = new rt::Array<Output*>();
    auto* depth = new Output(Output::Kind::Value);
    depth->path = u"output.depth";
    depth->hasSize = true;
    depth->size = 1;
    auto* normal = new Output(Output::Kind::Value);
    normal->path = u"output.normal";
    auto* one = new Output(Output::Kind::Const);
    one->value = 1;
    v->list->push(normal);
    v->list->push(depth);
    outs->push(v);
    auto* packed = new Output(Output::Kind::PackFloat);
    packed->inner = depth;
    outs->push(packed);
    auto* sw = new Output(Output::Kind::Swiz);
    sw->inner = normal;
    sw->comps = new rt::Array<Component>({Component::X, Component::Y});
    auto* v2 = new Output(Output::Kind::Vec4);
    v2->list = new rt::Array<Output*>({sw, one, one});
    outs->push(v2);
    Shader* m = cache->getLinkShader(outs);
    EXPECT_NE(m, s);
    EXPECT_EQ(str(Printer::shaderToString(m->shader->data)),
              "var output : {var output.position : Vec4, var output.depth : Float, var output.normal : Vec3};\n"
              "@output var OUTPUT0 : Vec4;\n"
              "@output var OUTPUT1 : Vec4;\n"
              "@output var OUTPUT2 : Vec4;\n"
              "@output var OUTPUT3 : Vec4;\n"
              "\n"
              "function vertex() : Void {\n"
              "\tOUTPUT0 = output.position;\n"
              "}\n"
              "\n"
              "function fragment() : Void {\n"
              "\tOUTPUT1 = vec4(output.normal, output.depth);\n"
              "\tOUTPUT2 = pack(output.depth);\n"
              "\tOUTPUT3 = vec4(output.normal.xy, 1, 1);\n"
              "}\n"
              "\n");
}

TEST(gsl_Cache, ListsOfEqualInstancesFindOneRuntimeShader) {
    auto* cache = new Cache();
    RuntimeShader* a = cache->link(list(cache, {new Quad()}));
    // Other objects of the same classes and constants: the same instances, the same record.
    EXPECT_EQ(cache->link(list(cache, {new Quad()})), a);
    auto* tinted = new Quad();
    tinted->tinted__ = true;
    RuntimeShader* b = cache->link(list(cache, {tinted}));
    EXPECT_NE(b, a);
    EXPECT_NE(b->id, a->id);
    EXPECT_NE(b->signature, a->signature);
    EXPECT_EQ(cache->link(list(cache, {tinted})), b);
    EXPECT_EQ(str(a->signature),
              str(rt::Digest::md5Hex(Printer::shaderToString(a->vertex->data) + Printer::shaderToString(a->fragment->data))));

    // An empty list ends at the root: an empty program, made once.
    RuntimeShader* empty = cache->link(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(cache->link(nullptr), empty);
    EXPECT_EQ(empty->spec->instances->length(), 0);
}

TEST(gsl_Cache, AnotherBranchWithIdenticalCodeSharesTheProgramId) {
    auto* cache = new Cache();
    RuntimeShader* a = cache->link(list(cache, {new Quad()}));
    // A second class with the very same program: another instance id, another branch of the
    // search tree, the same code.
    struct Twin : Quad {
        static ShaderClass* CLASS() {
            static ShaderClass* c = new ShaderClass(u"test.cache.Twin", Shader::CLASS(), Quad::CLASS()->SRC);
            return c;
        }
        ShaderClass* getShaderClass() const override { return CLASS(); }
        Twin() { initialize(); }
    };
    RuntimeShader* b = cache->link(list(cache, {new Twin()}));
    EXPECT_NE(b, a);
    EXPECT_EQ(b->id, a->id);
    EXPECT_EQ(b->signature, a->signature);
    EXPECT_NE(b->spec->signature, a->spec->signature);
}

TEST(gsl_Cache, EqualPrioritiesLinkInReverseListOrderAndCountFromTheLast) {
    auto* cache = new Cache();
    auto* q = new Quad();
    auto* a = new Scale(0);
    auto* b = new Scale(0);
    auto* c = new Scale(5);
    ShaderList* l = list(cache, {q, a, b, c});
    RuntimeShader* r = cache->link(l);
    // Positions: output 0, quad 1, a 2, b 3, c 4. Link order: c (5), then b, a, quad, output
    // (priority 0, reverse list order); the last linked counts 0.
    rt::Array<ShaderInstanceDesc*>* d = r->spec->instances;
    ASSERT_EQ(d->length(), 5);
    EXPECT_EQ((*d)[0]->index, 0);
    EXPECT_EQ((*d)[1]->index, 1);
    EXPECT_EQ((*d)[2]->index, 2);
    EXPECT_EQ((*d)[3]->index, 3);
    EXPECT_EQ((*d)[4]->index, 4);
    EXPECT_EQ((*d)[1]->shader, q->shader);
    EXPECT_EQ((*d)[4]->shader, c->shader);
    auto* parts = new rt::Array<rt::String>();
    for (ShaderInstanceDesc* x : *d)
        parts->push(x->shader->data->name + u"_" + rt::String::ofInt(x->bits) + u"_" + rt::String::ofInt(x->index));
    EXPECT_EQ(r->spec->signature, rt::Digest::md5Hex(rt::join(parts, u":")));

    // Each factor is fetched from the shader that declared it, by list position.
    auto* seen = new rt::Map<rt::Int, bool>();
    for (AllocParam* p = r->fragment->params; p; p = p->next) {
        if (!str(p->name).starts_with("factor")) continue;
        EXPECT_GE(p->instance, 2);
        EXPECT_LE(p->instance, 4);
        EXPECT_EQ(p->index, 0);
        EXPECT_FALSE(seen->exists(p->instance));
        seen->set(p->instance, true);
    }
    EXPECT_EQ(seen->size(), 3);
}

TEST(gsl_Cache, TablesSayWhereEveryValueGoes) {
    auto* cache = new Cache();
    auto* q = new Quad();
    q->tinted__ = true;
    RuntimeShader* r = cache->link(list(cache, {q, new Sky(), new Scale()}));

    // Vertex: the offset only; the tint is per pixel.
    AllocParam* offset = param(r->vertex->params, "offset");
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->instance, 1);
    EXPECT_EQ(offset->index, 0);
    EXPECT_EQ(offset->pos, 0);
    EXPECT_EQ(r->vertex->paramsSize, 1);
    EXPECT_EQ(r->vertex->texturesCount, 0);
    EXPECT_EQ(r->vertex->textures, nullptr);
    EXPECT_EQ(r->vertex->globals, nullptr);
    EXPECT_EQ(r->vertex->globalsSize, 0);
    EXPECT_TRUE(r->vertex->vertex);
    EXPECT_FALSE(r->fragment->vertex);

    AllocParam* tint = param(r->fragment->params, "tint");
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->instance, 1);
    EXPECT_EQ(tint->index, 2);
    AllocParam* factor = param(r->fragment->params, "factor");
    ASSERT_NE(factor, nullptr);
    EXPECT_EQ(factor->instance, 3);
    EXPECT_EQ(factor->perObjectGlobal, nullptr);

    // The 2D texture comes first whatever the declaration order.
    ASSERT_EQ(r->fragment->texturesCount, 2);
    EXPECT_EQ(str(r->fragment->textures->name), "ground");
    EXPECT_EQ(r->fragment->textures->instance, 2);
    EXPECT_EQ(r->fragment->textures->index, 1);
    EXPECT_EQ(str(r->fragment->textures->next->name), "sky");
    EXPECT_EQ(r->fragment->textures->next->index, 0);
    EXPECT_EQ(r->fragment->textures->next->next, nullptr);

    // The global time, read by the scale, goes into the fragment's globals and the program's set.
    ASSERT_NE(r->fragment->globals, nullptr);
    EXPECT_EQ(str(r->fragment->globals->path), "time");
    EXPECT_EQ(r->fragment->globals->gid, Globals::allocID(u"time"));
    EXPECT_EQ(r->fragment->globalsSize, 1);
    EXPECT_TRUE(r->globals->exists(Globals::allocID(u"time")));
    EXPECT_EQ(r->globals->size(), 1);
}

TEST(gsl_Cache, CompileErrorsCarryTheProgramsAndStoreNothing) {
    auto* cache = new Cache();
    ShaderList* l = list(cache, {new Quad(), new Broken()});
    std::string msg = errorOf([&] { cache->link(l); });
    EXPECT_TRUE(msg.starts_with("Variable nowhere required by test.cache.Broken.fragment is missing initializer\n\nin\n\n"))
        << msg;
    // The programs in link order, separated.
    EXPECT_NE(msg.find("pixelColor += nowhere"), std::string::npos) << msg;
    EXPECT_NE(msg.find("\n-----\n"), std::string::npos) << msg;
    // Still a compiler error for callers that tell them apart.
    try {
        cache->link(l);
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_NE(Error::of(e), nullptr);
    }
    // Nothing was stored: the root has no record and the branch stays empty.
    EXPECT_EQ(cache->byID->size(), 0);
}

TEST(gsl_Cache, TheCurrentCacheIsMadeOnceAndCanBeReplaced) {
    Cache* saved = Cache::INST;
    Cache::set(nullptr);
    Cache* c = Cache::get();
    EXPECT_NE(c, nullptr);
    EXPECT_EQ(Cache::get(), c);
    auto* other = new Cache();
    Cache::set(other);
    EXPECT_EQ(Cache::get(), other);
    Cache::set(saved);
}

TEST(gsl_Cache, PathsJoinEnclosingStructures) {
    auto* a = new TVar(1, u"a", Type::TFloat(), VarKind::Var);
    auto* b = new TVar(2, u"b", Type::TFloat(), VarKind::Var);
    auto* c = new TVar(3, u"c", Type::TFloat(), VarKind::Var);
    b->parent = a;
    c->parent = b;
    EXPECT_EQ(str(Cache::getPath(c)), "a.b.c");
    EXPECT_EQ(str(Cache::getPath(a)), "a");
}
