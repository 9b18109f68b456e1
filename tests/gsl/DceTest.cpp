#include "gsl/Dce.h"

#include <gtest/gtest.h>

#include "gsl/Parser.h"
#include "gsl/Printer.h"

using namespace gsl;

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

// The two stage programs of a text holding a vertex and a fragment function, each listing
// every variable of the text, as the splitter hands them over.
struct Stages {
    ShaderData* all = nullptr;
    ShaderData* vertex = nullptr;
    ShaderData* fragment = nullptr;
    Dce* dce = new Dce();

    explicit Stages(const char16_t* text) : Stages(rt::String::fromUnits(text)) {}
    explicit Stages(const rt::String& text) {
        all = Parser::parse(text, u"p");
        vertex = stage(u"vertex", FunctionKind::Vertex);
        fragment = stage(u"fragment", FunctionKind::Fragment);
    }
    ShaderData* stage(const char16_t* name, FunctionKind kind) {
        auto* s = new ShaderData();
        s->name = rt::String::fromUnits(name);
        s->vars = all->vars->copy();
        for (TFunction* f : *all->funs)
            if (f->kind == kind) s->funs->push(f);
        return s;
    }
    TVar* var(const char* name) const {
        for (TVar* v : *all->vars)
            if (str(v->name) == name) return v;
        return nullptr;
    }
    // Runs the pass; gives the printed fragment program, or the vertex one.
    std::string run(bool fragmentStage = true) {
        dce->dce(vertex, fragment);
        return printed(fragmentStage);
    }
    std::string printed(bool fragmentStage = true) const {
        return str(Printer::shaderToString(fragmentStage ? fragment : vertex));
    }
    bool used(const char* name) const { return dce->used->get(var(name)->id)->used; }
};

}  // namespace

TEST(gsl_Dce, DeadAssignmentsAndTheirVariablesGo) {
    Stages s(u"@output var color : Vec4;\n@param var a : Vec4;\n@param var b : Vec4;\n@local var dead : Vec4;\n"
             u"@param var never : Vec4;\n"
             u"function vertex() : Void {\n}\n"
             u"function fragment() : Void {\n\tvar t : Vec4 = b * 2;\n\tdead = t;\n\t{\n\t\tdead = a;\n\t\tdead *= b;\n\t}\n\tcolor = a;\n}\n");
    s.vertex->vars->remove(s.var("never"));   // listed by the fragment stage only, and never read
    EXPECT_EQ(s.run(), "@output var color : Vec4;\n"
              "@param var a : Vec4;\n"
              "\n"
              "function fragment() : Void {\n"
              "\tcolor = a;\n"
              "}\n"
              "\n");
}

TEST(gsl_Dce, BranchConditionsBecomeRoots) {
    // The discard survives the first round, which drops the temporary it tests; the second
    // round computes it again.
    Stages kill(u"@output var color : Vec4;\n@param var a : Vec4;\n@local var tmp : Float;\n"
                u"function vertex() : Void {\n}\n"
                u"function fragment() : Void {\n\ttmp = a.x * 2;\n\tif( tmp > 0.5 ) discard;\n\tcolor = a;\n}\n");
    EXPECT_EQ(kill.run(), "@output var color : Vec4;\n"
              "@param var a : Vec4;\n"
              "@local var tmp : Float;\n"
              "\n"
              "function fragment() : Void {\n"
              "\ttmp = a.x * 2;\n"
              "\tif( tmp > 0.5 ) discard;\n"
              "\tcolor = a;\n"
              "}\n"
              "\n");
    EXPECT_TRUE(kill.dce->used->get(kill.var("tmp")->id)->keep);

    // An if assigning a live output makes its condition live through the output itself.
    Stages pick(u"@output var color : Vec4;\n@param var a : Vec4;\n@param var flag : Float;\n"
                u"function vertex() : Void {\n}\n"
                u"function fragment() : Void {\n\tif( flag > 0 ) color = a else color = vec4(1);\n}\n");
    EXPECT_EQ(pick.run(), "@output var color : Vec4;\n"
              "@param var a : Vec4;\n"
              "@param var flag : Float;\n"
              "\n"
              "function fragment() : Void {\n"
              "\tif( flag > 0 ) color = a else color = vec4(1);\n"
              "}\n"
              "\n");
    EXPECT_TRUE(pick.used("flag"));

    // An if that only feeds dead variables goes, and its condition is not made live.
    Stages dead(u"@output var color : Vec4;\n@param var a : Vec4;\n@param var flag : Float;\n@local var waste : Vec4;\n"
                u"function vertex() : Void {\n}\n"
                u"function fragment() : Void {\n\tif( flag > 0 ) waste = a;\n\tcolor = a;\n}\n");
    EXPECT_EQ(dead.run(), "@output var color : Vec4;\n"
              "@param var a : Vec4;\n"
              "\n"
              "function fragment() : Void {\n"
              "\tcolor = a;\n"
              "}\n"
              "\n");
    EXPECT_FALSE(dead.used("flag"));
}

TEST(gsl_Dce, InputsUpToTheLastOneReadStay) {
    // The vertex layout keeps every input before the last one read; the first always stays.
    struct Case {
        const char16_t* read;
        bool position, uv, color;
    };
    for (const Case& c : {Case{u"position", true, false, false}, Case{u"color.xy", true, true, true},
                          Case{u"vec2(0)", true, false, false}}) {
        Stages s(rt::String(u"@input var position : Vec2;\n@input var uv : Vec2;\n@input var color : Vec4;\n"
                            u"@output var pos : Vec4;\n@output var out : Vec4;\n"
                            u"function vertex() : Void {\n\tpos = vec4(") +
                 rt::String::fromUnits(c.read) + u", 0, 1);\n}\nfunction fragment() : Void {\n\tout = vec4(1);\n}\n");
        s.run();
        EXPECT_EQ(s.used("position"), c.position) << str(rt::String::fromUnits(c.read));
        EXPECT_EQ(s.used("uv"), c.uv) << str(rt::String::fromUnits(c.read));
        EXPECT_EQ(s.used("color"), c.color) << str(rt::String::fromUnits(c.read));
        EXPECT_EQ(s.vertex->vars->length(), 5);   // inputs are never dropped from the lists
    }
}

TEST(gsl_Dce, ChannelReadsOfOneIndexShareOneTexture) {
    Stages s(u"@output var color : Vec4;\n@param var c1 : Channel4;\n@param var c2 : Channel4;\n@param var uv : Vec2;\n"
             u"function vertex() : Void {\n}\n"
             u"function fragment() : Void {\n\tcolor = vec4(0);\n}\n");
    // color = channelRead(c1, uv, 0) + channelRead(c2, uv * 2., 0), as the evaluator leaves them.
    auto ref = [](TVar* v) { return new TExpr(TExprDef::TVar(v), v->type, nullptr); };
    auto read = [&](TVar* c, TExpr* uv) {
        auto* args = rt::Array<TExpr*>::of({ref(c), uv, new TExpr(TExprDef::TConst(Const::CInt(0)), Type::TInt(), nullptr)});
        return new TExpr(TExprDef::TCall(new TExpr(TExprDef::TGlobal(TGlobal::ChannelRead), Type::TVoid(), nullptr), args),
                         Type::TVoid(), nullptr);
    };
    Type* v4 = Type::TVec(4, VecType::VFloat);
    TExpr* twice = new TExpr(TExprDef::TBinop(Binop::OpMult, ref(s.var("uv")), new TExpr(TExprDef::TConst(Const::CFloat(2)), Type::TFloat(), nullptr)),
                             s.var("uv")->type, nullptr);
    TExpr* sum = new TExpr(TExprDef::TBinop(Binop::OpAdd, read(s.var("c1"), ref(s.var("uv"))), read(s.var("c2"), twice)), v4, nullptr);
    TExpr* body = (*s.fragment->funs)[0]->expr;
    (*body->e->list)[0] = new TExpr(TExprDef::TBinop(Binop::OpAssign, ref(s.var("color")), sum), v4, nullptr);
    EXPECT_EQ(s.run(), "@output var color : Vec4;\n"
              "@param var c1 : Channel;\n"
              "@param var uv : Vec2;\n"
              "\n"
              "function fragment() : Void {\n"
              "\tcolor = texture(c1, uv) + texture(c1, uv * 2);\n"
              "}\n"
              "\n");
}

TEST(gsl_Dce, SideEffectsStay) {
    Stages s(u"@output var color : Vec4;\n@param var a : Vec4;\n"
             u"function vertex() : Void {\n}\n"
             u"function fragment() : Void {\n\tsin(a.x);\n\ta.x + 1;\n\tdiscard;\n\tcolor = a;\n}\n");
    EXPECT_EQ(s.run(), "@output var color : Vec4;\n"
              "@param var a : Vec4;\n"
              "\n"
              "function fragment() : Void {\n"
              "\tsin(a.x);\n"
              "\tdiscard;\n"
              "\tcolor = a;\n"
              "}\n"
              "\n");
}
