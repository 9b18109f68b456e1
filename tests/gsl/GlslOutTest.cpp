#include "gsl/GlslOut.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

#include "rt/Error.h"

namespace rt {
inline void PrintTo(const String& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
}  // namespace rt

namespace {

using namespace gsl;

Type* vec(rt::Int n) { return Type::TVec(n, VecType::VFloat); }

// Builds programs the way the flattener hands them over: variables, then one function.
struct Prog {
    rt::Int ids = 1;
    TVar* var(const char16_t* name, Type* t, VarKind kind) { return new TVar(ids++, rt::String::fromUnits(name), t, kind); }
    static TExpr* ex(TExprDef* d, Type* t) { return new TExpr(d, t, nullptr); }
    static TExpr* ref(TVar* v) { return ex(TExprDef::TVar(v), v->type); }
    static TExpr* num(rt::Float f) { return ex(TExprDef::TConst(Const::CFloat(f)), Type::TFloat()); }
    static TExpr* bin(Binop op, TExpr* a, TExpr* b, Type* t) { return ex(TExprDef::TBinop(op, a, b), t); }
    static TExpr* set(TExpr* a, TExpr* b) { return bin(Binop::OpAssign, a, b, a->t); }
    static TExpr* block(std::initializer_list<TExpr*> list, Type* t = Type::TVoid()) {
        return ex(TExprDef::TBlock(new rt::Array<TExpr*>(list)), t);
    }
    static TExpr* swiz(TExpr* e, std::initializer_list<Component> c) {
        return ex(TExprDef::TSwiz(e, new rt::Array<Component>(c)), c.size() == 1 ? Type::TFloat() : vec(c.size()));
    }
    static ShaderData* stage(std::initializer_list<TVar*> vars, FunctionKind kind, TExpr* body) {
        auto* s = new ShaderData();
        s->vars = new rt::Array<TVar*>(vars);
        auto* f = new TFunction();
        f->kind = kind;
        f->expr = body;
        s->funs->push(f);
        return s;
    }
};

GlslOut* es3() {
    auto* out = new GlslOut();
    out->glES = 3.0;
    out->version = 300;
    return out;
}

// The body of main, the text between "void main(void) {\n" and the closing "}".
rt::String mainBody(const rt::String& text) {
    rt::Int start = text.indexOf(u"void main(void) {\n") + 18;
    return text.substring(start, text.lastIndexOf(u"}"));
}

}  // namespace

TEST(gsl_GlslOut, WritesAWholeFragmentStage) {
    Prog p;
    TVar* params = p.var(u"fragmentParams", Type::TArray(vec(4), SizeDecl::SConst(1)), VarKind::Param);
    TVar* out = p.var(u"OUTPUT1", vec(4), VarKind::Output);
    TExpr* row = Prog::ex(TExprDef::TArray(Prog::ref(params), Prog::ex(TExprDef::TConst(Const::CInt(0)), Type::TInt())), vec(4));
    ShaderData* s = Prog::stage({params, out}, FunctionKind::Fragment, Prog::block({Prog::set(Prog::ref(out), row)}));
    // A one-row array is declared with two rows (drivers that mishandle arrays of one).
    EXPECT_EQ(es3()->run(s),
              u"#version 300 es\nprecision highp float;\nuniform vec4 fragmentParams[2];\n"
              u"layout(location=0) out vec4 OUTPUT1;\n\n\nvoid main(void) {\n\tOUTPUT1 = fragmentParams[0];\n}\n\n");
}

TEST(gsl_GlslOut, VersionLineFollowsTheTarget) {
    struct Case {
        std::optional<rt::Float> glES;
        std::optional<rt::Int> version;
        const char16_t* line;
    };
    for (const Case& c : {Case{3.2, 320, u"#version 320 es\n"}, Case{3.0, 300, u"#version 300 es\n"},
                          Case{2.0, 100, u"#version 100\n"}, Case{2.0, std::nullopt, u"#version 100\n"},
                          Case{std::nullopt, 330, u"#version 150\n"}, Case{std::nullopt, 120, u"#version 120\n"},
                          Case{std::nullopt, std::nullopt, u"#version 130\n"}}) {
        Prog p;
        auto* out = new GlslOut();
        out->glES = c.glES;
        out->version = c.version;
        rt::String text = out->run(Prog::stage({}, FunctionKind::Vertex, Prog::block({})));
        EXPECT_TRUE(text.startsWith(rt::String::fromUnits(c.line))) << text.toStdString();
    }
}

TEST(gsl_GlslOut, NamesAreSharedByTheTwoStagesAndAvoidKeywords) {
    Prog p;
    TVar* uv1 = p.var(u"uv", vec(2), VarKind::Var);
    TVar* uv2 = p.var(u"uv", vec(2), VarKind::Var);
    TVar* texture = p.var(u"texture", vec(2), VarKind::Input);
    TVar* pos = p.var(u"OUTPUT0", vec(4), VarKind::Output);
    GlslOut* out = es3();
    rt::String v = out->run(Prog::stage({texture, uv1, uv2, pos}, FunctionKind::Vertex,
                                        Prog::block({Prog::set(Prog::ref(uv1), Prog::ref(texture)),
                                                     Prog::set(Prog::ref(uv2), Prog::ref(texture))})));
    EXPECT_TRUE(v.contains(u"in vec2 _texture;\nout vec2 uv;\nout vec2 uv_2;\n\n")) << v.toStdString();
    EXPECT_EQ(mainBody(v), u"\tuv = _texture;\n\tuv_2 = _texture;\n");
    EXPECT_FALSE(v.contains(u"OUTPUT0"));  // the vertex output is gl_Position, never declared

    TVar* color = p.var(u"OUTPUT1", vec(4), VarKind::Output);
    rt::String f = out->run(Prog::stage({uv1, uv2, color}, FunctionKind::Fragment,
                                        Prog::block({Prog::set(Prog::ref(color), Prog::ref(uv2))})));
    EXPECT_TRUE(f.contains(u"in vec2 uv;\nin vec2 uv_2;\nlayout(location=0) out vec4 OUTPUT1;\n")) << f.toStdString();
    EXPECT_EQ(out->varNames->get(texture->id), u"_texture");
    EXPECT_EQ(out->varNames->get(uv2->id), u"uv_2");
}

TEST(gsl_GlslOut, ExpressionsInTheirGlslForms) {
    Prog p;
    TVar* x = p.var(u"x", Type::TFloat(), VarKind::Local);
    TVar* a = p.var(u"a", vec(2), VarKind::Local);
    TVar* b = p.var(u"b", vec(2), VarKind::Local);
    TVar* v3 = p.var(u"v", vec(3), VarKind::Local);
    TVar* m = p.var(u"m", Type::TMat3x4(), VarKind::Param);
    TVar* c = p.var(u"c", Type::TBool(), VarKind::Local);
    using C = Component;
    struct Case {
        TExpr* e;
        const char16_t* text;
    };
    for (const Case& k : {
             Case{Prog::swiz(Prog::ref(x), {C::X, C::X, C::X}), u"_vec3(x)"},
             Case{Prog::swiz(Prog::ref(x), {C::X}), u"x"},
             Case{Prog::swiz(Prog::ref(a), {C::Y, C::X}), u"a.yx"},
             Case{Prog::bin(Binop::OpLt, Prog::ref(a), Prog::ref(b), vec(2)), u"vec2(lessThan(a,b))"},
             Case{Prog::bin(Binop::OpMult, Prog::ref(v3), Prog::ref(m), vec(3)), u"m3x4mult(v,m)"},
             Case{Prog::ex(TExprDef::TAssignOp(Binop::OpMult, Prog::ref(v3), Prog::ref(m)), vec(3)), u"v = m3x4mult(v,m)"},
             Case{Prog::bin(Binop::OpMod, Prog::ref(x), Prog::num(2), Type::TFloat()), u"mod(x, 2.)"},
             Case{Prog::bin(Binop::OpUShr, Prog::ref(x), Prog::ref(x), Type::TInt()), u"_ushr(x,x)"},
             Case{Prog::bin(Binop::OpAdd, Prog::ref(x), Prog::num(100000), Type::TFloat()), u"x + 100000."},
             Case{Prog::num(2), u"2."},
             Case{Prog::num(0.5), u"0.5"},
             Case{Prog::num(1e15), u"1e+15"},
             Case{Prog::num(1e-7), u"1e-07"},
             Case{Prog::ex(TExprDef::TIf(Prog::ref(c), Prog::set(Prog::ref(x), Prog::num(1)), Prog::set(Prog::ref(x), Prog::num(2))),
                           Type::TVoid()),
                  u"if( c) x = 1.; else x = 2."},
             Case{Prog::ex(TExprDef::TCall(Prog::ex(TExprDef::TGlobal(TGlobal::Saturate), nullptr),
                                           new rt::Array<TExpr*>({Prog::ref(x)})),
                           Type::TFloat()),
                  u"clamp(x, 0., 1.)"},
             Case{Prog::ex(TExprDef::TCall(Prog::ex(TExprDef::TGlobal(TGlobal::ToFloat), nullptr),
                                           new rt::Array<TExpr*>({Prog::ref(x)})),
                           Type::TFloat()),
                  u"float(x)"},
         }) {
        rt::String text = es3()->run(Prog::stage({m}, FunctionKind::Fragment, Prog::block({k.e})));
        EXPECT_TRUE(text.contains(u"\t" + rt::String::fromUnits(k.text) + u";\n")) << text.toStdString();
    }
}

TEST(gsl_GlslOut, HelpersAreDeclaredOnceBeforeTheBody) {
    Prog p;
    TVar* x = p.var(u"x", Type::TFloat(), VarKind::Local);
    TVar* v = p.var(u"v", vec(3), VarKind::Local);
    TVar* m = p.var(u"m", Type::TMat3x4(), VarKind::Param);
    auto* body = Prog::block({Prog::set(Prog::ref(v), Prog::swiz(Prog::ref(x), {Component::X, Component::X, Component::X})),
                              Prog::set(Prog::ref(v), Prog::swiz(Prog::ref(x), {Component::X, Component::X, Component::X})),
                              Prog::set(Prog::ref(v), Prog::bin(Binop::OpMult, Prog::ref(v), Prog::ref(m), vec(3)))});
    rt::String text = es3()->run(Prog::stage({m}, FunctionKind::Fragment, body));
    rt::String vec3 = u"vec3 _vec3( float v ) { return vec3(v,v,v); }";
    EXPECT_EQ(text.indexOf(vec3), text.lastIndexOf(vec3));
    rt::Int mainAt = text.indexOf(u"void main");
    EXPECT_LT(text.indexOf(vec3), mainAt);
    EXPECT_LT(text.indexOf(GlslOut::MAT34()), text.indexOf(u"vec3 m3x4mult( vec3 v, _mat3x4 m)"));
    EXPECT_TRUE(text.contains(u"uniform _mat3x4 m;\n")) << text.toStdString();
}

TEST(gsl_GlslOut, BlocksUsedAsValuesBecomeFunctions) {
    // x = { var t = a; t * 2.; }  and a do-while whose body is indented one level deeper.
    Prog p;
    TVar* x = p.var(u"x", Type::TFloat(), VarKind::Local);
    TVar* a = p.var(u"a", Type::TFloat(), VarKind::Param);
    TVar* t = p.var(u"t", Type::TFloat(), VarKind::Local);
    TVar* c = p.var(u"c", Type::TBool(), VarKind::Param);
    auto* value = Prog::block({Prog::ex(TExprDef::TVarDecl(t, Prog::ref(a)), Type::TVoid()),
                               Prog::bin(Binop::OpMult, Prog::ref(t), Prog::num(2), Type::TFloat())},
                              Type::TFloat());
    auto* loop = Prog::ex(TExprDef::TWhile(Prog::ref(c), Prog::block({Prog::set(Prog::ref(x), Prog::num(1))}), false),
                          Type::TVoid());
    rt::String text = es3()->run(
        Prog::stage({a, c}, FunctionKind::Fragment, Prog::block({Prog::set(Prog::ref(x), value), loop})));
    EXPECT_TRUE(text.contains(u"float t;\n\nfloat val0(void){\n\tt = a;\n\treturn t * 2.;\n}\n\n"
                              u"void main(void) {\n\tx = val0();\n\tdo {\n\t\t\tx = 1.;\n\t\t} while( c );\n}\n\n"))
        << text.toStdString();
}

TEST(gsl_GlslOut, OlderTargetsUseTheOldForms) {
    Prog p;
    TVar* pos = p.var(u"position", vec(2), VarKind::Input);
    TVar* uv = p.var(u"uv", vec(2), VarKind::Var);
    TVar* o0 = p.var(u"OUTPUT0", vec(4), VarKind::Output);
    auto* out = new GlslOut();
    out->glES = 2.0;
    out->version = 100;
    rt::String v = out->run(Prog::stage({pos, uv, o0}, FunctionKind::Vertex, Prog::block({Prog::set(Prog::ref(uv), Prog::ref(pos))})));
    EXPECT_TRUE(v.contains(u"attribute vec2 position;\nvarying vec2 uv;\n")) << v.toStdString();
    TVar* o1 = p.var(u"OUTPUT1", vec(4), VarKind::Output);
    TVar* o2 = p.var(u"OUTPUT2", vec(4), VarKind::Output);
    rt::String f = out->run(Prog::stage({uv, o1, o2}, FunctionKind::Fragment,
                                        Prog::block({Prog::set(Prog::ref(o1), Prog::swiz(Prog::ref(uv), {Component::X, Component::Y, Component::X, Component::Y})),
                                                     Prog::set(Prog::ref(o2), Prog::swiz(Prog::ref(uv), {Component::X, Component::Y, Component::X, Component::Y}))})));
    EXPECT_TRUE(f.startsWith(u"#version 100\n#extension GL_EXT_draw_buffers : enable\n")) << f.toStdString();
    EXPECT_EQ(mainBody(f), u"\tgl_FragData[0] = uv.xyxy;\n\tgl_FragData[1] = uv.xyxy;\n");
}

TEST(gsl_GlslOut, RefusesWhatItCannotWrite) {
    Prog p;
    TVar* x = p.var(u"x", Type::TFloat(), VarKind::Local);
    auto* twoFunctions = Prog::stage({}, FunctionKind::Vertex, Prog::block({}));
    twoFunctions->funs->push((*twoFunctions->funs)[0]);
    auto* badSwizzle = Prog::stage({}, FunctionKind::Fragment, Prog::block({Prog::swiz(Prog::ref(x), {Component::Y})}));
    for (ShaderData* s : {twoFunctions, badSwizzle}) {
        try {
            es3()->run(s);
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.message(), u"assert");
        }
    }
}

TEST(gsl_GlslOut, ADoWhileOfOneStatementIsWrittenAsABlock) {
    // The reader keeps a single statement between "do {" and "}" without its block; GLSL needs
    // the statement complete before "while".
    Prog p;
    TVar* x = p.var(u"x", Type::TFloat(), VarKind::Local);
    TVar* c = p.var(u"c", Type::TBool(), VarKind::Param);
    auto* loop = Prog::ex(TExprDef::TWhile(Prog::ref(c), Prog::set(Prog::ref(x), Prog::num(1)), false), Type::TVoid());
    rt::String text = es3()->run(Prog::stage({c}, FunctionKind::Fragment, Prog::block({loop})));
    EXPECT_EQ(mainBody(text), u"\tdo {\n\t\t\tx = 1.;\n\t\t} while( c );\n");
}

TEST(gsl_GlslOut, AThreeByFourMatrixTakenFromAFourByFourKeepsItsFirstThreeVectors) {
    // The 3x4 matrix is a structure GLSL builds from three vectors only: taken from a 4x4
    // matrix it goes through a helper that picks the 4x4's first three vectors, the ones the
    // flattener passes when it builds the 3x4 matrix from a packed 4x4.
    Prog p;
    TVar* m4 = p.var(u"m4", Type::TMat4(), VarKind::Param);
    TVar* a = p.var(u"a", vec(4), VarKind::Param);
    TVar* v = p.var(u"v", vec(3), VarKind::Local);
    auto call = [](TGlobal g, std::initializer_list<TExpr*> args, Type* t) {
        return Prog::ex(TExprDef::TCall(Prog::ex(TExprDef::TGlobal(g), nullptr), new rt::Array<TExpr*>(args)), t);
    };
    TExpr* fromMat4 = call(TGlobal::Mat3x4, {Prog::ref(m4)}, Type::TMat3x4());
    TExpr* fromRows = call(TGlobal::Mat3x4, {Prog::ref(a), Prog::ref(a), Prog::ref(a)}, Type::TMat3x4());
    rt::String text = es3()->run(Prog::stage(
        {m4, a}, FunctionKind::Fragment,
        Prog::block({Prog::set(Prog::ref(v), Prog::bin(Binop::OpMult, Prog::ref(v), fromMat4, vec(3))),
                     Prog::set(Prog::ref(v), Prog::bin(Binop::OpMult, Prog::ref(v), fromRows, vec(3)))})));
    rt::String helper = u"_mat3x4 _mat3x4m( mat4 m ) { return _mat3x4(m[0],m[1],m[2]); }";
    EXPECT_EQ(mainBody(text), u"\tv = m3x4mult(v,_mat3x4m(m4));\n\tv = m3x4mult(v,_mat3x4(a, a, a));\n");
    ASSERT_TRUE(text.contains(helper)) << text.toStdString();
    EXPECT_LT(text.indexOf(GlslOut::MAT34()), text.indexOf(helper));
    EXPECT_LT(text.indexOf(helper), text.indexOf(u"void main"));
}
