#include "gsl/SharedShader.h"

#include <gtest/gtest.h>

#include "g3d/mat/Texture.h"
#include "gsl/Globals.h"
#include "gsl/Printer.h"
#include "gsl/Shader.h"
#include "gsl/ShaderClass.h"
#include "gsl/Tools.h"
#include "support/Errors.h"

using namespace gsl;

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

using vvtest::errorOf;

// A shader class written the way every shader class is: fields per parameter, constants packed
// in updateConstants.
class Tinted : public Shader {
public:
    static ShaderClass* CLASS() {
        static ShaderClass* c = new ShaderClass(
            u"test.Tinted", Shader::CLASS(),
            u"@const @global var useFog : Bool;\n"
            u"@const(7) @global var quality : Int;\n"
            u"@global var shadow : Channel;\n"
            u"@param var amount : Float;\n"
            u"@const @param var flag : Bool;\n"
            u"@param var p : {var p.a : Vec2, var p.b : Float};\n"
            u"@const(7) @param var count : Int;\n"
            u"@const @param var wide : Int;\n"
            u"@output var output : {var output.color : Vec4};\n"
            u"\n"
            u"function fragment() : Void {\n"
            u"\tif( flag ) output.color = vec4(amount * toFloat(count)) else output.color = vec4(p.a, p.b, toFloat(wide));\n"
            u"}\n\n");
        return c;
    }
    ShaderClass* getShaderClass() const override { return CLASS(); }
    Tinted() { initialize(); }

    void updateConstants(Globals* globals) override {
        // The global constants take bits 0 to 9; the object's own follow.
        rt::UInt bits = 0;
        if (flag__) bits |= 1u << 10;
        bits |= constIntBits(u"count", count__, 3) << 11;
        bits |= constIntBits(u"wide", wide__, 8) << 14;
        constBits = static_cast<rt::Int>(bits);
        updateConstantsFinal(globals);
    }
    rt::Float getParamFloatValue(rt::Int index) override { return index == 0 ? amount__ : 0; }

    double amount__ = 0;
    bool flag__ = false;
    rt::Int count__ = 0;
    rt::Int wide__ = 0;
};

// Reuses its ancestor's program.
class TintedMore : public Tinted {
public:
    static ShaderClass* CLASS() {
        static ShaderClass* c = new ShaderClass(u"test.TintedMore", Tinted::CLASS(), rt::String());
        return c;
    }
    ShaderClass* getShaderClass() const override { return CLASS(); }
    TintedMore() { initialize(); }
};

class NoSource : public Shader {
public:
    static ShaderClass* CLASS() {
        static ShaderClass* c = new ShaderClass(u"test.NoSource", Shader::CLASS(), rt::String());
        return c;
    }
    ShaderClass* getShaderClass() const override { return CLASS(); }
    NoSource() { initialize(); }
};

// A texture without GPU memory: the shader system only reads its format.
g3d::mat::Texture* tex(gcore::PixelFormat f = g3d::mat::Texture::nativeFormat) {
    return new g3d::mat::Texture(1, 1, {g3d::mat::TextureFlags::NoAlloc}, f);
}

Globals* globals() {
    auto* g = new Globals();
    g->set(u"useFog", rt::Dyn(false));
    g->set(u"quality", rt::Dyn(0));
    return g;
}

}  // namespace

TEST(gsl_SharedShader, ReadsConstantsAndGlobalsOfTheProgram) {
    SharedShader* s = (new Tinted())->shader;
    ASSERT_NE(s->data, nullptr);
    EXPECT_EQ(str(s->data->name), "test.Tinted");
    // Constants from bit 0 upward in declaration order; the head is the last declared.
    std::string layout;
    for (ShaderConst* c = s->consts; c; c = c->next)
        layout = str(c->v->name) + ":" + std::to_string(c->pos) + "+" + std::to_string(c->bits) +
                 (c->v->kind == VarKind::Global ? "g" : "") + (layout.empty() ? "" : " ") + layout;
    EXPECT_EQ(layout, "useFog:0+1g quality:1+3g shadow:4+6g flag:10+1 count:11+3 wide:14+8");
    ASSERT_EQ(s->globals->length(), 3);
    EXPECT_EQ((*s->globals)[1]->globalId, Globals::allocID(u"quality"));
    // Every variable got a fresh id, members too.
    TVar* p = (*s->data->vars)[5];
    EXPECT_GT((*p->type->fields)[1]->id, p->id);
}

TEST(gsl_SharedShader, InstancesAreSharedByConstantValues) {
    Globals* g = globals();
    auto* a = new Tinted();
    auto* b = new Tinted();
    EXPECT_EQ(a->shader, b->shader);
    EXPECT_TRUE(a->constModified);
    a->updateConstants(g);
    b->updateConstants(g);
    EXPECT_EQ(a->instance, b->instance);
    b->flag__ = true;
    b->updateConstants(g);
    EXPECT_NE(a->instance, b->instance);
    EXPECT_GT(b->instance->id, a->instance->id);
    EXPECT_EQ(b->shader->instanceCache->size(), 2);
    // The specialised program has the constants folded in.
    b->count__ = 5;
    b->updateConstants(g);
    EXPECT_EQ(str(Printer::toString((*b->instance->shader->funs)[0]->expr)), "output.color = vec4(amount * 5)");
    // Parameters are counted in declaration order, structures member by member, constants included.
    auto* idx = new rt::Array<rt::String>();
    for (TVar* v : *b->instance->shader->vars) {
        auto add = [&](TVar* x) {
            if (b->instance->params->exists(x->id))
                idx->push(x->name + u"=" + rt::String::ofInt(b->instance->params->get(x->id)));
        };
        if (v->type->is(Type::Kind::TStruct))
            for (TVar* m : *v->type->fields) add(m);
        else
            add(v);
    }
    EXPECT_EQ(str(rt::join(idx, u" ")), "amount=0 flag=1 a=2 b=3 count=4 wide=5");
}

TEST(gsl_SharedShader, IntegerConstantsMustFitTheirWidth) {
    Globals* g = globals();
    auto* t = new Tinted();
    t->count__ = 7;
    t->updateConstants(g);
    t->count__ = 8;
    EXPECT_EQ(errorOf([&] { t->updateConstants(g); }), "count is out of range 8>7");
    t->count__ = 0;
    t->wide__ = 300;
    EXPECT_EQ(errorOf([&] { t->updateConstants(g); }), "wide is out of range 300>255");
    t->wide__ = 0;
    g->set(u"quality", rt::Dyn(9));
    EXPECT_EQ(errorOf([&] { t->updateConstants(g); }), "Constant quality is outside range (9 > 7)");
}

TEST(gsl_SharedShader, GlobalConstantsAddTheirBits) {
    Globals* g = globals();
    auto* t = new Tinted();
    t->updateConstants(g);
    EXPECT_EQ(t->constBits, 0);
    g->set(u"useFog", rt::Dyn(true));
    g->set(u"quality", rt::Dyn(5));
    t->updateConstants(g);
    EXPECT_EQ(t->constBits, 1 | (5 << 1));
    // A channel global without a value adds nothing and takes no channel id.
    EXPECT_EQ(g->maxChannels, 0);
    auto* texture = tex();
    g->maxChannels = 0;
    g->allocChannelID(tex());   // another texture already holds id 0
    g->set(u"shadow", rt::Dyn(static_cast<rt::Object*>(new ChannelValue(texture, Channel::Unknown))));
    t->updateConstants(g);
    // One component read from a texture in the default format: a packed float, channel id 1.
    EXPECT_EQ((t->constBits >> 4) & 63, static_cast<int>(Channel::PackedFloat) + 8 * 1);
    texture->format = gcore::PixelFormat::R8;   // a single channel of its own: which channel is unknown
    EXPECT_EQ(errorOf([&] { t->updateConstants(g); }), "shadow does not define channel select value");
    g->set(u"shadow", rt::Dyn(static_cast<rt::Object*>(new ChannelValue(texture, Channel::G))));
    t->updateConstants(g);
    EXPECT_EQ((t->constBits >> 4) & 7, static_cast<int>(Channel::G));
}

TEST(gsl_SharedShader, ClassesFindTheirProgram) {
    auto* more = new TintedMore();
    EXPECT_EQ(more->shader, Tinted::CLASS()->_SHADER);
    EXPECT_EQ(TintedMore::CLASS()->_SHADER, nullptr);
    EXPECT_EQ(str(more->toString()), "test.TintedMore");
    EXPECT_EQ(ShaderClass::find(u"test.Tinted"), Tinted::CLASS());
    EXPECT_EQ(errorOf([] { new NoSource(); }), "test.NoSource has no shader source");
    // The base class has no parameters of its own.
    auto* bare = new Shader();
    EXPECT_EQ(errorOf([&] { bare->getParamValue(0); }), "assert");
    EXPECT_EQ(str(bare->toString()), "gsl.Shader");
}

TEST(gsl_SharedShader, EmptyTextGivesNoProgram) {
    auto* s = new SharedShader(u"");
    EXPECT_EQ(s->data, nullptr);
    EXPECT_EQ(s->consts, nullptr);
    EXPECT_EQ(s->globals->length(), 0);
}

TEST(gsl_Globals, ChannelIdsWithinOneDraw) {
    auto* g = new Globals();
    auto* t0 = tex();
    EXPECT_EQ(g->allocChannelID(t0), 0);
    EXPECT_EQ(g->allocChannelID(nullptr), 1);
    EXPECT_EQ(g->allocChannelID(t0), 0);
    EXPECT_EQ(g->allocChannelID(nullptr), 1);
    for (int i = 2; i < 8; i++) EXPECT_EQ(g->allocChannelID(tex()), i);
    EXPECT_EQ(errorOf([&] { g->allocChannelID(tex()); }), "Too many unique channels");
    g->maxChannels = 0;   // the next draw starts over
    EXPECT_EQ(g->allocChannelID(tex()), 0);
}

TEST(gsl_Shader, ChannelParameterBits) {
    auto* g = new Globals();
    auto* texture = tex();
    Channel ch = Channel::Unknown;
    EXPECT_EQ(Shader::channelBits(u"shadowMap", texture, ch, g), static_cast<rt::UInt>(Channel::PackedFloat));
    EXPECT_EQ(ch, Channel::PackedFloat);
    ch = Channel::B;
    EXPECT_EQ(Shader::channelBits(u"shadowMap", nullptr, ch, g), 0u + (1u << 3));
    EXPECT_EQ(ch, Channel::Unknown);
    auto* other = tex(gcore::PixelFormat::RGBA16F);
    ch = Channel::Unknown;
    EXPECT_EQ(errorOf([&] { Shader::channelBits(u"shadowMap", other, ch, g); }), "shadowMapChannel is not set");
}
