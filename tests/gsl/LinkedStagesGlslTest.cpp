// Programs linked from game-style shaders, taken through the splitter, the dead-code pass and
// the flattener as the shader cache does, and handed to Mesa's GL ES compiler through the
// driver: both stages must compile and link together.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "g3d/impl/GlTestSupport.h"
#include "g3d/shader/LinkSupport.h"
#include "gsl/Dce.h"
#include "gsl/Flatten.h"
#include "gsl/Linker.h"
#include "gsl/Parser.h"
#include "gsl/RuntimeShader.h"
#include "gsl/Splitter.h"
#include "rt/Error.h"

using namespace gsl;

namespace {

class gsl_LinkedStagesGlsl : public gltest::GpuTest {
protected:
    void SetUp() override {
        gltest::GpuTest::SetUp();
        driver->shaderVersion = 300;
    }
};

std::string str(const rt::String& s) { return s.toStdString(); }

rt::Int rowsOf(Flatten* f, const rt::String& name) {
    for (TVar* g : *f->allocData->keys())
        if (g->name == name) return g->type->count.n;
    return 0;
}

RuntimeShaderData* half(ShaderData* s, FunctionKind kind) {
    auto* f = new Flatten();
    auto* d = new RuntimeShaderData();
    d->vertex = kind == FunctionKind::Vertex;
    d->data = f->flatten(s, kind);
    rt::String prefix = d->vertex ? rt::String(u"vertex") : rt::String(u"fragment");
    d->paramsSize = rowsOf(f, prefix + u"Params");
    d->globalsSize = rowsOf(f, prefix + u"Globals");
    return d;
}

// Links the programs in list order and splits and trims the result.
DceResult stages(std::initializer_list<rt::String> texts) {
    auto* programs = new rt::Array<ShaderData*>();
    rt::Int i = 0;
    for (const rt::String& t : texts) programs->push(Parser::parse(t, u"test.P" + rt::String::ofInt(i++)));
    SplitResult split = (new Splitter())->split((new Linker())->link(programs));
    return (new Dce())->dce(split.vertex, split.fragment);
}

// Links the programs in list order, splits and trims the result, and selects it on the
// driver for GLSL ES 3.00 (what devices may offer); returns the driver's error, empty when both stages compiled and linked.
std::string build(g3d::Engine* engine, std::initializer_list<rt::String> texts) {
    DceResult trimmed = stages(texts);
    auto* s = new RuntimeShader();
    s->id = RuntimeShader::UID++;
    s->vertex = half(trimmed.vertex, FunctionKind::Vertex);
    s->fragment = half(trimmed.fragment, FunctionKind::Fragment);
    try {
        engine->selectShader(s);
    } catch (const rt::Error& e) {
        return str(e.message()) + "\n" + str(s->vertex->code) + "\n" + str(s->fragment->code);
    }
    return "";
}

const rt::String SPRITE =
    u"@input var input : {var input.position : Vec2, var input.uv : Vec2};\n"
    u"@param var texture : Sampler2D;\n"
    u"@output var output : {var output.position : Vec4, var output.color : Vec4};\n"
    u"function vertex() : Void {\n"
    u"\toutput.position = vec4(input.position, 0, 1);\n"
    u"}\n"
    u"function fragment() : Void {\n"
    u"\toutput.color = texture(texture, input.uv);\n"
    u"}\n";

}  // namespace

TEST_F(gsl_LinkedStagesGlsl, AFragmentReadingAnAttributeGetsTheVaryingTheVertexWrites) {
    // Alone, and with a second shader that hands on a value of its own in the vertex stage.
    const rt::String TINT =
        u"@input var input : {var input.position : Vec2, var input.uv : Vec2};\n"
        u"@output var output : {var output.position : Vec4, var output.color : Vec4};\n"
        u"@var var uv : Vec2;\n"
        u"function vertex() : Void {\n"
        u"\tuv = input.uv * 0.5;\n"
        u"}\n"
        u"function fragment() : Void {\n"
        u"\toutput.color = output.color * vec4(uv, input.uv);\n"
        u"}\n";
    EXPECT_EQ(build(engine, {SPRITE}), "");
    EXPECT_EQ(build(engine, {SPRITE, TINT}), "");

    // The link tests' own compile check writes both stages as the driver does.
    DceResult alone = stages({SPRITE});
    linktest::expectCompiles(alone.vertex, alone.fragment, "sprite");
    DceResult tinted = stages({SPRITE, TINT});
    linktest::expectCompiles(tinted.vertex, tinted.fragment, "sprite and tint");
}

TEST_F(gsl_LinkedStagesGlsl, NamesReservedByTheShadingLanguageAreRenamed) {
    // A local of each stage and a varying named like a word GLSL ES 3.00 keeps for itself.
    const char16_t* const WORDS[] = {u"sample",     u"filter",        u"common",    u"partition", u"active",
                                     u"resource",   u"coherent",      u"restrict",  u"readonly",  u"writeonly",
                                     u"patch",      u"subroutine",    u"noperspective", u"centroid", u"smooth",
                                     u"layout",     u"uint",          u"uvec2",     u"mat2",      u"sampler2D",
                                     u"noinline",   u"image2D",       u"samplerBuffer", u"atomic_uint", u"in",
                                     u"lowp",       u"highp",         u"precise"};
    for (const char16_t* w : WORDS) {
        rt::String n = rt::String::fromUnits(w);
        rt::String local = u"@input var input : {var input.position : Vec2};\n"
                           u"@output var output : {var output.position : Vec4, var output.color : Vec4};\n"
                           u"function vertex() : Void {\n"
                           u"\tvar " + n + u" : Vec2 = input.position * 2.;\n"
                           u"\toutput.position = vec4(" + n + u", 0, 1);\n"
                           u"}\n"
                           u"function fragment() : Void {\n"
                           u"\tvar " + n + u" : Float = 0.5;\n"
                           u"\toutput.color = vec4(" + n + u", 0, 0, 1);\n"
                           u"}\n";
        rt::String varying = u"@input var input : {var input.position : Vec2};\n"
                             u"@output var output : {var output.position : Vec4, var output.color : Vec4};\n"
                             u"@var var " + n + u" : Vec2;\n"
                             u"function vertex() : Void {\n"
                             u"\t" + n + u" = input.position;\n"
                             u"\toutput.position = vec4(input.position, 0, 1);\n"
                             u"}\n"
                             u"function fragment() : Void {\n"
                             u"\toutput.color = vec4(" + n + u", 0, 1);\n"
                             u"}\n";
        EXPECT_EQ(build(engine, {local}), "") << str(n);
        EXPECT_EQ(build(engine, {varying}), "") << str(n);
    }

    // The renamed word may not take the name of the 3x4 matrix structure either.
    EXPECT_EQ(build(engine, {u"@input var input : {var input.position : Vec2};\n"
                             u"@param var xform : Mat3x4;\n"
                             u"@output var output : {var output.position : Vec4, var output.color : Vec4};\n"
                             u"function vertex() : Void {\n"
                             u"\tvar mat3x4 : Vec3 = vec3(input.position, 0) * xform;\n"
                             u"\toutput.position = vec4(mat3x4, 1);\n"
                             u"}\n"
                             u"function fragment() : Void {\n"
                             u"\toutput.color = vec4(1);\n"
                             u"}\n"}),
              "");
}

TEST_F(gsl_LinkedStagesGlsl, MeshFormsCompileWithAndWithoutFlattening) {
    // A 3x4 matrix taken from a 4x4 parameter, bone indexes read from four bytes, and a local
    // of an initialisation function: the linked stages compile on Mesa as the flattener leaves
    // them and as written straight from the trimmed program.
    const rt::String program =
        u"@input var input : {var input.position : Vec3, var input.indexes : Bytes4};\n"
        u"@param var modelView : Mat4;\n"
        u"@param var bones : Mat3x4[4];\n"
        u"@output var output : {var output.position : Vec4, var output.color : Vec4};\n"
        u"@local var transformed : Vec3;\n"
        u"function __init__vertex() : Void {\n"
        u"\tvar p : Vec3;\n"
        u"\tp = input.position * mat3x4(modelView);\n"
        u"\tp += input.position * bones[toInt(input.indexes.y)];\n"
        u"\ttransformed = p * input.indexes.x;\n"
        u"}\n"
        u"function vertex() : Void {\n"
        u"\toutput.position = vec4(transformed, 1);\n"
        u"}\n"
        u"function fragment() : Void {\n"
        u"\toutput.color = vec4(1);\n"
        u"}\n";
    DceResult trimmed = stages({program});
    linktest::expectCompiles(trimmed.vertex, trimmed.fragment, "unflattened");
    EXPECT_EQ(build(engine, {program}), "");
}

TEST_F(gsl_LinkedStagesGlsl, AThreeByFourMatrixFromAFourByFourTransformsAsTheFourByFour) {
    // p * mat3x4(m) must give (vec4(p, 1) * m).xyz, whether m is a packed parameter (the
    // flattener builds the 3x4 from its first three vectors) or a 4x4 value of the program.
    // m's vectors, as the parameter array holds them; the fourth must not take part.
    auto* m = new rt::Array<float>({0.2f, 0.4f, 0.2f, 0.1f, 0, 0.8f, 0, 0.05f, 0.5f, 0, 0.25f, 0.25f, 1, 1, 1, 1});
    for (const char16_t* matrix : {u"mat3x4(m)", u"mat3x4(copy)"}) {
        rt::String text = rt::String(u"@input var input : {var input.position : Vec2};\n@param var m : Mat4;\n"
                                     u"@output var output : {var output.position : Vec4, var output.color : Vec4};\n"
                                     u"function vertex() : Void {\n\toutput.position = vec4(input.position, 0, 1);\n}\n"
                                     u"function fragment() : Void {\n\tvar copy : Mat4 = m;\n"
                                     u"\toutput.color = vec4(vec3(0.5, 0.25, 1) * ") +
                          rt::String::fromUnits(matrix) + u", 1);\n}\n";
        DceResult trimmed = stages({text});
        linktest::Linked linked;
        linked.vertex = trimmed.vertex;
        linked.fragment = trimmed.fragment;
        linktest::Program p(linked);
        std::string what = str(rt::String::fromUnits(matrix));
        ASSERT_TRUE(p.putAll(u"m", m)) << what;
        g3d::mat::Texture* out = target();
        engine->pushTarget(out);
        try {
            use(p.s, p.b);
            drawQuad(gltest::quad());
        } catch (const rt::Error& e) {
            ADD_FAILURE() << str(e.message()) << "\n" << p.code();
        }
        engine->popTarget();
        // (0.5, 0.25, 1, 1) against each of the first three vectors: 0.5, 0.25, 0.75.
        gltest::expectNear(gltest::at(out->capturePixels(), 32, 32), {128, 64, 191, 255}, what.c_str());
    }
}
