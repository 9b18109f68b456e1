#include "gsl/Parser.h"

#include <gtest/gtest.h>

#include "gsl/Error.h"
#include "gsl/Printer.h"
#include "gsl/Tools.h"
#include "gsl/TreeSame.h"

using namespace gsl;

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

// Every statement form and qualifier, written exactly as the printer writes it.
const char16_t* const CANONICAL =
    u"@input var input : {var input.position : Vec2, var input.uv : Vec2};\n"
    u"@output var output : {var output.color : Vec4};\n"
    u"@global var time : Float;\n"
    u"@const(7) @param var count : Int;\n"
    u"@const @param var flag : Bool;\n"
    u"@param var values : Float[count];\n"
    u"@param var tex : Sampler2D;\n"
    u"@lowp @param var tint : Vec4;\n"
    u"@range(-1,2.5) @param var amount : Float;\n"
    u"@name('global.light') @perObject @param var light : Vec3;\n"
    u"@param var buf : buffer Vec4[16];\n"
    u"@param var m : Mat4;\n"
    u"@private var passed : Vec2;\n"
    u"@local var col : Vec4;\n"
    u"\n"
    u"function helper( var a : Float, var b : Vec2 ) : Float {\n"
    u"\tif( a > 0 ) return a * b.x;\n"
    u"\treturn -a;\n"
    u"}\n"
    u"\n"
    u"function __init__() : Void {\n"
    u"\tcol = texture(tex, input.uv);\n"
    u"\tcol.xyz *= tint.xyz;\n"
    u"}\n"
    u"\n"
    u"function fragment() : Void {\n"
    u"\tvar i : Int = 3;\n"
    u"\tvar sum : Float = 0;\n"
    u"\tfor( k in 0 ... count ) sum += values[k];\n"
    u"\tunroll for( j in 0 ... 4 ) sum += toFloat(j);\n"
    u"\tswitch( i) {\n"
    u"\tcase 1, 2:\n"
    u"\t\tsum = 2\n"
    u"\tdefault:\n"
    u"\t\t{\n"
    u"\t\t\tsum = 3;\n"
    u"\t\t\t++i;\n"
    u"\t\t}\n"
    u"\t};\n"
    u"\twhile( sum > 1 ) {\n"
    u"\t\tsum /= 2\n"
    u"\t};\n"
    u"\tdo {\n"
    u"\t\tsum = sum * 2\n"
    u"\t} while( sum < 1 );\n"
    u"\tif( !flag && i % 2 == 1 || i << 2 > 5 ) discard;\n"
    u"\tvar arr : Float[3] = [1, 2.5, sum];\n"
    u"\tcol = vec4(helper(amount, input.uv), arr[1], (sum + 1) * 2, 1) * m;\n"
    u"\tif( time > 0.5 ) passed = input.uv else passed = input.uv.yx;\n"
    u"\toutput.color = col;\n"
    u"}\n"
    u"\n";

ShaderData* parse(const char16_t* text) { return Parser::parse(rt::String::fromUnits(text), u"test.Prog"); }

// The message of the compile error a text raises, or "" when it reads.
std::string errorOf(const char16_t* text) {
    try {
        parse(text);
    } catch (const rt::Error& e) {
        Error* g = Error::of(e);
        return g ? str(g->msg) : "not a compile error: " + str(e.message());
    }
    return "";
}

// The first swizzle met in e, in pre-order.
TExpr* firstSwizzle(TExpr* e) {
    if (e->e->is(TExprDef::Kind::TSwiz)) return e;
    TExpr* found = nullptr;
    Tools::iter(e, [&found](TExpr* c) {
        if (!found) found = firstSwizzle(c);
    });
    return found;
}

}  // namespace

TEST(gsl_Parser, PrintedTextReadsBackToTheSameTextAndTree) {
    ShaderData* t = parse(CANONICAL);
    rt::String printed = Printer::shaderToString(t);
    EXPECT_EQ(str(printed), str(rt::String::fromUnits(CANONICAL)));
    ShaderData* again = Parser::parse(printed, u"test.Prog");
    EXPECT_EQ(str(gsltest::TreeSame::diff(t, again)), "");
}

TEST(gsl_Parser, RecoversWhatThePrinterLeavesImplicit) {
    ShaderData* t = parse(CANONICAL);
    // Function kinds come from the names.
    EXPECT_EQ((*t->funs)[0]->kind, FunctionKind::Helper);
    EXPECT_EQ((*t->funs)[1]->kind, FunctionKind::Init);
    EXPECT_EQ((*t->funs)[2]->kind, FunctionKind::Fragment);
    // Members take their structure's kind and point back to it.
    TVar* input = (*t->vars)[0];
    TVar* uv = (*input->type->fields)[1];
    EXPECT_EQ(str(uv->name), "uv");
    EXPECT_EQ(uv->kind, VarKind::Input);
    EXPECT_EQ(uv->parent, input);
    // The array's size is the constant variable itself.
    TVar* values = (*t->vars)[5];
    EXPECT_EQ(values->type->count.v, (*t->vars)[3]);
    // "sum = 2" inside a float context is the float literal 2.
    TExpr* body = (*t->funs)[2]->expr;
    TExprDef* sw = (*body->e->list)[4]->e;
    TExprDef* assign = (*sw->cases)[0]->expr->e;
    EXPECT_EQ(assign->e2->e->c.kind, Const::Kind::CFloat);
    EXPECT_EQ(assign->e2->t->kind, Type::Kind::TFloat);
    // The function variable's type carries the signature.
    TVar* helperRef = (*t->funs)[0]->ref;
    ASSERT_EQ(helperRef->type->variants->length(), 1);
    EXPECT_EQ((*helperRef->type->variants)[0]->args->length(), 2);
}

TEST(gsl_Parser, IntegerLiteralsBecomeFloatsOnlyWhereAFloatIsExpected) {
    auto* scope = parse(u"@param var x : Float;\n@param var n : Int;\n@param var v : Vec3;\n");
    struct Case {
        const char16_t* text;
        const char* type;
        const char* printed;
    };
    for (Case c : {Case{u"x * 2", "Float", "x * 2"}, Case{u"n * 2", "Int", "n * 2"}, Case{u"2 * v", "Vec3", "2 * v"},
                   Case{u"-1 + x", "Float", "-1 + x"}, Case{u"v.zyx", "Vec3", "v.zyx"},
                   Case{u"v.b", "Float", "v.z"}, Case{u"v < v", "Vec3", "v < v"}, Case{u"max(x, 1)", "Float", "max(x, 1)"},
                   Case{u"max(n, 1)", "Int", "max(n, 1)"}, Case{u"vec4(v, 1)", "Vec4", "vec4(v, 1)"},
                   Case{u"vec2(1)", "Vec2", "vec2(1)"}, Case{u"n & 0xFF", "Int", "n & 255"}, Case{u"toFloat(n) / 2", "Float", "toFloat(n) / 2"}}) {
        TExpr* e = Parser::parseExpr(rt::String::fromUnits(c.text), scope);
        EXPECT_EQ(str(Tools::toString(e->t)), c.type) << str(rt::String::fromUnits(c.text));
        EXPECT_EQ(str(Printer::toString(e)), c.printed);
    }
    TExpr* half = Parser::parseExpr(u"x * 2", scope);
    EXPECT_EQ(half->e->e2->e->c.kind, Const::Kind::CFloat);
    TExpr* twice = Parser::parseExpr(u"n * 2", scope);
    EXPECT_EQ(twice->e->e2->e->c.kind, Const::Kind::CInt);
}

TEST(gsl_Parser, PrecedenceFollowsTheLanguage) {
    auto* scope = parse(u"@param var a : Int;\n@param var b : Int;\n@param var c : Int;\n");
    // Each case: the text, and the same grouping written out with parentheses.
    struct Case {
        const char16_t* text;
        const char16_t* grouped;
    };
    for (Case c : {Case{u"a + b * c", u"a + (b * c)"}, Case{u"a * b % c", u"a * (b % c)"},
                   Case{u"a - b - c", u"(a - b) - c"}, Case{u"a & b == c", u"(a & b) == c"},
                   Case{u"a << 1 + b", u"a << (1 + b)"}, Case{u"a == b && b == c || a > c", u"((a == b) && (b == c)) || (a > c)"},
                   Case{u"-a * b", u"(-a) * b"}}) {
        TExpr* plain = Parser::parseExpr(rt::String::fromUnits(c.text), scope);
        TExpr* grouped = Parser::parseExpr(rt::String::fromUnits(c.grouped), scope);
        // Strip the explicit parentheses of the grouped form and compare the operator nesting.
        std::function<std::string(TExpr*)> shape = [&](TExpr* e) -> std::string {
            TExprDef* d = e->e;
            if (d->is(TExprDef::Kind::TParenthesis)) return shape(d->e1);
            if (d->is(TExprDef::Kind::TBinop)) return "(" + shape(d->e1) + str(Printer::opStr(d->op)) + shape(d->e2) + ")";
            if (d->is(TExprDef::Kind::TUnop)) return "(" + str(Printer::unopText(d->uop)) + shape(d->e1) + ")";
            return str(Printer::toString(e));
        };
        EXPECT_EQ(shape(plain), shape(grouped)) << str(rt::String::fromUnits(c.text));
    }
}

TEST(gsl_Parser, ReaderConveniences) {
    // Comments, rgba swizzles, a semicolon before else, an untyped local, "@unroll".
    ShaderData* t = parse(
        u"// a comment\n@param var c : Vec4; /* another */\n@local var o : Vec4;\n"
        u"function fragment() : Void {\n var k = c.a * 2.0;\n if (k > 1.) o = c.rgba; else o = c;\n"
        u" @unroll for (i in 0...2) o.x += 1\n}\n");
    EXPECT_EQ(str(Printer::shaderToString(t)),
              "@param var c : Vec4;\n@local var o : Vec4;\n\nfunction fragment() : Void {\n"
              "\tvar k : Float = c.w * 2;\n\tif( k > 1 ) o = c.xyzw else o = c;\n"
              "\tunroll for( i in 0 ... 2 ) o.x += 1;\n}\n\n");
}

TEST(gsl_Parser, RefusesFaultyPrograms) {
    struct Case {
        const char16_t* text;
        const char* message;
    };
    for (Case c : {
             Case{u"@param var a : Float;\nfunction fragment() : Void {\n\tb = 1;\n}\n", "Unknown variable b (line 3)"},
             Case{u"@param var a : Float;\nfunction fragment() : Void {\n\ta = 1;\n}\n", "Cannot assign to param a (line 3)"},
             Case{u"@local var a : Float;\nfunction fragment() : Void {\n\ta = vec2(1, 2);\n}\n",
                  "Type mismatch: Vec2 should be Float (line 3)"},
             Case{u"@local var a : Vec2;\nfunction fragment() : Void {\n\ta = a.xyz;\n}\n", "Invalid swizzle xyz of Vec2 (line 3)"},
             Case{u"@local var a : Float;\nfunction fragment() : Void {\n\ta = 1\n\ta = 2;\n}\n", "Expected ; but found a (line 4)"},
             Case{u"@local var a : Float;\nfunction fragment() : Void {\n\ta = dot(a);\n}\n", "dot takes 2 arguments, not 1 (line 3)"},
             Case{u"@local var a : Float;\nfunction fragment() : Void {\n\ta = a && true;\n}\n",
                  "Cannot apply && to Float and Bool (line 3)"},
             Case{u"@param var a : Vec5x;\n", "Unknown type Vec5x (line 1)"},
             Case{u"@local var a : Int;\nfunction fragment() : Void {\n\ta = 3000000000;\n}\n",
                  "3000000000 is too large for an Int (line 3)"},
             Case{u"@param var a : Float;\n@param var a : Int;\n", "Duplicate variable a (line 2)"},
             Case{u"@param var n : Int;\n@param var a : Float[n];\n", "Array size n is not a constant integer (line 2)"},
             Case{u"@local var a : Float;\nfunction f( var x : Float ) : Float {\n\treturn x;\n}\nfunction fragment() : Void {\n\ta = f(1, 2);\n}\n",
                  "f takes 1 arguments, not 2 (line 6)"},
         }) {
        EXPECT_EQ(errorOf(c.text), c.message) << str(rt::String::fromUnits(c.text));
    }
}

TEST(gsl_Parser, ErrorsCarryThePositionOfTheFault) {
    const char16_t* text = u"@local var a : Float;\nfunction fragment() : Void {\n\ta = zz;\n}\n";
    try {
        parse(text);
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        Error* g = Error::of(e);
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->pos, nullptr);
        rt::String src = rt::String::fromUnits(text);
        EXPECT_EQ(str(src.substring(g->pos->min, g->pos->max)), "zz");
        EXPECT_EQ(str(g->pos->file), "test.Prog");
    }
}

TEST(gsl_Parser, NamesPreferTheirUse) {
    // A parameter called like a built-in: called it is the built-in, read it is the parameter.
    ShaderData* t = parse(
        u"@param var texture : Sampler2D;\n@local var o : Vec4;\n"
        u"function fragment() : Void {\n\to = texture(texture, vec2(0, 0));\n}\n");
    TExprDef* call = (*(*t->funs)[0]->expr->e->list)[0]->e->e2->e;
    EXPECT_TRUE(call->e1->e->is(TExprDef::Kind::TGlobal));
    EXPECT_TRUE((*call->list)[0]->e->is(TExprDef::Kind::TVar));
}

TEST(gsl_Parser, BytesReadAsFloatComponents) {
    // Bytes reach the program as a float vector: a component read gives a float, several a
    // float vector, and only the components the bytes have can be read.
    struct Case {
        const char16_t* type;
        const char16_t* read;
        const char16_t* declared;   // the type of the local the read initialises
        const char* result;         // the read's type, or the error
    };
    for (Case c : {
             Case{u"Bytes4", u"x", u"Float", "Float"},
             Case{u"Bytes4", u"w", u"Float", "Float"},
             Case{u"Bytes4", u"zyx", u"Vec3", "Vec3"},
             Case{u"Bytes4", u"xyzw", u"Vec4", "Vec4"},
             Case{u"Bytes2", u"yx", u"Vec2", "Vec2"},
             Case{u"Bytes4", u"x", u"Int", "Type mismatch: Float should be Int (line 3)"},
             Case{u"Bytes2", u"z", u"Float", "Invalid swizzle z of Bytes2 (line 3)"},
             Case{u"Bytes4", u"xyzwx", u"Float", "Invalid swizzle xyzwx of Bytes4 (line 3)"},
         }) {
        rt::String text = rt::String(u"@input var input : {var input.indexes : ") + rt::String::fromUnits(c.type) +
                          u"};\nfunction vertex() : Void {\n\tvar r : " + rt::String::fromUnits(c.declared) + u" = input.indexes." +
                          rt::String::fromUnits(c.read) + u";\n}\n";
        std::string got;
        try {
            ShaderData* t = Parser::parse(text, u"test.Prog");
            TExpr* read = firstSwizzle((*t->funs)[0]->expr);
            ASSERT_NE(read, nullptr);
            got = str(Tools::toString(read->t));
            EXPECT_EQ(str(Printer::shaderToString(Parser::parse(Printer::shaderToString(t), u"test.Prog"))),
                      str(Printer::shaderToString(t)));
        } catch (const rt::Error& e) {
            Error* g = Error::of(e);
            got = g ? str(g->msg) : str(e.message());
        }
        EXPECT_EQ(got, c.result) << str(text);
    }
}

TEST(gsl_Parser, AMemberOfAnotherKindThanItsStructureKeepsItThroughPrinting) {
    // A varying among the camera's globals: the printer writes the member's own kind, which
    // the reader gives back; members of the structure's own kind stay unmarked.
    const char16_t* text =
        u"@global var camera : {var camera.position : Vec3, @var var camera.dir : Vec3};\n"
        u"@input var input : {var input.position : Vec3};\n"
        u"\n"
        u"function __init__() : Void {\n"
        u"\tcamera.dir = normalize(camera.position - input.position);\n"
        u"}\n"
        u"\n";
    ShaderData* t = parse(text);
    TVar* camera = (*t->vars)[0];
    EXPECT_EQ((*camera->type->fields)[0]->kind, VarKind::Global);
    EXPECT_EQ((*camera->type->fields)[1]->kind, VarKind::Var);
    EXPECT_EQ((*camera->type->fields)[1]->parent, camera);
    rt::String printed = Printer::shaderToString(t);
    EXPECT_EQ(str(printed), str(rt::String::fromUnits(text)));
    ShaderData* again = Parser::parse(printed, u"test.Prog");
    EXPECT_EQ(str(gsltest::TreeSame::diff(t, again)), "");
    EXPECT_EQ((*(*again->vars)[0]->type->fields)[1]->kind, VarKind::Var);
}
