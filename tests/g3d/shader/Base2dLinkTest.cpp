// The 2D base shader linked with the colour steps drawn after it, through the linker, the
// stage splitter and the dead-code pass; the GLSL written from the result compiles and links
// on Mesa, and, flattened, draws the expected pixel.
#include <gtest/gtest.h>

#include "g3d/impl/GlTestSupport.h"
#include "g3d/mat/Filter.h"
#include "g3d/shader/Base2d.h"
#include "g3d/shader/ColorAdd.h"
#include "g3d/shader/ColorMatrix.h"
#include "gsl/AllocParam.h"
#include "gsl/Cache.h"
#include "gsl/Dce.h"
#include "gsl/Flatten.h"
#include "gsl/Globals.h"
#include "gsl/GlslOut.h"
#include "gsl/Linker.h"
#include "gsl/Printer.h"
#include "gsl/RuntimeShader.h"
#include "gsl/RuntimeShaderData.h"
#include "gsl/Shader.h"
#include "gsl/ShaderInstance.h"
#include "gsl/Splitter.h"
#include "rt/Bytes.h"
#include "sdl/GL.h"

using namespace gsl;

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

struct Linked {
    ShaderData* linked = nullptr;
    std::string linkedText;
    ShaderData* vertex = nullptr;
    ShaderData* fragment = nullptr;
    Linker* linker = new Linker();
};

// The shader that writes a 2D draw's colour to the pixel, as the shader manager links it.
Shader* colorOutput() {
    auto* outputs = new rt::Array<Output*>();
    auto* color = new Output(Output::Kind::Value);
    color->path = u"output.color";
    outputs->push(color);
    return (new Cache())->getLinkShader(outputs);
}

// Links the specialised programs of the shaders, in list order, followed by the output shader
// (last in the link order, as it is for the shader cache), and trims the two stages.
Linked link(std::initializer_list<Shader*> shaders) {
    auto* globals = new Globals();
    auto* programs = new rt::Array<ShaderData*>();
    for (Shader* s : shaders) {
        s->updateConstants(globals);
        programs->push(s->instance->shader);
    }
    programs->push(colorOutput()->instance->shader);
    Linked r;
    r.linked = r.linker->link(programs);
    r.linkedText = str(Printer::shaderToString(r.linked));
    SplitResult split = (new Splitter())->split(r.linked);
    DceResult trimmed = (new Dce())->dce(split.vertex, split.fragment);
    r.vertex = trimmed.vertex;
    r.fragment = trimmed.fragment;
    return r;
}

g3d::shader::Base2d* relativeBase() {
    auto* base = new g3d::shader::Base2d();
    base->isRelative__ = true;
    base->killAlpha__ = true;
    return base;
}

// A runtime shader half from a trimmed stage, flattened and sized as the shader cache does.
RuntimeShaderData* flattened(ShaderData* s, FunctionKind kind, Flatten*& f) {
    f = new Flatten();
    auto* d = new RuntimeShaderData();
    d->vertex = kind == FunctionKind::Vertex;
    d->data = f->flatten(s, kind);
    rt::String prefix = d->vertex ? rt::String(u"vertex") : rt::String(u"fragment");
    for (TVar* g : *f->allocData->keys()) {
        if (g->name == prefix + u"Params") d->paramsSize = g->type->count.n;
        if (g->name == prefix + u"Globals") d->globalsSize = g->type->count.n;
        if (g->name != prefix + u"Textures") continue;
        // The texture table the driver binds units from, in slot order.
        AllocParam* last = nullptr;
        for (Flatten::Alloc* a : *f->allocData->get(g)) {
            auto* p = new AllocParam(a->v->name, a->pos, 0, 0, a->v->type);
            if (last)
                last->next = p;
            else
                d->textures = p;
            last = p;
            d->texturesCount++;
        }
    }
    return d;
}

// The slot the flattener gave the variable named `name`, or null.
Flatten::Alloc* slot(Flatten* f, const char16_t* name) {
    for (TVar* v : *f->varMap->keys())
        if (v->name == rt::String::fromUnits(name)) return f->varMap->get(v);
    ADD_FAILURE() << "no slot for " << str(rt::String::fromUnits(name));
    return nullptr;
}

void put(Flatten* f, rt::Array<float>* buffer, const char16_t* name, std::initializer_list<float> values) {
    if (Flatten::Alloc* a = slot(f, name)) {
        rt::Int pos = a->pos;
        for (float x : values) buffer->set(pos++, x);
    }
}

}  // namespace

TEST(g3d_shader_Base2dLink, ColourStepsChangeThePixelColourBeforeItIsOutput) {
    Linked r = link({relativeBase(), new g3d::shader::ColorAdd(), new g3d::shader::ColorMatrix()});
    EXPECT_EQ(r.linkedText, "@input var input : {var input.position : Vec2, var input.uv : Vec2, var input.color : Vec4};\n"
              "@param var zValue : Float;\n"
              "@local var spritePosition : Vec4;\n"
              "@param var absoluteMatrixA : Vec3;\n"
              "@param var absoluteMatrixB : Vec3;\n"
              "@local var absolutePosition : Vec4;\n"
              "@param var filterMatrixA : Vec3;\n"
              "@param var filterMatrixB : Vec3;\n"
              "@param var viewport : Vec4;\n"
              "@local var outputPosition : Vec4;\n"
              "var output : {var output.position : Vec4, var output.color : Vec4};\n"
              "@output var OUTPUT0 : Vec4;\n"
              "var calculatedUV : Vec2;\n"
              "@param var color : Vec4;\n"
              "@local var pixelColor : Vec4;\n"
              "@param var texture : Sampler2D;\n"
              "@local var textureColor : Vec4;\n"
              "@param var color2 : Vec3;\n"
              "@param var matrix : Mat4;\n"
              "@output var OUTPUT1 : Vec4;\n"
              "@function var vertex : Fun;\n"
              "@function var fragment : Fun;\n"
              "\n"
              "function vertex() : Void {\n"
              "\tspritePosition = vec4(input.position, zValue, 1);\n"
              "\tabsolutePosition = vec4(dot(vec3(spritePosition.xy, 1), absoluteMatrixA), dot(vec3(spritePosition.xy, 1), absoluteMatrixB), spritePosition.zw);\n"
              "\tvar t : Vec3 = vec3(absolutePosition.xy, 1);\n"
              "\toutputPosition = vec4(dot(t, filterMatrixA), dot(t, filterMatrixB), absolutePosition.zw);\n"
              "\toutputPosition.xy = (outputPosition.xy + viewport.xy) * viewport.zw;\n"
              "\toutput.position = outputPosition;\n"
              "\tOUTPUT0 = output.position;\n"
              "\tcalculatedUV = input.uv;\n"
              "\tpixelColor = color * input.color;\n"
              "}\n"
              "\n"
              "function fragment() : Void {\n"
              "\ttextureColor = texture(texture, calculatedUV);\n"
              "\tpixelColor *= textureColor;\n"
              "\tpixelColor.xyz += color2;\n"
              "\tpixelColor = vec4((vec4(pixelColor.xyz, 1) * matrix).xyz, (pixelColor * matrix).w);\n"
              "\tif( pixelColor.w < 0.001 ) discard;\n"
              "\toutput.color = pixelColor;\n"
              "\tOUTPUT1 = output.color;\n"
              "}\n"
              "\n");
    EXPECT_EQ(str(Printer::shaderToString(r.vertex)), "@input var input.position : Vec2;\n"
              "@input var input.uv : Vec2;\n"
              "@input var input.color : Vec4;\n"
              "@local var position : Vec4;\n"
              "@param var zValue : Float;\n"
              "@param var color : Vec4;\n"
              "@param var absoluteMatrixA : Vec3;\n"
              "@param var absoluteMatrixB : Vec3;\n"
              "@param var filterMatrixA : Vec3;\n"
              "@param var filterMatrixB : Vec3;\n"
              "@param var viewport : Vec4;\n"
              "@local var spritePosition : Vec4;\n"
              "@local var absolutePosition : Vec4;\n"
              "var pixelColor : Vec4;\n"
              "var calculatedUV : Vec2;\n"
              "@local var outputPosition : Vec4;\n"
              "@output var OUTPUT0 : Vec4;\n"
              "\n"
              "function vertex() : Void {\n"
              "\tspritePosition = vec4(input.position, zValue, 1);\n"
              "\tabsolutePosition = vec4(dot(vec3(spritePosition.xy, 1), absoluteMatrixA), dot(vec3(spritePosition.xy, 1), absoluteMatrixB), spritePosition.zw);\n"
              "\tvar t : Vec3 = vec3(absolutePosition.xy, 1);\n"
              "\toutputPosition = vec4(dot(t, filterMatrixA), dot(t, filterMatrixB), absolutePosition.zw);\n"
              "\toutputPosition.xy = (outputPosition.xy + viewport.xy) * viewport.zw;\n"
              "\tposition = outputPosition;\n"
              "\tOUTPUT0 = position;\n"
              "\tcalculatedUV = input.uv;\n"
              "\tpixelColor = color * input.color;\n"
              "}\n"
              "\n");
    EXPECT_EQ(str(Printer::shaderToString(r.fragment)), "@local var color3 : Vec4;\n"
              "@param var texture : Sampler2D;\n"
              "var pixelColor : Vec4;\n"
              "@local var textureColor : Vec4;\n"
              "var calculatedUV : Vec2;\n"
              "@param var color2 : Vec3;\n"
              "@param var matrix : Mat4;\n"
              "@output var OUTPUT1 : Vec4;\n"
              "\n"
              "function fragment() : Void {\n"
              "\tvar pixelColor2 : Vec4 = pixelColor;\n"
              "\ttextureColor = texture(texture, calculatedUV);\n"
              "\tpixelColor2 *= textureColor;\n"
              "\tpixelColor2.xyz += color2;\n"
              "\tpixelColor2 = vec4((vec4(pixelColor2.xyz, 1) * matrix).xyz, (pixelColor2 * matrix).w);\n"
              "\tif( pixelColor2.w < 0.001 ) discard;\n"
              "\tcolor3 = pixelColor2;\n"
              "\tOUTPUT1 = color3;\n"
              "}\n"
              "\n");
    // Every parameter names the shader of the list it comes from.
    for (AllocatedVar* a : *r.linker->allVars) {
        if (a->v->kind != VarKind::Param) continue;
        const std::string name = str(a->v->name);
        const int expected = name == "color2" ? 1 : name == "matrix" ? 2 : name == "viewport" ? 0 : -1;
        if (expected >= 0) {
            EXPECT_EQ(a->instanceIndex, expected) << name;
        }
    }
}

TEST(g3d_shader_Base2dLink, PlainBaseKeepsOnlyWhatItsConstantsUse) {
    Linked r = link({new g3d::shader::Base2d()});
    EXPECT_EQ(str(Printer::shaderToString(r.vertex)), "@input var input.position : Vec2;\n"
              "@input var input.uv : Vec2;\n"
              "@input var input.color : Vec4;\n"
              "@local var position : Vec4;\n"
              "@param var zValue : Float;\n"
              "@param var filterMatrixA : Vec3;\n"
              "@param var filterMatrixB : Vec3;\n"
              "@param var viewport : Vec4;\n"
              "@local var spritePosition : Vec4;\n"
              "@local var absolutePosition : Vec4;\n"
              "var pixelColor : Vec4;\n"
              "var calculatedUV : Vec2;\n"
              "@local var outputPosition : Vec4;\n"
              "@output var OUTPUT0 : Vec4;\n"
              "\n"
              "function vertex() : Void {\n"
              "\tspritePosition = vec4(input.position, zValue, 1);\n"
              "\tabsolutePosition = spritePosition;\n"
              "\tvar t : Vec3 = vec3(absolutePosition.xy, 1);\n"
              "\toutputPosition = vec4(dot(t, filterMatrixA), dot(t, filterMatrixB), absolutePosition.zw);\n"
              "\toutputPosition.xy = (outputPosition.xy + viewport.xy) * viewport.zw;\n"
              "\tposition = outputPosition;\n"
              "\tOUTPUT0 = position;\n"
              "\tcalculatedUV = input.uv;\n"
              "\tpixelColor = input.color;\n"
              "}\n"
              "\n");
    EXPECT_EQ(str(Printer::shaderToString(r.fragment)), "@local var color : Vec4;\n"
              "@param var texture : Sampler2D;\n"
              "var pixelColor : Vec4;\n"
              "@local var textureColor : Vec4;\n"
              "var calculatedUV : Vec2;\n"
              "@output var OUTPUT1 : Vec4;\n"
              "\n"
              "function fragment() : Void {\n"
              "\tvar pixelColor2 : Vec4 = pixelColor;\n"
              "\ttextureColor = texture(texture, calculatedUV);\n"
              "\tpixelColor2 *= textureColor;\n"
              "\tcolor = pixelColor2;\n"
              "\tOUTPUT1 = color;\n"
              "}\n"
              "\n");
}

class g3d_shader_Base2dLinkGpu : public gltest::GpuTest {};

TEST_F(g3d_shader_Base2dLinkGpu, LinkedProgramCompilesOnMesa) {
    constexpr rt::Int VERTEX_SHADER = 0x8B31, FRAGMENT_SHADER = 0x8B30, COMPILE_STATUS = 0x8B81, LINK_STATUS = 0x8B82;
    for (int combination = 0; combination < 3; combination++) {
        auto* base = combination == 0 ? new g3d::shader::Base2d() : relativeBase();
        if (combination == 2) {
            base->hasUVPos__ = true;
            base->pixelAlign__ = true;
        }
        Linked r = combination == 0 ? link({base}) : link({base, new g3d::shader::ColorAdd(), new g3d::shader::ColorMatrix()});
        auto* out = new GlslOut();
        out->glES = 3.0;
        out->version = 300;
        rt::String vtext = out->run(r.vertex);
        rt::String ftext = out->run(r.fragment);
        rt::UInt program = sdl::GL::createProgram();
        for (auto [type, text] : {std::pair{VERTEX_SHADER, vtext}, {FRAGMENT_SHADER, ftext}}) {
            rt::UInt sh = sdl::GL::createShader(type);
            sdl::GL::shaderSource(sh, text);
            sdl::GL::compileShader(sh);
            EXPECT_NE(sdl::GL::getShaderParameter(sh, COMPILE_STATUS), 0)
                << str(sdl::GL::getShaderInfoLog(sh)) << "\n" << str(text);
            sdl::GL::attachShader(program, sh);
        }
        sdl::GL::linkProgram(program);
        EXPECT_NE(sdl::GL::getProgramParameter(program, LINK_STATUS), 0)
            << str(sdl::GL::getProgramInfoLog(program)) << "\n" << str(vtext) << "\n" << str(ftext);
        // The vertex inputs are attributes the driver can bind by their written names.
        EXPECT_GE(sdl::GL::getAttribLocation(program, out->varNames->get((*r.vertex->vars)[0]->id)), 0) << str(vtext);
    }
}

TEST_F(g3d_shader_Base2dLinkGpu, LinkedProgramDrawsTheTexturedPixelThroughBothColourSteps) {
    // Texture grey 128 times the vertex colour (1, 0.5, 1, 1), plus (0.25, 0, 0) from the colour
    // add, then red and green swapped by the colour matrix: (0.251, 0.752, 0.502, 1).
    auto* texture = new g3d::mat::Texture(2, 2);
    auto* bytes = rt::Bytes::alloc(16);
    for (rt::Int i = 0; i < 16; i++) bytes->set(i, i % 4 == 3 ? 255 : 128);
    texture->uploadPixels(new gcore::Pixels(2, 2, bytes, gcore::PixelFormat::RGBA));
    texture->set_filter(g3d::mat::Filter::Nearest);

    Linked r = link({new g3d::shader::Base2d(), new g3d::shader::ColorAdd(), new g3d::shader::ColorMatrix()});
    Flatten* vf = nullptr;
    Flatten* ff = nullptr;
    auto* s = new RuntimeShader();
    s->id = RuntimeShader::UID++;
    s->vertex = flattened(r.vertex, FunctionKind::Vertex, vf);
    s->fragment = flattened(r.fragment, FunctionKind::Fragment, ff);

    auto* b = new g3d::shader::Buffers(s);
    put(vf, b->vertex->params, u"filterMatrixA", {1, 0, 0});
    put(vf, b->vertex->params, u"filterMatrixB", {0, 1, 0});
    put(vf, b->vertex->params, u"viewport", {0, 0, 1, 1});
    put(ff, b->fragment->params, u"color2", {0.25f, 0, 0});
    // Symmetric, so the result does not depend on whether rows or columns are uploaded.
    put(ff, b->fragment->params, u"matrix", {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    if (Flatten::Alloc* t = slot(ff, u"texture")) b->fragment->tex->set(t->pos, texture);

    // The upper-right quarter: position, uv, colour per vertex.
    auto* v = new rt::Array<float>();
    for (auto [x, y] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}})
        for (float f : {x, y, x, y, 1.f, 0.5f, 1.f, 1.f}) v->push(f);
    g3d::Buffer* quad = g3d::Buffer::ofFloats(v, 8, {g3d::BufferFlag::Quads, g3d::BufferFlag::RawFormat});

    g3d::mat::Texture* out = target();
    engine->pushTarget(out);
    engine->clear(0xFF000000);
    try {
        use(s, b);
        drawQuad(quad);
    } catch (const rt::Error& e) {
        ADD_FAILURE() << str(e.message()) << "\n" << str(s->vertex->code) << "\n" << str(s->fragment->code);
    }
    engine->popTarget();
    gcore::Pixels* px = out->capturePixels();
    gltest::expectNear(gltest::at(px, 48, 48), {64, 192, 128, 255}, "inside the quad");
    gltest::expectNear(gltest::at(px, 16, 16), {0, 0, 0, 255}, "outside the quad");
}
