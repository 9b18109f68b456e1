#include "gsl/Flatten.h"

#include <gtest/gtest.h>

#include <string>

#include "gsl/Error.h"
#include "gsl/Parser.h"
#include "gsl/Printer.h"
#include "gsl/Tools.h"
#include "rt/Error.h"

using namespace gsl;

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

// A program read from its text (one stage function), flattened as that stage.
struct Flat {
    Flatten* f = new Flatten();
    ShaderData* out = nullptr;

    explicit Flat(const char16_t* text, FunctionKind kind = FunctionKind::Fragment) {
        ShaderData* s = Parser::parse(rt::String::fromUnits(text), u"test.Flat");
        out = f->flatten(s, kind);
    }
    // The flattened body in the program text.
    std::string body() const { return str(Printer::toString((*out->funs)[0]->expr)); }
    TVar* var(const char16_t* name) const {
        for (TVar* v : *out->vars)
            if (v->name == rt::String::fromUnits(name)) return v;
        return nullptr;
    }
    // The slots of an array as "name@pos+size" (a free slot is "-"), joined by spaces.
    std::string slots(const char16_t* array) const {
        TVar* g = nullptr;
        for (TVar* k : *f->allocData->keys())
            if (k->name == rt::String::fromUnits(array)) g = k;
        if (!g) return "(none)";
        std::string s;
        for (Flatten::Alloc* a : *f->allocData->get(g)) {
            if (!s.empty()) s += " ";
            s += (a->v ? str(a->v->name) : "-") + "@" + std::to_string(a->pos) + "+" + std::to_string(a->size);
            EXPECT_EQ(a->g, g);
        }
        return s;
    }
    std::string varNames() const {
        std::string s;
        for (TVar* v : *out->vars) s += (s.empty() ? "" : " ") + str(v->name);
        return s;
    }
};

// The message of the failure flattening the text raises; compile errors are marked "shader: ".
std::string failure(const char16_t* text, FunctionKind kind = FunctionKind::Fragment) {
    try {
        Flat f(text, kind);
    } catch (const rt::Error& e) {
        if (Error* g = Error::of(e)) return "shader: " + str(g->msg) + (g->pos ? " (at a position)" : "");
        return str(e.message());
    }
    return "";
}

}  // namespace

TEST(gsl_Flatten, PacksValuesIntoRowsByBestFit) {
    // The source program is left as it was: the stage is a new tree.
    ShaderData* source = Parser::parse(u"@param var m : Mat4;\n@output var color : Vec4;\n"
                                       u"function fragment() : Void {\n\tcolor = vec4(color.xyz * mat3x4(m), 1);\n}\n",
                                       u"test.Flat");
    rt::String before = Printer::shaderToString(source);
    ShaderData* out = (new Flatten())->flatten(source, FunctionKind::Fragment);
    EXPECT_EQ(str(Printer::shaderToString(source)), str(before));
    EXPECT_EQ(str(out->name), "test.Flat");
    EXPECT_EQ((*out->funs)[0]->kind, FunctionKind::Fragment);
    EXPECT_EQ((*out->funs)[0]->ref, (*source->funs)[0]->ref);

    Flat a(u"@param var a : Vec3;\n@param var b : Float;\n@param var c : Vec2;\n@param var d : Float;\n"
           u"@param var e : Mat4;\n@output var color : Vec4;\n"
           u"function fragment() : Void {\n\tcolor = vec4(a, b + c.x + d) * e;\n}\n");
    EXPECT_EQ(a.slots(u"fragmentParams"), "a@0+3 b@3+1 c@4+2 d@6+1 -@7+1 e@8+16");
    EXPECT_EQ(str(Tools::toString(a.var(u"fragmentParams")->type)), "Vec4[6]");
    EXPECT_EQ(a.var(u"fragmentParams")->kind, VarKind::Param);
    EXPECT_EQ(a.body(),
              "{\n\tcolor = vec4(fragmentParams[0].xyz, fragmentParams[0].w + fragmentParams[1].xy.x + fragmentParams[1].z) "
              "* mat4(fragmentParams[2], fragmentParams[3], fragmentParams[4], fragmentParams[5]);\n}");

    // Floats after a vec3 fill its row, then start a new one whose end stays free.
    Flat b(u"@param var v : Vec3;\n@param var p1 : Float;\n@param var p2 : Float;\n@param var p3 : Float;\n"
           u"@output var color : Vec4;\nfunction fragment() : Void {\n\tcolor = vec4(v, p1 + p2 + p3);\n}\n");
    EXPECT_EQ(b.slots(u"fragmentParams"), "v@0+3 p1@3+1 p2@4+1 p3@5+1 -@6+2");

    // A later small value takes the smallest free slot that fits, splitting it.
    Flat c(u"@param var x : Float;\n@param var y : Vec2;\n@param var z : Float;\n@param var w : Float;\n"
           u"@output var color : Vec4;\nfunction fragment() : Void {\n\tcolor = vec4(x, y, z + w);\n}\n");
    EXPECT_EQ(c.slots(u"fragmentParams"), "x@0+1 y@1+2 z@3+1 w@4+1 -@5+3");
}

TEST(gsl_Flatten, ArraysOfTheStageAndWhereVariablesGo) {
    // Globals before parameters; a per-object global and the members of a structure.
    Flat f(u"@global var camera : {var camera.position : Vec3, var camera.zoom : Float};\n"
           u"@perObject @global var light : Vec2;\n@param var k : Float;\n@input var input : {var input.uv : Vec2};\n"
           u"@local var tmp : Vec4;\n@output var color : Vec4;\n"
           u"function fragment() : Void {\n\tcolor = vec4(camera.position * camera.zoom, light.x + k + input.uv.y);\n}\n");
    EXPECT_EQ(f.slots(u"fragmentGlobals"), "position@0+3 zoom@3+1");
    EXPECT_EQ(f.slots(u"fragmentParams"), "light@0+2 k@2+1 -@3+1");
    EXPECT_EQ(f.varNames(), "uv tmp color fragmentGlobals fragmentParams");
    // A stage without buffers still lists the buffer table, empty; no textures, no tables.
    EXPECT_EQ(f.slots(u"buffers"), "");
    EXPECT_EQ(f.slots(u"fragmentTextures"), "(none)");
    EXPECT_EQ(f.body(),
              "{\n\tcolor = vec4(fragmentGlobals[0].xyz * fragmentGlobals[0].w, fragmentParams[0].xy.x + fragmentParams[0].z "
              "+ input.uv.y);\n}");

    // A vertex stage without globals has no globals array; a uniform buffer stays as declared.
    Flat v(u"@input var position : Vec2;\n@param var scale : Float;\n@param var buf : buffer Vec4[16];\n"
           u"@output var pos : Vec4;\nfunction vertex() : Void {\n\tpos = vec4(position * scale, 0, 1) + buf[3];\n}\n",
           FunctionKind::Vertex);
    EXPECT_EQ(v.varNames(), "position pos vertexParams buf");
    EXPECT_EQ(v.slots(u"vertexGlobals"), "(none)");
    EXPECT_EQ(v.slots(u"buffers"), "buf@0+1");
    EXPECT_EQ(v.body(), "{\n\tpos = vec4(position * vertexParams[0].x, 0, 1) + buf[3];\n}");
}

TEST(gsl_Flatten, TexturesGoToOneSamplerArrayPerKind) {
    Flat f(u"@global var noise : Sampler2D;\n@param var t1 : Sampler2D;\n@param var sky : SamplerCube;\n"
           u"@param var ch : Channel;\n@param var t2 : Sampler2D;\n@param var layers : Sampler2DArray;\n"
           u"@param var uv : Vec2;\n@output var color : Vec4;\n"
           u"function fragment() : Void {\n"
           u"\tcolor = texture(t2, uv) + texture(noise, uv) + texture(sky, uv.xyx) + texture(layers, uv.xyy) "
           u"+ texture(ch, uv);\n}\n");
    // Positions are element indexes once flattening is done.
    EXPECT_EQ(f.slots(u"fragmentTextures"), "noise@0+1 t1@1+1 ch@2+1 t2@3+1");
    EXPECT_EQ(f.slots(u"fragmentTexturesCube"), "sky@0+1");
    EXPECT_EQ(f.slots(u"fragmentTexturesArray"), "layers@0+1");
    EXPECT_EQ(f.varNames(), "color fragmentParams fragmentTextures fragmentTexturesCube fragmentTexturesArray");
    EXPECT_EQ(str(Tools::toString(f.var(u"fragmentTextures")->type)), "Sampler2D[4]");
    EXPECT_EQ(f.var(u"fragmentTextures")->kind, VarKind::Param);
    EXPECT_EQ(f.body(),
              "{\n\tcolor = texture(fragmentTextures[3], fragmentParams[0].xy) + texture(fragmentTextures[0], "
              "fragmentParams[0].xy) + texture(fragmentTexturesCube[0], fragmentParams[0].xy.xyx) + "
              "texture(fragmentTexturesArray[0], fragmentParams[0].xy.xyy) + texture(fragmentTextures[2], "
              "fragmentParams[0].xy);\n}");
    // A read of a texture keeps its sampler type.
    TExpr* sum = (*(*f.out->funs)[0]->expr->e->list)[0]->e->e2;
    while (sum->e->kind == TExprDef::Kind::TBinop) sum = sum->e->e2;
    EXPECT_EQ((*sum->e->list)[0]->t->kind, Type::Kind::TChannel);
}

TEST(gsl_Flatten, ReadsOfEachTypeOfValue) {
    // `pad` takes the first three floats of row 0, then each case's value `x` is placed.
    struct Case {
        const char16_t* type;
        const char16_t* expr;  // of type Vec4
        const char* read;
    };
    for (const Case& c : {
             Case{u"Float", u"vec4(x)", "vec4(fragmentParams[0].w)"},
             Case{u"Int", u"vec4(toFloat(x))", "vec4(toFloat(toInt(fragmentParams[0].w)))"},
             Case{u"Vec2", u"x.xyxy", "fragmentParams[1].xy.xyxy"},
             Case{u"Vec4", u"x", "fragmentParams[1]"},
             Case{u"Mat3", u"vec4(pad * x, 1)",
                  "vec4(fragmentParams[0].xyz * mat3(mat3x4(fragmentParams[1], fragmentParams[2], fragmentParams[3])), 1)"},
             Case{u"Mat3x4", u"vec4(pad * x, 1)",
                  "vec4(fragmentParams[0].xyz * mat3x4(fragmentParams[1], fragmentParams[2], fragmentParams[3]), 1)"},
             // A mat4 cut down to 3x4 keeps its first three rows.
             Case{u"Mat4", u"vec4(pad * mat3x4(x), 1)",
                  "vec4(fragmentParams[0].xyz * mat3x4(fragmentParams[1], fragmentParams[2], fragmentParams[3]), 1)"},
             // Constant indexes read the element directly.
             Case{u"Vec4[8]", u"x[2]", "fragmentParams[3]"},
             Case{u"Float[3]", u"vec4(x[0] + x[2])", "vec4(fragmentParams[1].x + fragmentParams[1].z)"},
             Case{u"Vec2[3]", u"x[2].xyxy", "fragmentParams[2].xy.xyxy"},
             // A dynamic index is converted and scaled to rows.
             Case{u"Vec4[8]", u"x[i]", "fragmentParams[toInt(i) + 1]"},
             Case{u"Mat4[4]", u"x[i][1]",
                  "mat4(fragmentParams[toInt(i) * 4 + 1], fragmentParams[toInt(i) * 4 + 2], "
                  "fragmentParams[toInt(i) * 4 + 3], fragmentParams[toInt(i) * 4 + 4])[1]"},
             // The elements of a vec3 array run across rows: the second one ends in the next row.
             Case{u"Vec3[3]", u"vec4(x[1], 1)", "vec4(vec3(fragmentParams[1].w, fragmentParams[2].xy), 1)"},
             Case{u"Vec3[3]", u"vec4(x[0], 1)", "vec4(fragmentParams[1].xyz, 1)"},
         }) {
        rt::String text = rt::String(u"@param var pad : Vec3;\n@param var x : ") + rt::String::fromUnits(c.type) +
                          u";\n@output var color : Vec4;\nfunction fragment() : Void {\n\tvar i : Int = 1;\n"
                          u"\tcolor = " + rt::String::fromUnits(c.expr) + u";\n}\n";
        try {
            auto* f = new Flatten();
            ShaderData* out = f->flatten(Parser::parse(text, u"test.Flat"), FunctionKind::Fragment);
            std::string body = str(Printer::toString((*out->funs)[0]->expr));
            std::string want = std::string("\tcolor = ") + c.read + ";\n";
            EXPECT_NE(body.find(want), std::string::npos) << body << "\nwanted: " << want;
        } catch (const rt::Error& e) {
            Error* g = Error::of(e);
            ADD_FAILURE() << str(rt::String::fromUnits(c.type)) << ": " << str(g ? g->msg : e.message());
        }
    }
}

TEST(gsl_Flatten, RefusesWhatCannotBePackedOrRead) {
    auto prog = [](const char16_t* decl, const char16_t* expr) {
        return rt::String(u"@param var pad : Vec3;\n") + rt::String::fromUnits(decl) +
               u"\n@output var color : Vec4;\nfunction fragment() : Void {\n\tvar i : Int = 1;\n\tcolor = " +
               rt::String::fromUnits(expr) + u";\n}\n";
    };
    struct Case {
        const char16_t* decl;
        const char16_t* expr;
        const char* error;
    };
    for (const Case& c : {
             Case{u"@param var x : Vec3[4];", u"vec4(x[i], 1)",
                  "shader: Dynamic access to an Array which size is not 4 components-aligned is not allowed (at a position)"},
             Case{u"@param var x : Float[4];", u"vec4(x[i])",
                  "shader: Dynamic access to an Array which size is not 4 components-aligned is not allowed (at a position)"},
             Case{u"@param var x : Vec4[8];", u"x[9]", "shader: Reading outside array bounds (at a position)"},
             // An array sized 0 by its constant takes no room: a read would land on pad's row.
             Case{u"@param var x : Vec4[0];", u"x[i]",
                  "shader: Read of x, an array of no elements (check the constant that sizes it) (at a position)"},
             Case{u"@param var x : IVec2;", u"vec4(toFloat(x.x))", "IVec2 size unknown for type VFloat"},
             Case{u"@param var x : Bool;", u"pad.xyzz", "Bool size unknown for type VFloat"},
             Case{u"@const(4) @param var n : Int;\n@param var x : Float[n];", u"vec4(x[0])",
                  "Float[n] size unknown for type VFloat"},
         }) {
        rt::String text = prog(c.decl, c.expr);
        std::string got;
        try {
            (new Flatten())->flatten(Parser::parse(text, u"test.Flat"), FunctionKind::Fragment);
        } catch (const rt::Error& e) {
            Error* g = Error::of(e);
            got = g ? "shader: " + str(g->msg) + (g->pos ? " (at a position)" : "") : str(e.message());
        }
        EXPECT_EQ(got, c.error) << str(rt::String::fromUnits(c.decl));
    }
    // Only the two stages are flattened.
    EXPECT_EQ(failure(u"@param var x : Float;\n@output var color : Vec4;\n"
                      u"function __init__() : Void {\n\tcolor = vec4(x);\n}\n",
                      FunctionKind::Init),
              "assert");
}
