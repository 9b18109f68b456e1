// Flattened stages written as GLSL and handed to Mesa's GL ES compiler through the driver: the
// array names, the packed reads and every form the writer uses must be accepted as they are.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "g3d/impl/GlTestSupport.h"
#include "gsl/Error.h"
#include "gsl/Flatten.h"
#include "gsl/Parser.h"
#include "gsl/RuntimeShader.h"
#include "rt/Error.h"

using namespace gsl;

namespace {

using gsl_FlattenGlsl = gltest::GpuTest;

std::string str(const rt::String& s) { return s.toStdString(); }

// One stage of a program read from text: the named variables and the function of that kind,
// as the splitter would hand it over.
ShaderData* stage(ShaderData* all, std::initializer_list<const char16_t*> vars, FunctionKind kind) {
    auto* s = new ShaderData();
    s->name = all->name;
    for (const char16_t* n : vars) {
        TVar* found = nullptr;
        for (TVar* v : *all->vars)
            if (v->name == rt::String::fromUnits(n)) found = v;
        EXPECT_NE(found, nullptr) << str(rt::String::fromUnits(n));
        if (found) s->vars->push(found);
    }
    for (TFunction* f : *all->funs)
        if (f->kind == kind) s->funs->push(f);
    return s;
}

// The rows of an array the flattener made, 0 when there is none.
rt::Int rowsOf(Flatten* f, const rt::String& name) {
    for (TVar* g : *f->allocData->keys())
        if (g->name == name) return g->type->count.n;
    return 0;
}

// A runtime shader half from a flattened stage, sized as the shader cache would size it.
RuntimeShaderData* half(ShaderData* s, FunctionKind kind, Flatten** flattener) {
    auto* f = new Flatten();
    auto* d = new RuntimeShaderData();
    d->vertex = kind == FunctionKind::Vertex;
    d->data = f->flatten(s, kind);
    rt::String prefix = d->vertex ? rt::String(u"vertex") : rt::String(u"fragment");
    d->paramsSize = rowsOf(f, prefix + u"Params");
    d->globalsSize = rowsOf(f, prefix + u"Globals");
    *flattener = f;
    return d;
}

// Writes the floats of a value where the flattener placed the variable.
void put(Flatten* f, rt::Array<float>* buffer, const char16_t* name, std::initializer_list<float> values) {
    for (TVar* v : *f->varMap->keys()) {
        if (v->name != rt::String::fromUnits(name)) continue;
        rt::Int pos = f->varMap->get(v)->pos;
        for (float x : values) buffer->set(pos++, x);
        return;
    }
    ADD_FAILURE() << "no slot for " << str(rt::String::fromUnits(name));
}

RuntimeShader* program(RuntimeShaderData* vertex, RuntimeShaderData* fragment) {
    auto* s = new RuntimeShader();
    s->id = RuntimeShader::UID++;
    s->vertex = vertex;
    s->fragment = fragment;
    return s;
}

const char16_t* const DRAWN =
    u"@input var input : {var input.position : Vec2};\n"
    u"@param var offset : Vec2;\n"
    u"@param var scale : Float;\n"
    u"@var var uv : Vec2;\n"
    u"@global var tint : Vec3;\n"
    u"@param var colors : Vec4[4];\n"
    u"@param var which : Int;\n"
    u"@param var gain : Float;\n"
    u"@param var swap : Mat3;\n"
    u"@output var position : Vec4;\n"
    u"@output var color : Vec4;\n"
    u"function vertex() : Void {\n"
    u"\tuv = input.position * 0.5 + 0.5;\n"
    u"\tposition = vec4(input.position * scale + offset, 0, 1);\n"
    u"}\n"
    u"function fragment() : Void {\n"
    u"\tvar c : Vec4 = colors[which];\n"
    u"\tcolor = vec4(c.xyz * swap * gain * tint, c.w);\n"
    u"}\n";

// Every form the GLSL writer has for the driver's target, in one program.
const char16_t* const FORMS =
    u"@input var input : {var input.position : Vec2, var input.normal : Vec3};\n"
    u"@param var xform : Mat3x4;\n"
    u"@param var bones : Mat4[3];\n"
    u"@param var bone : Int;\n"
    u"@var var uv : Vec2;\n"
    u"@var var normal : Vec3;\n"
    u"@global var time : Float;\n"
    u"@perObject @global var light : Vec3;\n"
    u"@param var texture : Sampler2D;\n"
    u"@param var sky : SamplerCube;\n"
    u"@param var layers : Sampler2DArray;\n"
    u"@param var depth : Channel;\n"
    u"@param var weights : Vec4[3];\n"
    u"@param var steps : Int;\n"
    u"@param var corners : Vec3[2];\n"
    u"@param var lights : buffer Vec4[8];\n"
    u"@output var position : Vec4;\n"
    u"@output var color : Vec4;\n"
    u"@output var extra : Vec4;\n"
    u"function vertex() : Void {\n"
    u"\tvar p : Vec3 = vec3(input.position, 0) * xform;\n"
    u"\tuv = screenToUv(input.position);\n"
    u"\tnormal = input.normal;\n"
    u"\tposition = vec4(p, 1) * bones[bone] + vec4(toFloat(vertexID) * 0.001);\n"
    u"}\n"
    u"function fragment() : Void {\n"
    u"\tvar c : Vec4 = texture(texture, uv) + texture(sky, normal) + texture(layers, vec3(uv, 1));\n"
    u"\tc += textureLod(texture, uv, 2.) + texture(depth, uv).xxxx;\n"
    u"\tvar f : Float = unpack(pack(time)) + dFdx(uv.x) + fwidth(uv.y);\n"
    u"\tvar n : Int = steps % 3;\n"
    u"\tvar u : Int = n >>> 1;\n"
    u"\tfor( k in 0 ... 3 ) f += weights[k].y;\n"
    u"\tdo {\n"
    u"\t\tf = f * 0.5;\n"
    u"\t} while( f > 4 );\n"
    u"\tif( f > 100 ) discard;\n"
    u"\tif( n == 2 ) for( j in 0 ... 2 ) {\n\t\tf += 1.;\n\t\tf *= 2.;\n\t} else f = 0.;\n"
    u"\twhile( f > 8 ) {\n\t\tf -= 1.;\n\t\tf *= 0.5;\n\t};\n"
    u"\tif( n == 1 ) f = mod(f, 2.) else f = f.x;\n"
    u"\tvar cmp : Vec2 = vec2(uv < vec2(0.5));\n"
    u"\tvar s : Vec3 = saturate(f.xxx + corners[1] + light);\n"
    u"\tcolor = vec4(s * unpackNormal(packNormal(normal)) + uvToScreen(uv).xyx, c.w + toFloat(u)) + cmp.xyxy;\n"
    u"\tvar b : Float = { var t : Float = f * 2.; t + lights[n].x; };\n"
    u"\textra = c * b;\n"
    u"}\n";

}  // namespace

TEST_F(gsl_FlattenGlsl, FlattenedStagesCompileAndDrawWithTheirPackedValues) {
    ShaderData* all = Parser::parse(rt::String::fromUnits(DRAWN), u"test.Drawn");
    Flatten* vf = nullptr;
    Flatten* ff = nullptr;
    RuntimeShaderData* v =
        half(stage(all, {u"input", u"offset", u"scale", u"uv", u"position"}, FunctionKind::Vertex), FunctionKind::Vertex, &vf);
    RuntimeShaderData* f = half(
        stage(all, {u"uv", u"tint", u"colors", u"which", u"gain", u"swap", u"color"}, FunctionKind::Fragment),
        FunctionKind::Fragment, &ff);
    RuntimeShader* s = program(v, f);
    EXPECT_EQ(v->paramsSize, 1);
    EXPECT_EQ(f->globalsSize, 1);
    EXPECT_EQ(f->paramsSize, 8);  // colors 4 rows, which and gain one row, swap 3 rows

    auto* b = new g3d::shader::Buffers(s);
    // The quad (-1..1) scaled by a half and moved by a half covers the upper-right quarter.
    put(vf, b->vertex->params, u"offset", {0.5f, 0.5f});
    put(vf, b->vertex->params, u"scale", {0.5f});
    put(ff, b->fragment->globals, u"tint", {1, 1, 2});
    put(ff, b->fragment->params, u"colors",
        {0, 0, 0, 0, 1, 1, 1, 1, 0.4f, 0.8f, 0.6f, 0.8f, 0.9f, 0.9f, 0.9f, 0.9f});
    put(ff, b->fragment->params, u"which", {2});
    put(ff, b->fragment->params, u"gain", {0.5f});
    // Rows of the matrix that swaps x and y; each row starts a vec4.
    put(ff, b->fragment->params, u"swap", {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0});

    g3d::mat::Texture* t = target();
    engine->pushTarget(t);
    engine->clear(0xFF000000);
    try {
        use(s, b);
        drawQuad(gltest::quad());
    } catch (const rt::Error& e) {
        ADD_FAILURE() << str(e.message());
    }
    engine->popTarget();
    gcore::Pixels* px = t->capturePixels();
    // (0.8, 0.4, 0.6) after the swap, times 0.5, times the tint (1, 1, 2); alpha 0.8.
    gltest::expectNear(gltest::at(px, 48, 48), {102, 51, 153, 204}, "inside the quad");
    gltest::expectNear(gltest::at(px, 16, 16), {0, 0, 0, 255}, "outside the quad");
}

TEST_F(gsl_FlattenGlsl, EveryFormOfTheWriterIsAcceptedByTheCompiler) {
    // Mesa offers GLSL ES 3.20; devices may offer only 3.00.
    for (rt::Int version : {320, 300}) {
        driver->shaderVersion = version;
        ShaderData* all = Parser::parse(rt::String::fromUnits(FORMS), u"test.Forms");
        Flatten* vf = nullptr;
        Flatten* ff = nullptr;
        RuntimeShaderData* v = half(stage(all, {u"input", u"xform", u"bones", u"bone", u"uv", u"normal", u"position"},
                                          FunctionKind::Vertex),
                                    FunctionKind::Vertex, &vf);
        RuntimeShaderData* f =
            half(stage(all,
                       {u"uv", u"normal", u"time", u"light", u"texture", u"sky", u"layers", u"depth", u"weights",
                        u"steps", u"corners", u"lights", u"color", u"extra"},
                       FunctionKind::Fragment),
                 FunctionKind::Fragment, &ff);
        RuntimeShader* s = program(v, f);
        try {
            engine->selectShader(s);
        } catch (const rt::Error& e) {
            ADD_FAILURE() << version << ": " << str(e.message());
        }
        rt::String code = v->code + f->code;
        EXPECT_TRUE(code.startsWith(u"#version " + rt::String::ofInt(version) + u" es\n")) << str(code);
        // The writer's forms are all there.
        for (const char16_t* part :
             {u"uniform vec4 vertexParams[", u"uniform vec4 fragmentGlobals[2];",
              u"uniform sampler2D fragmentTextures[2];", u"uniform samplerCube fragmentTexturesCube[2];",
              u"uniform sampler2DArray fragmentTexturesArray[2];", u"layout(location=1) out vec4 extra;",
              u"m3x4mult(", u"_ushr(", u"vec2(lessThan(", u"_vec3(", u"clamp(", u"textureLod(fragmentTextures[0]",
              u"do {", u"for(k=0;k<3;k++)", u"\t} else f = 0.;\n", u"while( f > 8. ) {", u"discard", u"gl_VertexID",
              u"layout(std140) uniform uniform_buffer0 { vec4 lights[8]; };", u"float val0(void)", u"b = val0();"}) {
            EXPECT_TRUE(code.contains(rt::String::fromUnits(part))) << str(rt::String::fromUnits(part)) << "\n"
                                                                     << str(code);
        }
    }
}
