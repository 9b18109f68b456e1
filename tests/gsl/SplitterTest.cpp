#include "gsl/Splitter.h"

#include <gtest/gtest.h>

#include "gsl/Error.h"
#include "gsl/Parser.h"
#include "gsl/Printer.h"

using namespace gsl;

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

const char16_t HEAD[] =
    u"@input var input : {var input.position : Vec2, var input.uv : Vec2};\n"
    u"@output var output : {var output.position : Vec4, var output.color : Vec4};\n";

// Splits a program holding a vertex and a fragment function, written after the common
// input and output declarations, and prints both stages.
std::string split(const char16_t* text) {
    ShaderData* s = Parser::parse(rt::String(HEAD) + rt::String::fromUnits(text), u"linked");
    SplitResult r = (new Splitter())->split(s);
    return str(Printer::shaderToString(r.vertex) + u"----\n" + Printer::shaderToString(r.fragment));
}

std::string splitError(const char16_t* text) {
    try {
        split(text);
    } catch (const rt::Error& e) {
        Error* g = Error::of(e);
        return str(e.message()) + (g ? (g->pos ? " @pos" : " @none") : " (bare)");
    }
    return "(no error)";
}

}  // namespace

TEST(gsl_Splitter, TemporaryUsedByBothStagesIsHandedOnOnce) {
    struct Case {
        const char16_t* text;
        const char* stages;
    };
    for (const Case& c : {
             // Written once, never read back: it simply becomes a varying.
             Case{u"@local var t : Vec4;\n"
                  u"function vertex() : Void {\n\tt = vec4(input.position, 0, 1);\n\toutput.position = vec4(input.position, 0, 1);\n}\n"
                  u"function fragment() : Void {\n\toutput.color = t;\n}\n",
                  "@input var input.position : Vec2;\n"
                  "@output var output.position : Vec4;\n"
                  "var t : Vec4;\n"
                  "\n"
                  "function vertex() : Void {\n"
                  "\tt = vec4(input.position, 0, 1);\n"
                  "\toutput.position = vec4(input.position, 0, 1);\n"
                  "}\n"
                  "\n"
                  "----\n"
                  "@output var output.color : Vec4;\n"
                  "var t : Vec4;\n"
                  "\n"
                  "function fragment() : Void {\n"
                  "\toutput.color = t;\n"
                  "}\n"
                  "\n"},
             // Read back by the vertex code: a local keeps the name, a new varying is assigned at the end.
             Case{u"@local var t : Vec4;\n"
                  u"function vertex() : Void {\n\tt = vec4(input.position, 0, 1);\n\toutput.position = t;\n}\n"
                  u"function fragment() : Void {\n\toutput.color = t;\n}\n",
                  "@input var input.position : Vec2;\n"
                  "@output var output.position : Vec4;\n"
                  "@local var t : Vec4;\n"
                  "var t2 : Vec4;\n"
                  "\n"
                  "function vertex() : Void {\n"
                  "\tt = vec4(input.position, 0, 1);\n"
                  "\toutput.position = t;\n"
                  "\tt2 = t;\n"
                  "}\n"
                  "\n"
                  "----\n"
                  "@output var output.color : Vec4;\n"
                  "var t2 : Vec4;\n"
                  "\n"
                  "function fragment() : Void {\n"
                  "\toutput.color = t2;\n"
                  "}\n"
                  "\n"},
             // A varying the fragment never reads is a vertex local.
             Case{u"var t : Vec4;\n"
                  u"function vertex() : Void {\n\tt = vec4(input.position, 0, 1);\n\toutput.position = t;\n}\n"
                  u"function fragment() : Void {\n\toutput.color = vec4(1);\n}\n",
                  "@input var input.position : Vec2;\n"
                  "@output var output.position : Vec4;\n"
                  "@local var t : Vec4;\n"
                  "\n"
                  "function vertex() : Void {\n"
                  "\tt = vec4(input.position, 0, 1);\n"
                  "\toutput.position = t;\n"
                  "}\n"
                  "\n"
                  "----\n"
                  "@output var output.color : Vec4;\n"
                  "\n"
                  "function fragment() : Void {\n"
                  "\toutput.color = vec4(1);\n"
                  "}\n"
                  "\n"},
         }) {
        EXPECT_EQ(split(c.text), c.stages);
    }
}

TEST(gsl_Splitter, OutputPositionIsWrittenOnce) {
    EXPECT_EQ(split(u"function vertex() : Void {\n\toutput.position = vec4(input.position, 0, 1);\n}\n"
                    u"function fragment() : Void {\n\toutput.color = vec4(1);\n}\n"),
              "@input var input.position : Vec2;\n"
              "@output var output.position : Vec4;\n"
              "\n"
              "function vertex() : Void {\n"
              "\toutput.position = vec4(input.position, 0, 1);\n"
              "}\n"
              "\n"
              "----\n"
              "@output var output.color : Vec4;\n"
              "\n"
              "function fragment() : Void {\n"
              "\toutput.color = vec4(1);\n"
              "}\n"
              "\n");
    EXPECT_EQ(split(u"function vertex() : Void {\n\toutput.position = vec4(input.position, 0, 1);\n\toutput.position.z = 0.5;\n}\n"
                    u"function fragment() : Void {\n\toutput.color = vec4(1);\n}\n"),
              "@input var input.position : Vec2;\n"
              "@local var output.position : Vec4;\n"
              "@output var position : Vec4;\n"
              "\n"
              "function vertex() : Void {\n"
              "\toutput.position = vec4(input.position, 0, 1);\n"
              "\toutput.position.z = 0.5;\n"
              "\tposition = output.position;\n"
              "}\n"
              "\n"
              "----\n"
              "@output var output.color : Vec4;\n"
              "\n"
              "function fragment() : Void {\n"
              "\toutput.color = vec4(1);\n"
              "}\n"
              "\n");
}

TEST(gsl_Splitter, AttributesReachTheFragmentThroughAVarying) {
    EXPECT_EQ(split(u"function vertex() : Void {\n\toutput.position = vec4(input.position, 0, 1);\n}\n"
                    u"function fragment() : Void {\n\toutput.color = vec4(input.uv, 0, 1);\n}\n"),
              "@input var input.position : Vec2;\n"
              "@input var input.uv : Vec2;\n"
              "@output var output.position : Vec4;\n"
              "var uv : Vec2;\n"
              "\n"
              "function vertex() : Void {\n"
              "\toutput.position = vec4(input.position, 0, 1);\n"
              "\tuv = input.uv;\n"
              "}\n"
              "\n"
              "----\n"
              "@output var output.color : Vec4;\n"
              "var uv : Vec2;\n"
              "\n"
              "function fragment() : Void {\n"
              "\toutput.color = vec4(uv, 0, 1);\n"
              "}\n"
              "\n");
    // The attribute's name is taken by a local: the varying gets a suffix.
    EXPECT_EQ(split(u"function vertex() : Void {\n\tvar uv : Vec2 = input.position * 2;\n\toutput.position = vec4(uv, 0, 1);\n}\n"
                    u"function fragment() : Void {\n\toutput.color = vec4(input.uv, 0, 1);\n}\n"),
              "@input var input.position : Vec2;\n"
              "@input var input.uv : Vec2;\n"
              "@output var output.position : Vec4;\n"
              "var uv2 : Vec2;\n"
              "\n"
              "function vertex() : Void {\n"
              "\tvar uv : Vec2 = input.position * 2;\n"
              "\toutput.position = vec4(uv, 0, 1);\n"
              "\tuv2 = input.uv;\n"
              "}\n"
              "\n"
              "----\n"
              "@output var output.color : Vec4;\n"
              "var uv2 : Vec2;\n"
              "\n"
              "function fragment() : Void {\n"
              "\toutput.color = vec4(uv2, 0, 1);\n"
              "}\n"
              "\n");
}

TEST(gsl_Splitter, FragmentChangesAVaryingInALocalCopy) {
    EXPECT_EQ(split(u"var uv : Vec2;\n"
                    u"function vertex() : Void {\n\tuv = input.uv;\n\toutput.position = vec4(input.position, 0, 1);\n}\n"
                    u"function fragment() : Void {\n\tuv *= 2;\n\toutput.color = vec4(uv, 0, 1);\n}\n"),
              "@input var input.position : Vec2;\n"
              "@input var input.uv : Vec2;\n"
              "@output var output.position : Vec4;\n"
              "var uv : Vec2;\n"
              "\n"
              "function vertex() : Void {\n"
              "\tuv = input.uv;\n"
              "\toutput.position = vec4(input.position, 0, 1);\n"
              "}\n"
              "\n"
              "----\n"
              "@output var output.color : Vec4;\n"
              "var uv : Vec2;\n"
              "\n"
              "function fragment() : Void {\n"
              "\tvar uv2 : Vec2 = uv;\n"
              "\tuv2 *= 2;\n"
              "\toutput.color = vec4(uv2, 0, 1);\n"
              "}\n"
              "\n");
}

TEST(gsl_Splitter, NamesAreUniqueAcrossBothStages) {
    // Members of two local structures, and two variables already ending in digits.
    EXPECT_EQ(split(u"@local var a : {var a.uv : Vec2};\n@local var b : {var b.uv : Vec2};\n"
                    u"@local var light2 : Float;\n@local var p : {var p.light2 : Float};\n@param var scale : Float;\n"
                    u"function vertex() : Void {\n\ta.uv = input.uv;\n\tb.uv = input.uv * scale;\n\tlight2 = 1;\n\tp.light2 = 2;\n"
                    u"\toutput.position = vec4(a.uv + b.uv, light2, p.light2);\n}\n"
                    u"function fragment() : Void {\n\toutput.color = vec4(scale);\n}\n"),
              "@input var input.uv : Vec2;\n"
              "@output var output.position : Vec4;\n"
              "@local var uv : Vec2;\n"
              "@local var uv2 : Vec2;\n"
              "@local var light2 : Float;\n"
              "@local var light3 : Float;\n"
              "@param var scale : Float;\n"
              "\n"
              "function vertex() : Void {\n"
              "\tuv = input.uv;\n"
              "\tuv2 = input.uv * scale;\n"
              "\tlight2 = 1;\n"
              "\tlight3 = 2;\n"
              "\toutput.position = vec4(uv + uv2, light2, light3);\n"
              "}\n"
              "\n"
              "----\n"
              "@output var output.color : Vec4;\n"
              "@param var scale : Float;\n"
              "\n"
              "function fragment() : Void {\n"
              "\toutput.color = vec4(scale);\n"
              "}\n"
              "\n");
}

TEST(gsl_Splitter, RefusesUnsetLocalsAndUnwrittenVaryings) {
    struct Case {
        const char16_t* text;
        const char* message;
    };
    for (const Case& c : {
             Case{u"function vertex() : Void {\n\toutput.position = vec4(input.position, 0, 1);\n}\n"
                  u"function fragment() : Void {\n\tvar c : Vec4;\n\toutput.color = c;\n}\n",
                  "Variable c is used without being initialized @pos"},
             Case{u"function vertex() : Void {\n\toutput.position = vec4(input.position, 0, 1);\n}\n"
                  u"function fragment() : Void {\n\tvar c : Vec4 = vec4(1);\n\toutput.color = c;\n}\n",
                  "(no error)"},
             Case{u"var uv : Vec2;\nfunction vertex() : Void {\n\toutput.position = vec4(input.position, 0, 1);\n}\n"
                  u"function fragment() : Void {\n\toutput.color = vec4(uv, 0, 1);\n}\n",
                  "Varying uv is not written by vertex shader @pos"},
             Case{u"function vertex() : Void {\n\toutput.position = vec4(input.position, 0, 1);\n}\n"
                  u"function fragment() : Void {\n\toutput.color = vec4(1);\n}\n"
                  u"function helper() : Void {\n}\n",
                  "assert (bare)"},
         }) {
        EXPECT_EQ(splitError(c.text), c.message) << c.message;
    }
}

TEST(gsl_Splitter, AVarOnlyTheFragmentWritesFirstIsAFragmentTemporary) {
    // The pixel colour a 2D program builds in a shared structure member before the output
    // shader copies it out: no varying, a plain local of the fragment.
    EXPECT_EQ(split(u"var result : Vec4;\n"
                    u"function vertex() : Void {\n\toutput.position = vec4(input.position, 0, 1);\n}\n"
                    u"function fragment() : Void {\n\tresult = vec4(input.uv, 0, 1);\n\tresult *= 2;\n\toutput.color = result;\n}\n"),
              "@input var input.position : Vec2;\n"
              "@input var input.uv : Vec2;\n"
              "@output var output.position : Vec4;\n"
              "var uv : Vec2;\n"
              "\n"
              "function vertex() : Void {\n"
              "\toutput.position = vec4(input.position, 0, 1);\n"
              "\tuv = input.uv;\n"
              "}\n"
              "\n"
              "----\n"
              "@output var output.color : Vec4;\n"
              "@local var result : Vec4;\n"
              "var uv : Vec2;\n"
              "\n"
              "function fragment() : Void {\n"
              "\tresult = vec4(uv, 0, 1);\n"
              "\tresult *= 2;\n"
              "\toutput.color = result;\n"
              "}\n"
              "\n");
    // Read before the fragment writes it: still a varying nobody wrote.
    EXPECT_EQ(splitError(u"var result : Vec4;\n"
                         u"function vertex() : Void {\n\toutput.position = vec4(input.position, 0, 1);\n}\n"
                         u"function fragment() : Void {\n\tresult += vec4(1);\n\toutput.color = result;\n}\n"),
              "Varying result is not written by vertex shader @pos");
}
