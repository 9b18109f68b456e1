#pragma once
// Helpers for the shader library's link tests: a draw's shader list taken by hand through the
// linker, the stage splitter, the dead-code pass and the flattener, as the shader cache does,
// then written as GLSL, compiled on Mesa and drawn with hand-filled parameter buffers (the
// shader manager's column-by-column matrix layout included). Header-only.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/shader/Buffers.h"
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
#include "sdl/GL.h"

namespace linktest {

inline std::string str(const rt::String& s) { return s.toStdString(); }

struct Linked {
    gsl::ShaderData* linked = nullptr;
    std::string linkedText;
    gsl::ShaderData* vertex = nullptr;
    gsl::ShaderData* fragment = nullptr;
    gsl::Linker* linker = new gsl::Linker();
    rt::Array<gsl::Shader*>* shaders = nullptr;   // the list, in link order
};

// Whether a program writes outputs of its own (the screen shaders); a 2D program leaves its
// colour in output.color for the pass's output shader to write out.
inline bool hasOutputs(gsl::ShaderData* s) {
    for (gsl::TVar* v : *s->vars)
        if (v->kind == gsl::VarKind::Output) return true;
    return false;
}

// Links the specialised programs of the shaders, in list order, followed (last in the link
// order, as the shader cache puts it) by the output shader of output.color when no program
// writes outputs itself, and trims the two stages.
inline Linked link(rt::Array<gsl::Shader*>* shaders) {
    auto* globals = new gsl::Globals();
    auto* programs = new rt::Array<gsl::ShaderData*>();
    bool outputs = false;
    for (gsl::Shader* s : *shaders) {
        s->updateConstants(globals);
        programs->push(s->instance->shader);
        outputs = outputs || hasOutputs(s->instance->shader);
    }
    if (!outputs) {
        auto* list = new rt::Array<gsl::Output*>();
        auto* color = new gsl::Output(gsl::Output::Kind::Value);
        color->path = u"output.color";
        list->push(color);
        programs->push((new gsl::Cache())->getLinkShader(list)->instance->shader);
    }
    Linked r;
    r.linked = r.linker->link(programs);
    r.linkedText = str(gsl::Printer::shaderToString(r.linked));
    gsl::SplitResult split = (new gsl::Splitter())->split(r.linked);
    gsl::DceResult trimmed = (new gsl::Dce())->dce(split.vertex, split.fragment);
    r.vertex = trimmed.vertex;
    r.fragment = trimmed.fragment;
    r.shaders = shaders;
    return r;
}
inline Linked link(std::initializer_list<gsl::Shader*> shaders) { return link(new rt::Array<gsl::Shader*>(shaders)); }

// A GLSL ES 3.0 writer. The driver writes both stages of a program with one writer: the names
// it picks tie each vertex output to the fragment input of the same variable.
inline gsl::GlslOut* glslWriter() {
    auto* out = new gsl::GlslOut();
    out->glES = 3.0;
    out->version = 300;
    return out;
}

// The GLSL ES 3.0 text of a trimmed stage on its own.
inline rt::String glsl(gsl::ShaderData* stage) { return glslWriter()->run(stage); }

// Compiles and links the two stages on the current GL context; failures name the GLSL text.
inline void expectCompiles(gsl::ShaderData* vertex, gsl::ShaderData* fragment, const std::string& what) {
    constexpr rt::Int VERTEX_SHADER = 0x8B31, FRAGMENT_SHADER = 0x8B30, COMPILE_STATUS = 0x8B81, LINK_STATUS = 0x8B82;
    gsl::GlslOut* out = glslWriter();
    rt::String vtext = out->run(vertex);
    rt::String ftext = out->run(fragment);
    rt::UInt program = sdl::GL::createProgram();
    for (auto [type, text] : {std::pair{VERTEX_SHADER, vtext}, {FRAGMENT_SHADER, ftext}}) {
        rt::UInt sh = sdl::GL::createShader(type);
        sdl::GL::shaderSource(sh, text);
        sdl::GL::compileShader(sh);
        EXPECT_NE(sdl::GL::getShaderParameter(sh, COMPILE_STATUS), 0)
            << what << "\n" << str(sdl::GL::getShaderInfoLog(sh)) << "\n" << str(text);
        sdl::GL::attachShader(program, sh);
    }
    sdl::GL::linkProgram(program);
    EXPECT_NE(sdl::GL::getProgramParameter(program, LINK_STATUS), 0)
        << what << "\n" << str(sdl::GL::getProgramInfoLog(program)) << "\n" << str(vtext) << "\n" << str(ftext);
}
inline void expectCompiles(const Linked& r, const std::string& what) { expectCompiles(r.vertex, r.fragment, what); }

// One flattened half and where its values go.
struct Half {
    gsl::Flatten* f = nullptr;
    gsl::RuntimeShaderData* d = nullptr;
    rt::Map<rt::String, rt::Int>* textureSlots = new rt::Map<rt::String, rt::Int>();  // by variable name
};

// A runtime shader half from a trimmed stage, flattened and sized as the shader cache does,
// with its texture table grouped by sampler kind.
inline Half flattened(gsl::ShaderData* s, gsl::FunctionKind kind) {
    Half h;
    h.f = new gsl::Flatten();
    auto* d = h.d = new gsl::RuntimeShaderData();
    d->vertex = kind == gsl::FunctionKind::Vertex;
    d->data = h.f->flatten(s, kind);
    rt::String prefix = d->vertex ? rt::String(u"vertex") : rt::String(u"fragment");
    gsl::AllocParam* last = nullptr;
    for (gsl::TVar* g : *h.f->allocData->keys()) {
        if (g->name == prefix + u"Params") d->paramsSize = g->type->count.n;
        if (g->name == prefix + u"Globals") d->globalsSize = g->type->count.n;
        if (g->name != prefix + u"Textures" && g->name != prefix + u"TexturesCube" && g->name != prefix + u"TexturesArray")
            continue;
        for (gsl::Flatten::Alloc* a : *h.f->allocData->get(g)) {
            auto* p = new gsl::AllocParam(a->v->name, a->pos, 0, 0, a->v->type);
            if (last)
                last->next = p;
            else
                d->textures = p;
            last = p;
            h.textureSlots->set(a->v->name, d->texturesCount++);
        }
    }
    return h;
}

// A linked program ready to draw: its runtime shader, both halves and their buffers.
struct Program {
    Linked r;
    Half vertex, fragment;
    gsl::RuntimeShader* s = nullptr;
    g3d::shader::Buffers* b = nullptr;

    explicit Program(Linked linked) : r(linked) {
        vertex = flattened(r.vertex, gsl::FunctionKind::Vertex);
        fragment = flattened(r.fragment, gsl::FunctionKind::Fragment);
        s = new gsl::RuntimeShader();
        s->id = gsl::RuntimeShader::UID++;
        s->vertex = vertex.d;
        s->fragment = fragment.d;
        b = new g3d::shader::Buffers(s);
    }

    // Writes floats at the slot of parameter `name` in whichever stage keeps it; false when
    // none does (the dead-code pass dropped it).
    bool putAll(const rt::String& name, rt::Array<float>* values) {
        bool found = false;
        for (auto [half, params] : {std::pair{&vertex, b->vertex->params}, {&fragment, b->fragment->params}})
            for (gsl::TVar* v : *half->f->varMap->keys()) {
                if (v->name != name) continue;
                rt::Int pos = half->f->varMap->get(v)->pos;
                for (float x : *values) params->set(pos++, x);
                found = true;
            }
        return found;
    }
    bool put(const rt::String& name, std::initializer_list<float> values) {
        return putAll(name, new rt::Array<float>(values));
    }
    // A matrix as the shader manager writes it: for each column, its rows (three rows and a
    // zero for a mat3).
    static rt::Array<float>* matrixFloats(g3d::Matrix* m, bool mat3) {
        const rt::Float e[4][4] = {{m->_11, m->_12, m->_13, m->_14},
                                   {m->_21, m->_22, m->_23, m->_24},
                                   {m->_31, m->_32, m->_33, m->_34},
                                   {m->_41, m->_42, m->_43, m->_44}};
        auto* floats = new rt::Array<float>();
        for (int c = 0; c < (mat3 ? 3 : 4); c++)
            for (int r = 0; r < 4; r++) floats->push(mat3 && r == 3 ? 0.f : static_cast<float>(e[r][c]));
        return floats;
    }
    bool texture(const rt::String& name, g3d::mat::Texture* t) {
        bool found = false;
        if (vertex.textureSlots->exists(name)) {
            b->vertex->tex->set(vertex.textureSlots->get(name), t);
            found = true;
        }
        if (fragment.textureSlots->exists(name)) {
            b->fragment->tex->set(fragment.textureSlots->get(name), t);
            found = true;
        }
        return found;
    }
    // Every parameter of the program from the shader of the list it belongs to, read through
    // getParamValue by the index its instance gives it, as the shader manager fills a draw.
    void fill() {
        for (gsl::AllocatedVar* a : *r.linker->allVars) {
            if (a->v->kind != gsl::VarKind::Param || a->v->type->is(gsl::Type::Kind::TStruct)) continue;
            // Constants were folded into the specialised programs.
            if (a->v->type->is(gsl::Type::Kind::TBool) || a->v->type->is(gsl::Type::Kind::TInt)) continue;
            gsl::Shader* sh = (*r.shaders)[a->instanceIndex];
            rt::Int id = (*a->merged)[0]->id;
            if (!sh->instance->params->exists(id)) {
                ADD_FAILURE() << "no parameter index for " << str(a->v->name);
                continue;
            }
            rt::Dyn value = sh->getParamValue(sh->instance->params->get(id));
            gsl::Type* t = a->v->type;
            switch (t->kind) {
            case gsl::Type::Kind::TFloat: put(a->v->name, {static_cast<float>(value.asFloat())}); break;
            case gsl::Type::Kind::TVec: {
                auto* v = static_cast<g3d::Vector*>(value.asObject());
                const float all[4] = {static_cast<float>(v->x), static_cast<float>(v->y), static_cast<float>(v->z),
                                      static_cast<float>(v->w)};
                auto* floats = new rt::Array<float>();
                for (rt::Int i = 0; i < t->size; i++) floats->push(all[i]);
                putAll(a->v->name, floats);
                break;
            }
            case gsl::Type::Kind::TMat3:
            case gsl::Type::Kind::TMat4:
                putAll(a->v->name, matrixFloats(static_cast<g3d::Matrix*>(value.asObject()), t->is(gsl::Type::Kind::TMat3)));
                break;
            case gsl::Type::Kind::TArray: {
                // No more entries than the array holds: a blur's offsets may outnumber its taps.
                auto* list = static_cast<rt::Array<rt::Float>*>(value.asObject());
                auto* floats = new rt::Array<float>();
                for (rt::Int i = 0; i < list->length() && i < t->count.n; i++) floats->push(static_cast<float>((*list)[i]));
                putAll(a->v->name, floats);
                break;
            }
            case gsl::Type::Kind::TSampler2D:
            case gsl::Type::Kind::TSamplerCube: texture(a->v->name, static_cast<g3d::mat::Texture*>(value.asObject())); break;
            default: ADD_FAILURE() << "unexpected parameter type of " << str(a->v->name);
            }
        }
    }

    std::string code() const { return str(s->vertex->code) + "\n" + str(s->fragment->code); }
};

}  // namespace linktest
