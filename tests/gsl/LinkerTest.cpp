#include "gsl/Linker.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "gsl/Error.h"
#include "gsl/Parser.h"
#include "gsl/Printer.h"
#include "gsl/Splitter.h"
#include "gsl/Tools.h"
#include "support/Errors.h"

using namespace gsl;

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

ShaderData* parse(const rt::String& text, const char16_t* name) { return Parser::parse(text, rt::String::fromUnits(name)); }
ShaderData* parse(const char16_t* text, const char16_t* name) { return parse(rt::String::fromUnits(text), name); }

rt::Array<ShaderData*>* list(std::initializer_list<ShaderData*> l) { return new rt::Array<ShaderData*>(l); }

// The printed linked program.
std::string linked(std::initializer_list<ShaderData*> l, Linker* linker = nullptr) {
    if (!linker) linker = new Linker();
    return str(Printer::shaderToString(linker->link(list(l))));
}

ShaderInfos* piece(Linker* l, const char* name) {
    for (ShaderInfos* s : *l->shaders)
        if (str(s->name) == name) return s;
    return nullptr;
}

std::string ids(rt::Map<rt::Int, AllocatedVar*>* m) {
    std::string out;
    for (const auto& en : *m) out += (out.empty() ? "" : ",") + str(en.value->path);
    return out;
}

// The message and, for a compile error, whether it carries a position.
std::string linkError(std::initializer_list<ShaderData*> l) {
    try {
        (new Linker())->link(list(l));
    } catch (const rt::Error& e) {
        Error* g = Error::of(e);
        return str(e.message()) + (g ? (g->pos ? " @pos" : " @none") : " (bare)");
    }
    return "(no error)";
}

const char16_t OUT_COLOR[] = u"@output var output : {var output.color : Vec4};\n";

}  // namespace

TEST(gsl_Linker, ParametersStayApartAndOtherVariablesMerge) {
    auto* a = parse(u"@param var color : Vec4;\n@output var output : {var output.color : Vec4};\n@local var tmp : Vec4;\n"
                    u"function __init__() : Void {\n\ttmp = color;\n}\n"
                    u"function fragment() : Void {\n\toutput.color = tmp;\n}\n",
                    u"A");
    auto* b = parse(u"@param var color : Vec4;\nvar tmp : Vec4;\n"
                    u"function fragment() : Void {\n\ttmp *= color;\n}\n",
                    u"B");
    auto* linker = new Linker();
    EXPECT_EQ(linked({a, b}, linker),
              "@param var color : Vec4;\n"
              "@local var tmp : Vec4;\n"
              "@param var color2 : Vec4;\n"
              "@output var output : {var output.color : Vec4};\n"
              "@function var vertex : Fun;\n"
              "@function var fragment : Fun;\n\n"
              "function vertex() : Void {}\n\n"
              "function fragment() : Void {\n\ttmp = color;\n\ttmp *= color2;\n\toutput.color = tmp;\n}\n\n");
    // Each parameter tells which shader of the list supplies its value.
    AllocatedVar* c2 = linker->varMap->get(u"color2");
    ASSERT_NE(c2, nullptr);
    EXPECT_EQ(c2->instanceIndex, 1);
    EXPECT_EQ((*c2->merged)[0], (*b->vars)[0]);
    AllocatedVar* tmp = linker->varMap->get(u"tmp");
    EXPECT_EQ(tmp->merged->length(), 2);   // the local of A and the varying of B are one variable

    // Shared parameters are still two parameters.
    auto* sa = parse(u"@shared @param var color : Vec4;\n", u"SA");
    auto* sb = parse(u"@shared @param var color : Vec4;\n", u"SB");
    auto* l2 = new Linker();
    l2->link(list({sa, sb}));
    EXPECT_NE(l2->varMap->get(u"color2"), nullptr);
}

TEST(gsl_Linker, MismatchedDeclarationsAreRefused) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        const char* message;
    };
    for (const Case& c : {
             Case{u"@global var x : Float;\n", u"var x : Float;\n", "'x' kind does not match : Var should be Global @none"},
             Case{u"var x : Float;\n", u"var x : Vec2;\n", "'x' type does not match : Vec2 should be Float @none"},
             Case{u"@local var x : Float;\n", u"var x : Float;\n", "(no error)"},
             Case{u"@output var output : {var output.color : Vec4};\n", u"@output var output : {var output.color : Vec3};\n",
                  "'output.color' type does not match : Vec3 should be Vec4 @none"},
             Case{u"function helper() : Void {\n}\n", u"", "Unexpected helper function in linker helper (bare)"},
         }) {
        EXPECT_EQ(linkError({parse(c.a, u"A"), parse(c.b, u"B")}), c.message) << str(rt::String::fromUnits(c.a));
    }
}

TEST(gsl_Linker, OutputStructureGrowsAndKeepsOnlyWhatIsWritten) {
    auto* base = parse(u"@input var input : {var input.position : Vec2, var input.uv : Vec2};\n"
                       u"@output var output : {var output.position : Vec4, var output.color : Vec4, var output.unused : Vec4};\n"
                       u"function vertex() : Void {\n\toutput.position = vec4(input.position, 0, 1);\n}\n"
                       u"function fragment() : Void {\n\toutput.color = vec4(1);\n}\n",
                       u"Base");
    auto* extra = parse(u"@output var output : {var output.glow : Vec4};\n"
                        u"function fragment() : Void {\n\toutput.glow = vec4(0.5);\n}\n",
                        u"Extra");
    // Inputs keep every member: the vertex layout does not change with what a program reads.
    EXPECT_EQ(linked({base, extra}),
              "@input var input : {var input.position : Vec2, var input.uv : Vec2};\n"
              "@output var output : {var output.position : Vec4, var output.color : Vec4, var output.glow : Vec4};\n"
              "@function var vertex : Fun;\n"
              "@function var fragment : Fun;\n\n"
              "function vertex() : Void {\n\toutput.position = vec4(input.position, 0, 1);\n}\n\n"
              "function fragment() : Void {\n\toutput.glow = vec4(0.5);\n\toutput.color = vec4(1);\n}\n\n");
}

TEST(gsl_Linker, ProgramListedTwiceGetsTwoSetsOfParameters) {
    auto* fill = parse(u"@output var output : {var output.color : Vec4};\n"
                       u"function fragment() : Void {\n\toutput.color = vec4(0);\n}\n",
                       u"Fill");
    auto* add = parse(u"@output var output : {var output.color : Vec4};\n@param var color : Vec4;\n"
                      u"function fragment() : Void {\n\toutput.color += color;\n}\n",
                      u"Add");
    auto* linker = new Linker();
    ShaderData* out = linker->link(list({fill, add, add}));
    EXPECT_EQ(str(Printer::toString((*out->funs)[1]->expr)),
              "{\n\toutput.color = vec4(0);\n\toutput.color += color;\n\toutput.color += color2;\n}");
    AllocatedVar* first = linker->varMap->get(u"color");
    AllocatedVar* second = linker->varMap->get(u"color2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->instanceIndex, 1);
    EXPECT_EQ(second->instanceIndex, 2);
    // Both fetch their value through the variable of the program the shaders hold; the copy's
    // own variable follows.
    EXPECT_EQ((*first->merged)[0], (*add->vars)[1]);
    EXPECT_EQ((*second->merged)[0], (*add->vars)[1]);
    ASSERT_EQ(second->merged->length(), 2);
    EXPECT_NE((*second->merged)[1], (*add->vars)[1]);
}

TEST(gsl_Linker, ReadsWritesAndTheWritersAPieceDependsOn) {
    auto* p = parse(u"@output var output : {var output.color : Vec4};\n@param var a : Float;\n@local var x : Float;\n"
                    u"@local var y : Float;\n"
                    u"function __init__() : Void {\n\tx = a;\n\tx *= 2;\n}\n"
                    u"function fragment() : Void {\n\tx += 1;\n\ty = x;\n\toutput.color = vec4(y);\n}\n",
                    u"P");
    auto* q = parse(u"@local var x : Float;\nfunction fragment() : Void {\n\tx = 5;\n}\n", u"Q");
    auto* linker = new Linker();
    std::string text = linked({p, q}, linker);
    // x = a then x *= 2 read a and x; "x += 1" reads and writes x and takes the writers after
    // it in the order (the initialisation), not Q's assignment placed before it.
    ShaderInfos* init0 = piece(linker, "P.__init__0");
    ShaderInfos* init1 = piece(linker, "P.__init__1");
    ShaderInfos* frag = piece(linker, "P.fragment");
    ASSERT_TRUE(init0 && init1 && frag);
    EXPECT_EQ(ids(init0->read), "a");
    EXPECT_EQ(ids(init0->write), "x");
    EXPECT_EQ(ids(init1->read), "x");
    EXPECT_EQ(ids(frag->read), "x");
    EXPECT_EQ(ids(frag->write), "x,y,output.color");
    ASSERT_EQ(frag->deps->length(), 2);
    EXPECT_EQ((*frag->deps)[0], init1);
    EXPECT_EQ((*frag->deps)[1], init0);
    // x = a reads only a parameter and goes per pixel; x *= 2 follows it there.
    EXPECT_EQ(init0->vertex, false);
    EXPECT_EQ(init1->vertex, false);
    EXPECT_EQ(init0->priority, -3000);
    EXPECT_EQ(init1->priority, -2999);
    EXPECT_LT(linker->shaders->indexOf(init1), linker->shaders->indexOf(init0));
    EXPECT_FALSE(text.find("x = 5") != std::string::npos) << text;   // Q's value reaches no output

    // Within one piece, a value assigned before it is updated in place is not read.
    auto* r = parse(u"@output var output : {var output.color : Vec4};\n@param var a : Float;\n@local var x : Float;\n"
                    u"function fragment() : Void {\n\tx = a;\n\tx *= 2;\n\toutput.color = vec4(x);\n}\n",
                    u"R");
    auto* l2 = new Linker();
    l2->link(list({r}));
    EXPECT_EQ(ids(piece(l2, "R.fragment")->read), "a");
    EXPECT_EQ(ids(piece(l2, "R.fragment")->write), "x,output.color");
    EXPECT_TRUE(text.find("function fragment() : Void {\n\tx = a;\n\tx *= 2;\n\tx += 1;\n\ty = x;\n\toutput.color = vec4(y);\n}") !=
                std::string::npos)
        << text;
}

TEST(gsl_Linker, LaterShadersUpdateWhatTheBaseComputes) {
    // The base computes its colour in its initialisation and outputs it in its fragment code;
    // a shader listed after it changes the colour in between.
    auto* base = parse(u"@output var output : {var output.color : Vec4};\n@param var tint : Vec4;\n@local var pixelColor : Vec4;\n"
                       u"function __init__() : Void {\n\tpixelColor = tint;\n}\n"
                       u"function fragment() : Void {\n\toutput.color = pixelColor;\n}\n",
                       u"Base");
    auto* add = parse(u"@param var color : Vec4;\n@local var pixelColor : Vec4;\n"
                      u"function fragment() : Void {\n\tpixelColor.xyz += color.xyz;\n}\n",
                      u"Add");
    auto* scale = parse(u"@local var pixelColor : Vec4;\n"
                        u"function fragment() : Void {\n\tpixelColor = pixelColor * 0.5;\n}\n",
                        u"Scale");
    EXPECT_EQ(str(Printer::toString((*(new Linker())->link(list({base, add, scale}))->funs)[1]->expr)),
              "{\n\tpixelColor = tint;\n\tpixelColor.xyz += color.xyz;\n\tpixelColor = pixelColor * 0.5;\n"
              "\toutput.color = pixelColor;\n}");

    // The same in the vertex stage: a later shader shifts the coordinates the base computed.
    auto* uvBase = parse(u"@input var input : {var input.uv : Vec2};\n@output var output : {var output.color : Vec4};\n"
                         u"var calculatedUV : Vec2;\n"
                         u"function __init__() : Void {\n\tcalculatedUV = input.uv;\n}\n"
                         u"function fragment() : Void {\n\toutput.color = vec4(calculatedUV, 0, 1);\n}\n",
                         u"UvBase");
    auto* shift = parse(u"var calculatedUV : Vec2;\n@param var uvDelta : Vec2;\n"
                        u"function vertex() : Void {\n\tcalculatedUV = calculatedUV + uvDelta;\n}\n",
                        u"Shift");
    ShaderData* out = (new Linker())->link(list({uvBase, shift}));
    EXPECT_EQ(str(Printer::toString((*out->funs)[0]->expr)),
              "{\n\tcalculatedUV = input.uv;\n\tcalculatedUV = calculatedUV + uvDelta;\n}");
    EXPECT_EQ(str(Printer::toString((*out->funs)[1]->expr)), "{\n\toutput.color = vec4(calculatedUV, 0, 1);\n}");
}

TEST(gsl_Linker, StagesFollowWhatPiecesRead) {
    // A value computed from attributes and parameters only runs per vertex; one that reads a
    // varying, or needs a per-pixel piece, or discards, runs per pixel.
    auto* p = parse(u"@input var input : {var input.position : Vec2, var input.color : Vec4};\n"
                    u"@output var output : {var output.position : Vec4, var output.color : Vec4};\n"
                    u"@param var tint : Vec4;\n@param var limit : Float;\n@local var shade : Vec4;\n@local var lit : Vec4;\n"
                    u"var uv : Vec2;\n@local var sample : Float;\n"
                    u"function __init__() : Void {\n\tshade = tint * input.color;\n\tsample = uv.x;\n\tlit = shade * sample;\n}\n"
                    u"function vertex() : Void {\n\tuv = input.position;\n\toutput.position = vec4(input.position, 0, 1);\n}\n"
                    u"function fragment() : Void {\n\tif( lit.w < limit ) discard;\n\toutput.color = lit;\n}\n",
                    u"P");
    auto* linker = new Linker();
    ShaderData* out = linker->link(list({p}));
    EXPECT_EQ(str(Printer::toString((*out->funs)[0]->expr)),
              "{\n\tuv = input.position;\n\toutput.position = vec4(input.position, 0, 1);\n\tshade = tint * input.color;\n}");
    EXPECT_EQ(str(Printer::toString((*out->funs)[1]->expr)),
              "{\n\tsample = uv.x;\n\tlit = shade * sample;\n\tif( lit.w < limit ) discard;\n\toutput.color = lit;\n}");
    EXPECT_EQ(piece(linker, "P.__init__0")->vertex, true);
    EXPECT_EQ(piece(linker, "P.__init__1")->vertex, false);
    EXPECT_EQ(piece(linker, "P.__init__2")->vertex, false);
    EXPECT_TRUE(piece(linker, "P.fragment")->hasDiscard);
}

TEST(gsl_Linker, DiscardingPieceIsKeptWithoutWritingAnOutput) {
    auto* base = parse(u"@output var output : {var output.color : Vec4};\n"
                       u"function fragment() : Void {\n\toutput.color = vec4(1);\n}\n",
                       u"Base");
    auto* kill = parse(u"@param var cut : Float;\nfunction fragment() : Void {\n\tif( cut > 0.5 ) discard;\n}\n", u"Kill");
    auto* unused = parse(u"@param var other : Float;\n@local var waste : Float;\nfunction fragment() : Void {\n\twaste = other;\n}\n",
                         u"Unused");
    std::string text = linked({base, kill, unused});
    EXPECT_TRUE(text.find("if( cut > 0.5 ) discard;") != std::string::npos) << text;
    EXPECT_TRUE(text.find("waste") == std::string::npos) << text;
    EXPECT_TRUE(text.find("other") == std::string::npos) << text;   // unused variables are not listed
}

TEST(gsl_Linker, ErrorsOfTheDependencySearch) {
    struct Case {
        const char16_t* text;
        const char* message;
    };
    for (const Case& c : {
             Case{u"var uv : Vec2;\nfunction fragment() : Void {\n\toutput.color = vec4(uv, 0, 1);\n}\n",
                  "Variable uv required by P.fragment is missing initializer @none"},
             Case{u"@param var uv : Vec2;\n@global var time : Float;\n"
                  u"function fragment() : Void {\n\toutput.color = vec4(uv, time, 1);\n}\n",
                  "(no error)"},
             Case{u"@local var a : Vec4;\n@local var b : Vec4;\n"
                  u"function __init__() : Void {\n\ta = b * 2;\n\tb = a * 3;\n}\n"
                  u"function fragment() : Void {\n\toutput.color = a;\n}\n",
                  "Loop in shader dependencies (P.__init__0) @none"},
         }) {
        EXPECT_EQ(linkError({parse(rt::String(OUT_COLOR) + rt::String::fromUnits(c.text), u"P")}), c.message)
            << c.message;
    }
}

TEST(gsl_Linker, LocalsOfOneStageGetUniqueNames) {
    auto* a = parse(u"@output var output : {var output.color : Vec4};\n@local var sum : Vec4;\n"
                    u"function fragment() : Void {\n\tvar tmp : Vec4 = vec4(1);\n\toutput.color = sum * tmp;\n}\n",
                    u"A");
    auto* b = parse(u"@local var sum : Vec4;\n"
                    u"function fragment() : Void {\n\tvar tmp : Vec4 = vec4(2);\n\t{\n\t\tvar tmp2 : Vec4 = tmp;\n\t\tsum = tmp2;\n\t}\n}\n",
                    u"B");
    // A block's names end with it: the inner tmp2 does not push the later tmp further.
    EXPECT_EQ(str(Printer::toString((*(new Linker())->link(list({a, b}))->funs)[1]->expr)),
              "{\n\tvar tmp : Vec4 = vec4(2);\n\t{\n\t\tvar tmp2 : Vec4 = tmp;\n\t\tsum = tmp2;\n\t};\n"
              "\tvar tmp2 : Vec4 = vec4(1);\n\toutput.color = sum * tmp2;\n}");
}

TEST(gsl_Linker, LinkedVariablesNeverShareAnIdWithALocal) {
    // Programs made early in a run hold locals with small ids; a linked variable with the same
    // id would make the stage splitter take the local for it (here: the fragment output).
    rt::Int saved = Tools::UID;
    Tools::UID = 0;
    ShaderData* a = parse(u"@output var output : {var output.color : Vec4};\n@local var pixelColor : Vec4;\n"
                          u"function fragment() : Void {\n\tvar t : Vec4 = vec4(2);\n\tpixelColor *= t;\n}\n",
                          u"A");
    ShaderData* b = parse(u"@input var input : {var input.position : Vec2};\n"
                          u"@output var output : {var output.position : Vec4, var output.color : Vec4};\n"
                          u"@param var p1 : Vec4;\n@param var p2 : Vec4;\n@local var pixelColor : Vec4;\n"
                          u"function vertex() : Void {\n\toutput.position = vec4(input.position, 0, 1);\n}\n"
                          u"function fragment() : Void {\n\toutput.color = pixelColor;\n}\n"
                          u"function __init__fragment() : Void {\n\tpixelColor = p1 + p2;\n}\n",
                          u"B");
    Tools::UID = saved + 1000;
    auto* linker = new Linker();
    ShaderData* out = linker->link(list({b, a}));
    for (AllocatedVar* v : *linker->allVars) EXPECT_GT(v->id, saved) << str(v->v->name);
    SplitResult r = (new Splitter())->split(out);
    EXPECT_EQ(str(Printer::shaderToString(r.fragment)),
              "@output var output.color : Vec4;\n@param var p1 : Vec4;\n@param var p2 : Vec4;\n@local var pixelColor : Vec4;\n\n"
              "function fragment() : Void {\n\tpixelColor = p1 + p2;\n\tvar t : Vec4 = vec4(2);\n\tpixelColor *= t;\n"
              "\toutput.color = pixelColor;\n}\n\n");
}

TEST(gsl_Linker, AWriteUnderAConditionKeepsTheEarlierValue) {
    // A later shader replaces the base's colour only when its condition holds: the base's
    // value stays needed for the other pixels, whatever form the condition takes.
    auto* base = parse(u"@output var output : {var output.color : Vec4};\n@param var tint : Vec4;\n@local var pixelColor : Vec4;\n"
                       u"function __init__() : Void {\n\tpixelColor = tint;\n}\n"
                       u"function fragment() : Void {\n\toutput.color = pixelColor;\n}\n",
                       u"Base");
    struct Case {
        const char16_t* body;
        const char* read;
    };
    for (const Case& c : {
             Case{u"\tif( mask.x > 0.5 ) pixelColor = mask;\n", "mask,pixelColor"},
             Case{u"\tif( mask.x > 0.5 ) pixelColor = mask else pixelColor.x = 0.;\n", "mask,pixelColor"},
             Case{u"\tfor( i in 0 ... 2 ) pixelColor = mask * 0.5;\n", "mask,pixelColor"},
             Case{u"\twhile( mask.x > 2. ) {\n\t\tpixelColor = mask;\n\t\tbreak;\n\t};\n", "mask,pixelColor"},
         }) {
        auto* cond = parse(u"@param var mask : Vec4;\n@local var pixelColor : Vec4;\n"
                           u"function fragment() : Void {\n" + rt::String::fromUnits(c.body) + u"}\n",
                           u"Cond");
        auto* linker = new Linker();
        std::string text = str(Printer::toString((*linker->link(list({base, cond}))->funs)[1]->expr));
        EXPECT_NE(text.find("pixelColor = tint;"), std::string::npos) << str(rt::String::fromUnits(c.body)) << text;
        EXPECT_EQ(ids(piece(linker, "Cond.fragment")->read), c.read) << str(rt::String::fromUnits(c.body));
    }

    // An unconditional write still replaces the earlier value.
    auto* plain = parse(u"@param var mask : Vec4;\n@local var pixelColor : Vec4;\n"
                        u"function fragment() : Void {\n\tpixelColor = mask;\n}\n",
                        u"Plain");
    auto* linker = new Linker();
    std::string text = str(Printer::toString((*linker->link(list({base, plain}))->funs)[1]->expr));
    EXPECT_EQ(text.find("pixelColor = tint;"), std::string::npos) << text;
    EXPECT_EQ(ids(piece(linker, "Plain.fragment")->read), "mask");
}

TEST(gsl_Linker, ALocalOfAnInitialisationFunctionStaysWithTheStatementsThatUseIt) {
    // Each statement of an initialisation function is a piece of its own, but the statements
    // naming a local declared in the function are one piece with its declaration, in their
    // order: otherwise nothing would keep the declaration, nor order the local's writes before
    // its reads. A statement that names no local stays a piece apart (and goes when unused).
    auto* base = parse(u"@output var output : {var output.color : Vec4};\n@param var tint : Vec4;\n"
                       u"@local var pixelColor : Vec4;\n@local var waste : Vec4;\n"
                       u"function __init__() : Void {\n\tvar t : Vec4;\n\twaste = tint;\n\tt = tint * 2;\n"
                       u"\tvar u : Float = t.w;\n\tt.w = 1;\n\tpixelColor = t * u;\n}\n"
                       u"function fragment() : Void {\n\toutput.color = pixelColor;\n}\n",
                       u"Base");
    // A second shader declaring a local of the same name in its own initialisation, in the
    // other stage.
    auto* shade = parse(u"@input var input : {var input.color : Vec4};\n@local var pixelColor : Vec4;\nvar vcolor : Vec4;\n"
                        u"function __init__vertex() : Void {\n\tvar t : Vec4 = input.color;\n\tvcolor = t * t;\n}\n"
                        u"function fragment() : Void {\n\tpixelColor *= vcolor;\n}\n",
                        u"Shade");
    auto* linker = new Linker();
    ShaderData* out = linker->link(list({base, shade}));
    EXPECT_EQ(str(Printer::toString((*out->funs)[0]->expr)), "{\n\tvar t : Vec4 = input.color;\n\tvcolor = t * t;\n}");
    EXPECT_EQ(str(Printer::toString((*out->funs)[1]->expr)),
              "{\n\tvar t : Vec4;\n\tt = tint * 2;\n\tvar u : Float = t.w;\n\tt.w = 1;\n\tpixelColor = t * u;\n"
              "\tpixelColor *= vcolor;\n\toutput.color = pixelColor;\n}");
    ASSERT_NE(piece(linker, "Base.__init__0"), nullptr);
    EXPECT_NE(piece(linker, "Base.__init__1"), nullptr);   // waste = tint: a piece of its own
    EXPECT_EQ(piece(linker, "Base.__init__2"), nullptr);   // joined to the declaration of t
    // The split stages accept the locals: each is written before it is read.
    SplitResult split = (new Splitter())->split(out);
    EXPECT_EQ(split.fragment->funs->length(), 1);
}
