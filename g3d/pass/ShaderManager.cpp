#include "g3d/pass/ShaderManager.h"

#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/mat/Texture.h"
#include "g3d/shader/Base2d.h"
#include "g3d/shader/Buffers.h"
#include "g3d/shader/ColorAdd.h"
#include "g3d/shader/ColorMatrix.h"
#include "g3d/shader/ShaderBuffers.h"
#include "gsl/AllocParam.h"
#include "gsl/Ast.h"
#include "gsl/Globals.h"
#include "gsl/RuntimeShader.h"
#include "gsl/Shader.h"
#include "gsl/ShaderClass.h"
#include "gsl/ShaderList.h"
#include "rt/Digest.h"
#include "rt/Error.h"

namespace g3d::pass {

namespace {

// Base2d's parameter indexes.
enum Base2dParam : rt::Int {
    P_zValue = 0,
    P_texture = 1,
    P_color = 3,
    P_absoluteMatrixA = 4,
    P_absoluteMatrixB = 5,
    P_filterMatrixA = 6,
    P_filterMatrixB = 7,
    P_uvPos = 9,
    P_halfPixelInverse = 12,
    P_viewport = 13,
};

// Appends a parameter record at row `row` (4 floats a row) to a list kept by its tail.
void param(gsl::AllocParam*& head, gsl::AllocParam*& tail, const char16_t* name, rt::Int row, rt::Int instance,
           rt::Int index, gsl::Type* type) {
    auto* p = new gsl::AllocParam(rt::String::fromUnits(name), row * 4, instance, index, type);
    if (tail)
        tail->next = p;
    else
        head = p;
    tail = p;
}

rt::String row(const char16_t* block, rt::Int r) { return rt::String::fromUnits(block) + u"[" + rt::String::ofInt(r) + u"]"; }

gsl::Type* vec(rt::Int n) { return gsl::Type::TVec(n, gsl::VecType::VFloat); }

gsl::RuntimeShader* link(gsl::ShaderList* shaders) {
    auto* base = dynamic_cast<shader::Base2d*>(shaders ? shaders->s : nullptr);
    if (!base)
        throw rt::Error(u"Cannot link " + (shaders ? shaders->s->toString() : rt::String(u"an empty list")) +
                        u": only lists starting with the 2D base shader are linked");
    bool relative = base->isRelative__, uvPos = base->hasUVPos__, kill = base->killAlpha__, align = base->pixelAlign__;

    auto* s = new gsl::RuntimeShader();
    s->id = gsl::RuntimeShader::UID++;
    s->vertex = new gsl::RuntimeShaderData();
    s->vertex->vertex = true;
    s->fragment = new gsl::RuntimeShaderData();

    // -- vertex stage: 8 rows of parameters --
    gsl::AllocParam *vh = nullptr, *vt = nullptr;
    param(vh, vt, u"zValue", 0, 0, P_zValue, gsl::Type::TFloat());
    param(vh, vt, u"absoluteMatrixA", 1, 0, P_absoluteMatrixA, vec(3));
    param(vh, vt, u"absoluteMatrixB", 2, 0, P_absoluteMatrixB, vec(3));
    param(vh, vt, u"filterMatrixA", 3, 0, P_filterMatrixA, vec(3));
    param(vh, vt, u"filterMatrixB", 4, 0, P_filterMatrixB, vec(3));
    param(vh, vt, u"uvPos", 5, 0, P_uvPos, vec(4));
    param(vh, vt, u"halfPixelInverse", 6, 0, P_halfPixelInverse, vec(2));
    param(vh, vt, u"viewport", 7, 0, P_viewport, vec(4));
    s->vertex->params = vh;
    s->vertex->paramsSize = 8;
    s->vertex->data = new gsl::ShaderData();
    rt::Int id = 1;
    for (auto [name, size] : {std::pair{u"position", 2}, {u"uv", 2}, {u"color", 4}})
        s->vertex->data->vars->push(new gsl::TVar(id++, rt::String::fromUnits(name), vec(size), gsl::VarKind::Input));
    rt::String v = u"#version 300 es\nprecision highp float;\n"
                   u"in vec2 position;\nin vec2 uv;\nin vec4 color;\nuniform vec4 vertexParams[8];\n"
                   u"out vec2 vUV;\nout vec4 vColor;\nvoid main() {\n"
                   u"\tvec4 sp = vec4(position, vertexParams[0].x, 1.0);\n";
    if (relative)
        v += u"\tvec3 s3 = vec3(sp.xy, 1.0);\n"
             u"\tvec4 ap = vec4(dot(s3, vertexParams[1].xyz), dot(s3, vertexParams[2].xyz), sp.zw);\n";
    else
        v += u"\tvec4 ap = sp;\n";
    v += rt::String::fromUnits(uvPos ? u"\tvUV = uv * vertexParams[5].zw + vertexParams[5].xy;\n" : u"\tvUV = uv;\n");
    v += u"\tvColor = color;\n\tvec3 t = vec3(ap.xy, 1.0);\n"
         u"\tvec4 op = vec4(dot(t, vertexParams[3].xyz), dot(t, vertexParams[4].xyz), ap.zw);\n"
         u"\top.xy = (op.xy + vertexParams[7].xy) * vertexParams[7].zw;\n";
    if (align) v += u"\top.xy -= vertexParams[6].xy;\n";
    v += u"\tgl_Position = op;\n}\n";
    s->vertex->code = v;

    // -- fragment stage: the colour, then each step's rows --
    gsl::AllocParam *fh = nullptr, *ft = nullptr;
    param(fh, ft, u"color", 0, 0, P_color, vec(4));
    rt::Int rows = 1;
    rt::String steps = u"";
    rt::Int instance = 1;
    for (gsl::ShaderList* l = shaders->next; l; l = l->next, instance++) {
        if (dynamic_cast<shader::ColorAdd*>(l->s)) {
            param(fh, ft, u"color", rows, instance, 0, vec(4));
            steps += u"\tpixelColor.xyz += " + row(u"fragmentParams", rows) + u".xyz;\n";
            rows++;
        } else if (dynamic_cast<shader::ColorMatrix*>(l->s)) {
            param(fh, ft, u"matrix", rows, instance, 0, gsl::Type::TMat4());
            // A row vector times the matrix: the rows weighted by the vector's components.
            rt::String r0 = row(u"fragmentParams", rows), r1 = row(u"fragmentParams", rows + 1),
                       r2 = row(u"fragmentParams", rows + 2), r3 = row(u"fragmentParams", rows + 3);
            steps += u"\t{\n\t\tvec4 c = vec4(pixelColor.xyz, 1.0);\n"
                     u"\t\tvec4 rgb = c.x * " + r0 + u" + c.y * " + r1 + u" + c.z * " + r2 + u" + c.w * " + r3 + u";\n"
                     u"\t\tvec4 a = pixelColor.x * " + r0 + u" + pixelColor.y * " + r1 + u" + pixelColor.z * " + r2 +
                     u" + pixelColor.w * " + r3 + u";\n\t\tpixelColor = vec4(rgb.xyz, a.w);\n\t}\n";
            rows += 4;
        } else {
            throw rt::Error(u"Cannot link " + l->s->toString() + u" with the 2D base shader: the shader linker is not built");
        }
    }
    s->fragment->params = fh;
    s->fragment->paramsSize = rows;
    s->fragment->textures = new gsl::AllocParam(u"texture", 0, 0, P_texture, gsl::Type::TSampler2D());
    s->fragment->texturesCount = 1;
    s->fragment->data = new gsl::ShaderData();
    rt::String f = u"#version 300 es\nprecision highp float;\n"
                   u"in vec2 vUV;\nin vec4 vColor;\nuniform vec4 fragmentParams[" + rt::String::ofInt(rows) + u"];\n"
                   u"uniform sampler2D fragmentTextures[1];\nlayout(location=0) out vec4 OUTPUT0;\nvoid main() {\n";
    f += rt::String::fromUnits(relative ? u"\tvec4 pixelColor = fragmentParams[0] * vColor;\n" : u"\tvec4 pixelColor = vColor;\n");
    f += u"\tpixelColor *= texture(fragmentTextures[0], vUV);\n" + steps;
    if (kill) f += u"\tif (pixelColor.w < 0.001) discard;\n";
    f += u"\tOUTPUT0 = pixelColor;\n}\n";
    s->fragment->code = f;
    s->signature = rt::Digest::md5Hex(s->vertex->code + s->fragment->code);
    return s;
}

// Copies one parameter value into a float block at `pos`.
void put(rt::Array<float>* out, rt::Int pos, gsl::Type* type, const rt::Dyn& value) {
    if (type->kind == gsl::Type::Kind::TFloat) {
        out->set(pos, static_cast<float>(value.isNull() ? 0 : value.asFloat()));
        return;
    }
    if (auto* m = dynamic_cast<g3d::Matrix*>(value.asObject())) {
        rt::Float e[16] = {m->_11, m->_12, m->_13, m->_14, m->_21, m->_22, m->_23, m->_24,
                           m->_31, m->_32, m->_33, m->_34, m->_41, m->_42, m->_43, m->_44};
        for (rt::Int i = 0; i < 16; i++) out->set(pos + i, static_cast<float>(e[i]));
        return;
    }
    auto* v = dynamic_cast<g3d::Vector*>(value.asObject());
    rt::Float e[4] = {v ? v->x : 0, v ? v->y : 0, v ? v->z : 0, v ? v->w : 0};
    for (rt::Int i = 0; i < type->size && i < 4; i++) out->set(pos + i, static_cast<float>(e[i]));
}

gsl::Shader* at(gsl::ShaderList* l, rt::Int instance) {
    for (; l && instance > 0; instance--) l = l->next;
    if (!l) throw rt::Error(u"Shader list shorter than its program");
    return l->s;
}

}  // namespace

ShaderManager::ShaderManager() : globals(new gsl::Globals()) {}

gsl::RuntimeShader* ShaderManager::compileShaders(gsl::ShaderList* shaders) {
    rt::String key = u"";
    for (gsl::ShaderList* l = shaders; l; l = l->next) l->s->updateConstants(globals);
    for (gsl::ShaderList* l = shaders; l; l = l->next)
        key += l->s->getShaderClass()->name + u"#" + rt::String::ofInt(l->s->constBits) + u";";
    if (gsl::RuntimeShader* s = programs->get(key)) return s;
    gsl::RuntimeShader* s = link(shaders);
    programs->set(key, s);
    return s;
}

void ShaderManager::fillGlobals(shader::Buffers* buf, gsl::RuntimeShader* s) {
    // The 2D programs read no global.
}

void ShaderManager::fillParams(shader::Buffers* buf, gsl::RuntimeShader* s, gsl::ShaderList* shaders) {
    for (auto [data, out] : {std::pair{s->vertex, buf->vertex}, {s->fragment, buf->fragment}}) {
        for (gsl::AllocParam* p = data->params; p; p = p->next)
            put(out->params, p->pos, p->type, at(shaders, p->instance)->getParamValue(p->index));
        rt::Int k = 0;
        for (gsl::AllocParam* p = data->textures; p; p = p->next, k++)
            out->tex->set(k, dynamic_cast<mat::Texture*>(at(shaders, p->instance)->getParamValue(p->index).asObject()));
    }
}

}  // namespace g3d::pass
