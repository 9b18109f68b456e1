#include "gsl/Tools.h"

#include <gtest/gtest.h>

#include "gsl/Clone.h"
#include "gsl/Error.h"
#include "gsl/Parser.h"
#include "gsl/Printer.h"
#include "gsl/Tools2.h"
#include "gsl/TreeSame.h"

using namespace gsl;

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

TVar* withQuals(Type* t, std::initializer_list<VarQualifier*> q) {
    auto* v = new TVar(Tools::allocVarId(), u"v", t, VarKind::Param);
    v->qualifiers = new rt::Array<VarQualifier*>(q);
    return v;
}

TVar* member(const char16_t* name, Type* t) { return new TVar(Tools::allocVarId(), rt::String::fromUnits(name), t, VarKind::Param); }

}  // namespace

TEST(gsl_Tools, ConstantBits) {
    struct Case {
        TVar* v;
        rt::Int bits;
    };
    for (Case c : {Case{withQuals(Type::TInt(), {VarQualifier::Const(std::nullopt)}), 8},
                   Case{withQuals(Type::TInt(), {VarQualifier::Const(0)}), 0},
                   Case{withQuals(Type::TInt(), {VarQualifier::Const(1)}), 1},
                   Case{withQuals(Type::TInt(), {VarQualifier::Const(3)}), 2},
                   Case{withQuals(Type::TInt(), {VarQualifier::Const(7)}), 3},
                   Case{withQuals(Type::TInt(), {VarQualifier::Const(8)}), 4},
                   Case{withQuals(Type::TInt(), {VarQualifier::Const(255)}), 8},
                   Case{withQuals(Type::TInt(), {VarQualifier::Const(256)}), 9},
                   Case{withQuals(Type::TInt(), {VarQualifier::Private()}), 0},
                   Case{withQuals(Type::TBool(), {}), 1}, Case{withQuals(Type::TChannel(3), {}), 6},
                   Case{withQuals(Type::TFloat(), {VarQualifier::Const(std::nullopt)}), 0}})
        EXPECT_EQ(Tools::getConstBits(c.v), c.bits) << str(Printer::qualifierText((*c.v->qualifiers).get(0) ? (*c.v->qualifiers)[0] : VarQualifier::Private()));
    EXPECT_TRUE(Tools::isConst(withQuals(Type::TChannel(1), {})));
    EXPECT_FALSE(Tools::isConst(withQuals(Type::TBool(), {})));
    EXPECT_TRUE(Tools::isConst(withQuals(Type::TBool(), {VarQualifier::Const(std::nullopt)})));
}

TEST(gsl_Tools, QualifiersByIdentity) {
    TVar* v = withQuals(Type::TFloat(), {VarQualifier::Private(), VarQualifier::Name(u"link"), VarQualifier::Const(3)});
    EXPECT_TRUE(Tools::hasQualifier(v, VarQualifier::Private()));
    EXPECT_FALSE(Tools::hasQualifier(v, VarQualifier::Shared()));
    // A qualifier with arguments is a value of its own: one built elsewhere never matches.
    EXPECT_FALSE(Tools::hasQualifier(v, VarQualifier::Const(3)));
    EXPECT_TRUE(Tools::hasQualifier(v, (*v->qualifiers)[2]));
    EXPECT_EQ(str(Tools::getName(v)), "link");
    v->qualifiers = nullptr;
    EXPECT_FALSE(Tools::hasQualifier(v, VarQualifier::Private()));
    EXPECT_EQ(str(Tools::getName(v)), "v");
}

TEST(gsl_Tools, TypeTextAndSize) {
    TVar* n = member(u"n", Type::TInt());
    Type* st = Type::TStruct(rt::Array<TVar*>::of({member(u"a", Type::TFloat()), member(u"b", Type::TVec(2, VecType::VFloat))}));
    Type* st2 = Type::TStruct(rt::Array<TVar*>::of({member(u"p", Type::TVec(3, VecType::VFloat)), member(u"q", Type::TFloat())}));
    struct Case {
        Type* t;
        const char* text;
        rt::Int size;
        bool sampler;
    };
    for (Case c : {Case{Type::TVec(3, VecType::VInt), "IVec3", 3, false}, Case{Type::TVec(2, VecType::VBool), "BVec2", 2, false},
                   Case{Type::TChannel(4), "Channel", 4, true}, Case{Type::TBuffer(Type::TVec(4, VecType::VFloat), SizeDecl::SConst(16)), "buffer Vec4[16]", 64, false},
                   Case{st, "{a : Float,b : Vec2}", 3, false}, Case{st2, "{p : Vec3,q : Float}", 4, false},
                   Case{Type::TArray(Type::TFloat(), SizeDecl::SVar(n)), "Float[n]", 0, false},
                   Case{Type::TArray(Type::TVec(4, VecType::VFloat), SizeDecl::SConst(3)), "Vec4[3]", 12, false},
                   Case{Type::TBool(), "Bool", 0, false}, Case{Type::TMat3x4(), "Mat3x4", 12, false},
                   Case{Type::TBytes(4), "Bytes4", 4, false}, Case{Type::TSamplerCube(), "SamplerCube", 0, true},
                   Case{Type::TFun(new rt::Array<FunType*>()), "Fun", 0, false}}) {
        EXPECT_EQ(str(Tools::toString(c.t)), c.text);
        EXPECT_EQ(Tools::size(c.t), c.size) << c.text;
        EXPECT_EQ(Tools::isSampler(c.t), c.sampler) << c.text;
    }
}

TEST(gsl_Tools, BuiltinNamesAndIndexes) {
    EXPECT_EQ(str(Tools2::toString(TGlobal::Mat3x4)), "mat3x4");
    EXPECT_EQ(str(Tools2::toString(TGlobal::IVec2)), "iVec2");
    EXPECT_EQ(str(Tools2::toString(TGlobal::LReflect)), "lReflect");
    EXPECT_EQ(str(Tools2::toString(TGlobal::DFdx)), "dFdx");
    // Stored programs hold these indexes.
    EXPECT_EQ(static_cast<int>(TGlobal::Texture), 33);
    EXPECT_EQ(static_cast<int>(TGlobal::Mat2), 47);
    EXPECT_EQ(static_cast<int>(TGlobal::InstanceID), 65);
    EXPECT_EQ(static_cast<int>(TExprDef::Kind::TMeta), 20);
    EXPECT_EQ(static_cast<int>(Type::Kind::TChannel), 17);
    EXPECT_EQ(static_cast<int>(Binop::OpIn), 23);
    EXPECT_EQ(static_cast<int>(VarQualifier::Kind::PerInstance), 9);
}

TEST(gsl_Tools, SideEffectsAndChildren) {
    ShaderData* scope = Parser::parse(u"@param var a : Float;\n@param var b : Float;\n@local var c : Float;\n", u"s");
    struct Case {
        const char16_t* text;
        bool effect;
    };
    for (Case c : {Case{u"a + b", false}, Case{u"sin(a)", true}, Case{u"c = a", true}, Case{u"(a * b).x", false},
                   Case{u"if( a > b ) c = 1", true}, Case{u"if( a > b ) a else b", false}, Case{u"[a, b]", false},
                   Case{u"{ var t : Float = a; }", true}})
        EXPECT_EQ(Tools::hasSideEffect(Parser::parseExpr(rt::String::fromUnits(c.text), scope)), c.effect)
            << str(rt::String::fromUnits(c.text));

    // Children in their fixed order, and map rebuilding the same kind.
    TExpr* call = Parser::parseExpr(u"clamp(a, b, 1)", scope);
    auto* seen = new rt::Array<rt::String>();
    Tools::iter(call, [seen](TExpr* x) { seen->push(Printer::toString(x)); });
    EXPECT_EQ(str(rt::join(seen, u"|")), "clamp|a|b|1");
    TExpr* swapped = Tools::map(call, [](TExpr* x) {
        return x->e->is(TExprDef::Kind::TVar) ? new TExpr(TExprDef::TConst(Const::CFloat(0.5)), x->t, x->p) : x;
    });
    EXPECT_EQ(str(Printer::toString(swapped)), "clamp(0.5, 0.5, 1)");
    EXPECT_EQ(swapped->t, call->t);
    EXPECT_EQ(str(Printer::toString(call)), "clamp(a, b, 1)");
}

TEST(gsl_Clone, CopiesAProgramWithOneCopyPerVariable) {
    ShaderData* s = Parser::parse(
        u"@input var input : {var input.uv : Vec2};\n@param var n : Int;\n@local var o : Vec2;\n"
        u"function __init__() : Void {\n\to = input.uv;\n}\n"
        u"function fragment() : Void {\n\to = o * 2 + input.uv;\n}\n",
        u"c");
    ShaderData* c = Clone::shaderData(s);
    EXPECT_EQ(str(gsltest::TreeSame::diff(s, c)), "");
    TVar* in = (*c->vars)[0];
    TVar* uv = (*in->type->fields)[0];
    EXPECT_NE(in, (*s->vars)[0]);
    EXPECT_NE(in->id, (*s->vars)[0]->id);
    EXPECT_EQ(uv->parent, in);
    // Both functions read the same copy of the member.
    TVar* read1 = (*c->funs)[0]->expr->e->list->get(0)->e->e2->e->v;
    TVar* read2 = (*c->funs)[1]->expr->e->list->get(0)->e->e2->e->e2->e->v;
    EXPECT_EQ(read1, uv);
    EXPECT_EQ(read2, uv);
}

TEST(gsl_Error, CarriesMessageAndPosition) {
    try {
        Error::t(u"bad", new Position(u"f.gsl", 3, 9));
        FAIL();
    } catch (const rt::Error& e) {
        Error* g = Error::of(e);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(str(e.message()), "bad");
        EXPECT_EQ(str(g->toString()), "Error(bad)@f.gsl:3-9");
    }
    EXPECT_EQ(Error::of(rt::Error(u"assert")), nullptr);
}
