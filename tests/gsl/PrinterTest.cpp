#include "gsl/Printer.h"

#include <gtest/gtest.h>

#include "gsl/Tools.h"

using namespace gsl;

namespace {

TVar* var(const rt::String& name, Type* t, VarKind k = VarKind::Local, rt::Int id = 0) {
    return new TVar(id ? id : Tools::allocVarId(), name, t, k);
}
TExpr* ex(TExprDef* d, Type* t = Type::TFloat()) { return new TExpr(d, t, nullptr); }
TExpr* ref(TVar* v) { return ex(TExprDef::TVar(v), v->type); }
TExpr* f(double v) { return ex(TExprDef::TConst(Const::CFloat(v))); }
TExpr* i(rt::Int v) { return ex(TExprDef::TConst(Const::CInt(v)), Type::TInt()); }
std::string str(const rt::String& s) { return s.toStdString(); }

}  // namespace

TEST(gsl_Printer, ProgramsAndFunctions) {
    auto* s = new ShaderData();
    s->vars->push(var(u"color", Type::TVec(4, VecType::VFloat), VarKind::Param));
    EXPECT_EQ(str(Printer::shaderToString(s)), "@param var color : Vec4;\n\n");

    auto* fr = new TFunction();
    fr->kind = FunctionKind::Fragment;
    fr->ref = var(u"fragment", Type::TFun(new rt::Array<FunType*>()), VarKind::Function);
    fr->args = new rt::Array<TVar*>();
    fr->ret = Type::TVoid();
    fr->expr = ex(TExprDef::TBlock(new rt::Array<TExpr*>()), Type::TVoid());
    auto* s2 = new ShaderData();
    s2->funs->push(fr);
    EXPECT_EQ(str(Printer::shaderToString(s2)), "function fragment() : Void {}\n\n");

    fr->args->push(var(u"a", Type::TFloat()));
    fr->args->push(var(u"b", Type::TVec(2, VecType::VInt), VarKind::Param));
    EXPECT_EQ(str(Printer::shaderToString(s2)), "function fragment( var a : Float, @param var b : IVec2 ) : Void {}\n\n");
}

TEST(gsl_Printer, Numbers) {
    struct Case {
        double v;
        const char* text;
    };
    for (Case c : {Case{2.0, "2"}, Case{0.1, "0.1"}, Case{1e20, "1e+20"}, Case{0.5, "0.5"}, Case{1e-5, "1e-05"},
                   Case{-3.25, "-3.25"}, Case{0.0 / 0.0, "NaN"}})
        EXPECT_EQ(str(Printer::toString(f(c.v))), c.text);
    EXPECT_EQ(str(Printer::toString(i(-7))), "-7");
    EXPECT_EQ(str(Printer::toString(ex(TExprDef::TConst(Const::CBool(true)), Type::TBool()))), "true");
    EXPECT_EQ(str(Printer::toString(ex(TExprDef::TConst(Const::CNull()), Type::TVoid()))), "null");
}

TEST(gsl_Printer, Statements) {
    TVar* iv = var(u"i", Type::TInt());
    auto* block = ex(TExprDef::TBlock(rt::Array<TExpr*>::of({ex(TExprDef::TVarDecl(iv, i(3)), Type::TVoid())})),
                     Type::TVoid());
    EXPECT_EQ(str(Printer::toString(block)), "{\n\tvar i : Int = 3;\n}");

    TVar* x = var(u"x", Type::TFloat());
    TVar* a = var(u"a", Type::TFloat());
    EXPECT_EQ(str(Printer::toString(ex(TExprDef::TAssignOp(Binop::OpAdd, ref(x), i(1))))), "x += 1");
    EXPECT_EQ(str(Printer::toString(ex(TExprDef::TUnop(Unop::OpNeg, ref(a))))), "-a");
    EXPECT_EQ(str(Printer::toString(ex(TExprDef::TUnop(Unop::OpIncrement, ref(a))))), "++a");
    EXPECT_EQ(str(Printer::toString(ex(TExprDef::TBinop(Binop::OpIn, ref(a), ref(x))))), "a  in  x");

    TVar* v = var(u"v", Type::TVec(4, VecType::VFloat));
    auto* comps = rt::Array<Component>::of({Component::X, Component::X, Component::W});
    EXPECT_EQ(str(Printer::toString(ex(TExprDef::TSwiz(ref(v), comps)))), "v.xxw");

    // Nested blocks, an if with else, and a switch at one tab of indentation.
    auto* iff = ex(TExprDef::TIf(ref(a), ex(TExprDef::TDiscard(), Type::TVoid()), ref(x)));
    auto* sw = ex(TExprDef::TSwitch(ref(iv), rt::Array<SwitchCase*>::of({new SwitchCase(rt::Array<TExpr*>::of({i(1), i(2)}), ref(x))}),
                                    ex(TExprDef::TBlock(new rt::Array<TExpr*>()), Type::TVoid())),
                  Type::TVoid());
    auto* wh = ex(TExprDef::TWhile(ref(a), ref(x), false), Type::TVoid());
    auto* outer = ex(TExprDef::TBlock(rt::Array<TExpr*>::of({iff, sw, wh})), Type::TVoid());
    EXPECT_EQ(str(Printer::toString(outer)),
              "{\n\tif( a ) discard else x;\n\tswitch( i) {\n\tcase 1, 2:\n\t\tx\n\tdefault:\n\t\t{}\n\t};"
              "\n\tdo {\n\t\tx\n\t} while( a );\n}");
}

TEST(gsl_Printer, VariablesAndStructures) {
    TVar* s = var(u"s", nullptr, VarKind::Input, 3);
    TVar* m = var(u"m", Type::TVec(2, VecType::VFloat), VarKind::Input, 7);
    m->parent = s;
    TVar* uv = var(u"uv", Type::TVec(2, VecType::VFloat), VarKind::Input);
    uv->parent = s;
    s->type = Type::TStruct(rt::Array<TVar*>::of({m, uv}));
    EXPECT_EQ(str(Printer::toString(ref(m), true)), "s@3.m@7");
    EXPECT_EQ(str(Printer::toString(ref(m))), "s.m");

    auto* p = new ShaderData();
    s->qualifiers = rt::Array<VarQualifier*>::of({VarQualifier::Precision(Prec::Medium)});
    p->vars->push(s);
    TVar* q = var(u"q", Type::TArray(Type::TFloat(), SizeDecl::SConst(3)), VarKind::Param);
    q->qualifiers = rt::Array<VarQualifier*>::of({VarQualifier::Const(7), VarQualifier::Const(std::nullopt),
                                                  VarQualifier::Name(u"a.b"), VarQualifier::Range(-1, 0.5),
                                                  VarQualifier::PerInstance(2), VarQualifier::Private()});
    p->vars->push(q);
    EXPECT_EQ(str(Printer::shaderToString(p)),
              "@mediump @input var s : {var s.m : Vec2, var s.uv : Vec2};\n"
              "@const(7) @const @name('a.b') @range(-1,0.5) @perInstance(2) @private @param var q : Float[3];\n\n");
}

TEST(gsl_Printer, OperatorSpellings) {
    EXPECT_EQ(str(Printer::opStr(Binop::OpUShr)), ">>>");
    EXPECT_EQ(str(Printer::opStr(Binop::OpAssignOp, Binop::OpShl)), "<<=");
    EXPECT_EQ(str(Printer::opStr(Binop::OpInterval)), "...");
    EXPECT_EQ(str(Printer::opStr(Binop::OpBoolOr)), "||");
}
