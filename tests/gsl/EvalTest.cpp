#include "gsl/Eval.h"

#include <gtest/gtest.h>

#include "gsl/Error.h"
#include "gsl/Parser.h"
#include "gsl/Printer.h"
#include "gsl/Tools.h"
#include "support/Errors.h"

using namespace gsl;
using K = TExprDef::Kind;

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

TVar* findVar(ShaderData* s, const char16_t* name) {
    for (TVar* v : *s->vars)
        if (v->name == rt::String::fromUnits(name)) return v;
    return nullptr;
}

TFunction* findFun(ShaderData* s, const char16_t* name) {
    for (TFunction* f : *s->funs)
        if (f->ref->name == rt::String::fromUnits(name)) return f;
    return nullptr;
}

// The printed body of one function of a program after specialisation.
struct Specialised {
    ShaderData* source = nullptr;
    ShaderData* out = nullptr;
    Eval* eval = nullptr;
    std::string body(const char16_t* fun = u"fragment") const {
        TFunction* f = findFun(out, fun);
        return f ? str(Printer::toString(f->expr)) : "<no function>";
    }
};

Specialised specialise(const char16_t* text, std::initializer_list<std::pair<const char16_t*, Const>> constants = {},
                       bool inlineCalls = true) {
    Specialised s;
    s.source = Parser::parse(rt::String::fromUnits(text), u"t");
    s.eval = new Eval();
    s.eval->inlineCalls = inlineCalls;
    for (auto& c : constants) s.eval->setConstant(findVar(s.source, c.first), c.second);
    s.out = s.eval->eval(s.source);
    return s;
}

// One expression over a few variables, evaluated.
TExpr* fold(const char16_t* text) {
    static ShaderData* scope = nullptr;
    if (!scope)
        scope = Parser::parse(u"@param var b : Bool;\n@param var x : Float;\n@param var n : Int;\n", u"scope");
    return (new Eval())->evalExpr(Parser::parseExpr(rt::String::fromUnits(text), scope));
}

using vvtest::errorOf;

}  // namespace

TEST(gsl_Eval, FoldsConstantOperations) {
    struct Case {
        const char16_t* text;
        const char* result;
        Const::Kind kind;
    };
    using CK = Const::Kind;
    for (Case c : {
             Case{u"5 / 2", "2", CK::CInt}, Case{u"-5 / 2", "-2", CK::CInt}, Case{u"7 % 3", "1", CK::CInt},
             Case{u"-7 % 3", "-1", CK::CInt}, Case{u"2147483647 + 1", "-2147483648", CK::CInt},
             Case{u"-2147483647 - 2", "2147483647", CK::CInt}, Case{u"1 << 33", "2", CK::CInt},
             Case{u"-8 >> 1", "-4", CK::CInt}, Case{u"-8 >>> 28", "15", CK::CInt}, Case{u"6 & 3 | 8 ^ 1", "11", CK::CInt},
             Case{u"1.5 * 2.", "3", CK::CFloat}, Case{u"7.5 % 2.", "1.5", CK::CFloat}, Case{u"1. / 4.", "0.25", CK::CFloat},
             Case{u"(2 + 3) * 4", "20", CK::CInt}, Case{u"-(2.5)", "-2.5", CK::CFloat}, Case{u"!true", "false", CK::CBool},
             Case{u"true > false", "true", CK::CBool}, Case{u"false > true", "true", CK::CBool},
             Case{u"true >= false", "true", CK::CBool}, Case{u"1 == 1.5", "false", CK::CBool},
             Case{u"3 <= 3", "true", CK::CBool}, Case{u"toFloat(3)", "3", CK::CFloat},
             Case{u"[4, 5, 6][1]", "5", CK::CInt},
         }) {
        TExpr* e = fold(c.text);
        EXPECT_EQ(str(Printer::toString(e)), c.result) << str(rt::String::fromUnits(c.text));
        EXPECT_TRUE(e->e->isConst(c.kind)) << str(rt::String::fromUnits(c.text));
    }
}

TEST(gsl_Eval, FoldsLogicWithOneKnownSide) {
    struct Case {
        const char16_t* text;
        const char* result;
    };
    for (Case c : {Case{u"true && b", "b"}, Case{u"false && b", "false"}, Case{u"b && true", "b"},
                   Case{u"b && false", "false"}, Case{u"true || b", "true"}, Case{u"b || true", "true"},
                   Case{u"false || b", "b"}, Case{u"b || false", "b"}, Case{u"x * 2 + 1", "x * 2 + 1"},
                   Case{u"toFloat(n)", "toFloat(n)"}, Case{u"sin(0.)", "sin(0)"}, Case{u"[4, 5, 6][3]", "[4, 5, 6][3]"}})
        EXPECT_EQ(str(Printer::toString(fold(c.text))), c.result) << str(rt::String::fromUnits(c.text));
}

TEST(gsl_Eval, ComparesOnlyConstantsOfOneKind) {
    auto* ev = new Eval();
    auto mk = [](const Const& c) { return new TExpr(TExprDef::TConst(c), Type::TVoid(), nullptr); };
    auto cmp = [&](const Const& a, Binop op, const Const& b) {
        return ev->evalExpr(new TExpr(TExprDef::TBinop(op, mk(a), mk(b)), Type::TBool(), nullptr));
    };
    EXPECT_EQ(str(Printer::toString(cmp(Const::CNull(), Binop::OpEq, Const::CNull()))), "true");
    EXPECT_EQ(str(Printer::toString(cmp(Const::CNull(), Binop::OpLt, Const::CInt(1)))), "true");
    EXPECT_EQ(str(Printer::toString(cmp(Const::CString(u"a"), Binop::OpLt, Const::CString(u"b")))), "true");
    // An int against a float is left as it is.
    TExpr* mixed = cmp(Const::CInt(1), Binop::OpEq, Const::CFloat(1));
    EXPECT_TRUE(mixed->e->is(K::TBinop));
    EXPECT_EQ(errorOf([&] { cmp(Const::CInt(1), Binop::OpArrow, Const::CInt(2)); }), "assert");
}

TEST(gsl_Eval, CutsConstantBranchesAndCollapsesBlocks) {
    const char16_t* text =
        u"@const @param var on : Bool;\n@local var o : Float;\n"
        u"function __init__() : Void {\n\to = 1;\n}\n"
        u"function fragment() : Void {\n\tif( on ) o = 1;\n\tif( !on ) o = 2 else o = 3;\n}\n";
    Specialised off = specialise(text, {{u"on", Const::CBool(false)}});
    EXPECT_EQ(off.body(), "o = 2");
    Specialised onS = specialise(text, {{u"on", Const::CBool(true)}});
    EXPECT_EQ(onS.body(), "{\n\to = 1;\n\to = 3;\n}");
    // The init function keeps its single statement in a block: the linker takes it apart.
    EXPECT_EQ(off.body(u"__init__"), "{\n\to = 1;\n}");

    // Not constant: the if stays, and an else that folds away is dropped.
    Specialised live = specialise(
        u"@param var x : Float;\n@const @param var on : Bool;\n@local var o : Float;\n"
        u"function fragment() : Void {\n\tif( x > 0 ) o = 1 else if( on ) o = 2;\n}\n",
        {{u"on", Const::CBool(false)}});
    EXPECT_EQ(live.body(), "if( x > 0 ) o = 1");
}

TEST(gsl_Eval, ValueConditionalsBecomeMixWhenAsked) {
    ShaderData* s = Parser::parse(
        u"@param var x : Float;\n@local var o : Float;\nfunction fragment() : Void {\n\to = if( x > 0 ) 1 else 2;\n}\n", u"t");
    auto* ev = new Eval();
    ev->eliminateConditionals = true;
    EXPECT_EQ(str(Printer::toString(findFun(ev->eval(s), u"fragment")->expr)), "o = mix(2, 1, toFloat(x > 0))");
}

TEST(gsl_Eval, GivesEveryVariableAFreshCopy) {
    Specialised s = specialise(
        u"@input var input : {var input.uv : Vec2, var input.color : Vec4};\n@param var c : Channel;\n@local var o : Vec4;\n"
        u"function fragment() : Void {\n\to = input.color;\n}\n");
    TVar* input = findVar(s.source, u"input");
    TVar* copy = findVar(s.out, u"input");
    EXPECT_NE(copy, input);
    EXPECT_NE(copy->id, input->id);
    // Each member's copy is made with the structure's copy and points back to it.
    TVar* color = (*copy->type->fields)[1];
    EXPECT_EQ(color->parent, copy);
    EXPECT_EQ(s.eval->mapVar((*input->type->fields)[1]), color);
    // The body reads the copied member.
    TExprDef* assign = findFun(s.out, u"fragment")->expr->e;
    EXPECT_EQ(assign->e2->e->v, color);
    // A channel variable keeps its id.
    EXPECT_EQ(findVar(s.out, u"c")->id, findVar(s.source, u"c")->id);
}

TEST(gsl_Eval, ResolvesArraySizesAndSwitches) {
    const char16_t* text =
        u"@const @param var n : Int;\n@param var values : Float[n];\n@local var o : Float;\n"
        u"function fragment() : Void {\n\tswitch( n) {\n\tcase 1:\n\t\to = 1\n\tcase 2.0:\n\t\to = 2\n"
        u"\tcase 2:\n\t\to = 3\n\tdefault:\n\t\to = 4\n\t};\n}\n";
    Specialised two = specialise(text, {{u"n", Const::CInt(2)}});
    EXPECT_EQ(two.body(), "o = 2");
    Type* t = findVar(two.out, u"values")->type;
    EXPECT_EQ(t->count.kind, SizeDecl::Kind::SConst);
    EXPECT_EQ(t->count.n, 2);
    EXPECT_EQ(specialise(text, {{u"n", Const::CInt(9)}}).body(), "o = 4");
    EXPECT_EQ(errorOf([&] {
                  specialise(u"@const @param var n : Int;\n@param var values : Float[n];\n", {{u"n", Const::CFloat(2.5)}});
              }),
              "Integer value expected for array size constant n");
    // Without a constant the switch stays and the size stays a variable.
    Specialised open = specialise(text);
    EXPECT_TRUE(findFun(open.out, u"fragment")->expr->e->is(K::TSwitch));
    EXPECT_EQ(findVar(open.out, u"values")->type->count.v, findVar(open.out, u"n"));
}

TEST(gsl_Eval, SwitchOnANonIntegerConstantIsRefused) {
    const char16_t* text =
        u"@const @param var n : Int;\n@param var x : Int;\n@local var o : Float;\n"
        u"function fragment() : Void {\n\tswitch( n) {\n\tcase x:\n\t\to = 1\n\tcase 3:\n\t\to = 3\n\t};\n}\n";
    // A case that is not constant does not stop a later match.
    EXPECT_EQ(specialise(text, {{u"n", Const::CInt(3)}}).body(), "o = 3");
    // With no match it stays undecided.
    EXPECT_EQ(specialise(text, {{u"n", Const::CInt(4)}}).body(), "switch( 4) {\ncase x:\n\to = 1\ncase 3:\n\to = 3\n}");
    EXPECT_EQ(errorOf([&] { specialise(text, {{u"n", Const::CFloat(2.5)}}); }),
              "Unsupported switch constant CFloat(2.5)");
}

TEST(gsl_Eval, UnrollsLoopsOnlyWhenAsked) {
    const char16_t* text =
        u"@param var values : Float[4];\n@local var o : Float;\n"
        u"function fragment() : Void {\n\tunroll for( i in 1 ... 3 ) o += values[i];\n\tfor( j in 0 ... 2 ) o += values[j];\n}\n";
    Specialised s = specialise(text);
    EXPECT_EQ(s.body(), "{\n\tunroll {\n\t\to += values[1];\n\t\to += values[2];\n\t};\n\tfor( j in 0 ... 2 ) o += values[j];\n}");
    auto* ev = new Eval();
    ev->unrollLoops = true;
    ShaderData* all = ev->eval(Parser::parse(rt::String::fromUnits(text), u"t"));
    EXPECT_EQ(str(Printer::toString(findFun(all, u"fragment")->expr)),
              "{\n\tunroll {\n\t\to += values[1];\n\t\to += values[2];\n\t};\n\t{\n\t\to += values[0];\n\t\to += values[1];\n\t};\n}");
    // An empty range gives an empty block.
    EXPECT_EQ(specialise(u"@local var o : Float;\nfunction fragment() : Void {\n\tunroll for( i in 3 ... 1 ) o += 1;\n}\n").body(),
              "unroll {}");
}

TEST(gsl_Eval, InlinesHelpers) {
    const char16_t* text =
        u"@param var p : Float;\n@local var o : Float;\n"
        u"function f( var a : Float, var b : Float ) : Float {\n\tvar t : Float = b * 2;\n\treturn a + 1 + t;\n}\n"
        u"function fragment() : Void {\n\tvar l : Float = o;\n\to = f(1, l);\n\to = f(p, l + 1);\n}\n";
    Specialised s = specialise(text);
    EXPECT_EQ(findFun(s.out, u"f"), nullptr);   // helpers are dropped once inlined
    EXPECT_EQ(s.body(),
              "{\n\tvar l : Float = o;\n"
              "\to = {\n\t\tvar b : Float = l;\n\t\tvar t : Float = b * 2;\n\t\t2 + t;\n\t};\n"
              "\to = {\n\t\tvar b : Float = l + 1;\n\t\tvar t : Float = b * 2;\n\t\tp + 1 + t;\n\t};\n}");
    // The copied parameter is fresh per call; the helper's own local keeps one copy.
    TExprDef* body = findFun(s.out, u"fragment")->expr->e;
    TExprDef* call1 = (*body->list)[1]->e->e2->e;
    TExprDef* call2 = (*body->list)[2]->e->e2->e;
    EXPECT_NE((*call1->list)[0]->e->v, (*call2->list)[0]->e->v);
    EXPECT_EQ((*call1->list)[1]->e->v, (*call2->list)[1]->e->v);
    // Without inlining the call stays and the helper is kept.
    Specialised kept = specialise(text, {}, false);
    EXPECT_NE(findFun(kept.out, u"f"), nullptr);
    EXPECT_EQ(kept.body(), "{\n\tvar l : Float = o;\n\to = f(1, l);\n\to = f(p, l + 1);\n}");
}

TEST(gsl_Eval, TurnsReturnsIntoValues) {
    Specialised s = specialise(
        u"@param var p : Float;\n@local var o : Float;\n"
        u"function f( var x : Float ) : Float {\n\tif( x > 0 ) return 1;\n\treturn 0;\n}\n"
        u"function g( var x : Float ) : Void {\n\to = x;\n\treturn;\n}\n"
        u"function fragment() : Void {\n\to = f(p);\n\tg(p);\n}\n");
    EXPECT_EQ(s.body(), "{\n\to = {\n\t\tif( p > 0 ) 1 else {\n\t\t\t0;\n\t\t};\n\t};\n\t{\n\t\to = p;\n\t\t{};\n\t};\n}");
    EXPECT_EQ(errorOf([] {
                  specialise(u"@param var p : Float;\n@local var o : Float;\n"
                             u"function f( var x : Float ) : Float {\n\tfor( i in 0 ... 2 ) if( x > 0 ) return 1;\n\treturn 0;\n}\n"
                             u"function fragment() : Void {\n\to = f(p);\n}\n");
              }),
              "Cannot inline not final return");
}

TEST(gsl_Eval, RefusesCallsItCannotResolve) {
    auto* ev = new Eval();
    ev->inlineCalls = true;
    auto* x = new TVar(Tools::allocVarId(), u"x", Type::TFloat(), VarKind::Param);
    auto* call = new TExpr(TExprDef::TCall(new TExpr(TExprDef::TVar(x), Type::TFloat(), new Position(u"f", 4, 5)),
                                           new rt::Array<TExpr*>()),
                           Type::TFloat(), nullptr);
    try {
        ev->evalExpr(call);
        FAIL();
    } catch (const rt::Error& e) {
        Error* g = Error::of(e);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(str(g->msg), "Cannot eval non-static call expresssion 'x'");
        EXPECT_EQ(g->pos->min, 4);
    }
}

TEST(gsl_Eval, TraceWritesAtSpecialisationAndVanishes) {
    auto* lines = new rt::Array<rt::String>();
    auto old = Eval::traceOutput;
    Eval::traceOutput = [lines](const rt::String& l) { lines->push(l); };
    Specialised s = specialise(
        u"@const @param var n : Int;\n@local var o : Int;\nfunction fragment() : Void {\n\ttrace(n * 2);\n\to = n;\n}\n",
        {{u"n", Const::CInt(21)}});
    Eval::traceOutput = old;
    EXPECT_EQ(s.body(), "{\n\t{};\n\to = 21;\n}");
    ASSERT_EQ(lines->length(), 1);
    EXPECT_EQ(str((*lines)[0]), "t:0: 42");
}

TEST(gsl_Eval, ResolvesChannelReads) {
    const char16_t* text =
        u"@param var c : Channel;\n@param var c3 : Channel3;\n@param var uv : Vec2;\n@local var o : Float;\n@local var o3 : Vec3;\n"
        u"function fragment() : Void {\n\to = channelRead(c, uv);\n\to3 = channelReadLod(c3, uv, 2);\n}\n";
    auto sel = [](Channel ch, rt::Int slot) { return Const::CInt(static_cast<rt::Int>(ch) | (slot << 3)); };
    struct Case {
        Channel one;
        Channel three;
        const char* body;
    };
    for (Case c : {Case{Channel::G, Channel::R, "{\n\to = channelRead(c, uv, 1).y;\n\to3 = channelReadLod(c3, uv, 2, 1).xyz;\n}"},
                   Case{Channel::Unknown, Channel::Unknown, "{\n\to = 0;\n\to3 = vec3(0);\n}"},
                   Case{Channel::PackedFloat, Channel::PackedNormal,
                        "{\n\to = unpack(channelRead(c, uv, 1));\n\to3 = unpackNormal(channelReadLod(c3, uv, 2, 1));\n}"}})
        EXPECT_EQ(specialise(text, {{u"c", sel(c.one, 1)}, {u"c3", sel(c.three, 1)}}).body(), c.body);
    EXPECT_EQ(errorOf([&] { specialise(text, {{u"c", sel(Channel::A, 0)}, {u"c3", sel(Channel::B, 0)}}); }),
              "Invalid channel value B for 3 channels");
    try {
        specialise(text, {{u"c3", sel(Channel::R, 0)}});
        FAIL();
    } catch (const rt::Error& e) {
        ASSERT_NE(Error::of(e), nullptr);
        std::string m = str(e.message());
        EXPECT_EQ(m.rfind("Cannot eval complex channel c@", 0), 0u) << m;
        EXPECT_NE(m.find(" => "), std::string::npos) << m;
    }
}

TEST(gsl_Eval, ConstantTableText) {
    auto* ev = new Eval();
    auto* a = new TVar(41, u"a", Type::TInt(), VarKind::Param);
    auto* b = new TVar(42, u"b", Type::TBool(), VarKind::Param);
    ev->setConstant(a, Const::CInt(3));
    ev->setConstant(b, Const::CBool(true));
    EXPECT_EQ(str(ev->constantsToString()), "[41 => 3,42 => true]");
}
