#pragma once
// Helpers for the game shaders' link tests: the game's 2D base shader set up to draw clip space
// as it is, a bare shader that routes one of its extra outputs to the colour output (the part
// the lit layers' output wiring plays), parameter filling that also covers vector arrays,
// integers and the globals, and a fixture drawing a 64 x 64 quad. Header-only.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "g3d/Vector.h"
#include "g3d/mat/Filter.h"
#include "g3d/mat/Texture.h"
#include "g3d/mat/Wrap.h"
#include "g3d/shader/LinkSupport.h"
#include "gcore/Pixels.h"
#include "gsl/Error.h"
#include "gsl/ShaderClass.h"
#include "gsl/SharedShader.h"
#include "rt/Bytes.h"
#include "shader/Base2d.h"

namespace gametest {

using gltest::Rgba;
using linktest::str;

inline g3d::mat::Texture* texture(rt::Int w, rt::Int h, std::initializer_list<Rgba> texels, bool repeat = false) {
    auto* t = new g3d::mat::Texture(w, h);
    auto* bytes = rt::Bytes::alloc(w * h * 4);
    rt::Int i = 0;
    for (Rgba c : texels)
        for (rt::Int x : {c.r, c.g, c.b, c.a}) bytes->set(i++, x);
    t->uploadPixels(new gcore::Pixels(w, h, bytes, gcore::PixelFormat::RGBA));
    t->set_filter(g3d::mat::Filter::Nearest);
    if (repeat) t->set_wrap(g3d::mat::Wrap::Repeat);
    return t;
}
inline g3d::mat::Texture* texture2x2(std::initializer_list<Rgba> texels) { return texture(2, 2, texels); }
inline g3d::mat::Texture* plain(Rgba c, bool repeat = false) { return texture(1, 1, {c}, repeat); }

// The game's base shader drawing positions as they are: clip space is the scene.
inline shader::Base2d* base() {
    auto* b = new shader::Base2d();
    b->filterMatrixA__->set(1, 0, 0);
    b->filterMatrixB__->set(0, 1, 0);
    b->viewport__->set(0, 0, 1, 1);
    return b;
}

// A shader without constants whose program the caller gives.
class Bare : public gsl::Shader {
public:
    void updateConstants(gsl::Globals* globals) override {
        constBits = 0;
        updateConstantsFinal(globals);
    }
};

// A bare shader, listed last, whose fragment code puts `expr` (a Vec4 over the variables
// declared in `decls`) in output.color, which the output shader then writes out: the part the
// lit layers' choice of outputs plays.
inline gsl::Shader* route(const char16_t* decls, const char16_t* expr) {
    auto* s = new Bare();
    rt::String text = rt::String(u"var output : {var output.color : Vec4};\n") +
                      rt::String::fromUnits(decls) + u"\nfunction fragment() : Void {\n\toutput.color = " + rt::String::fromUnits(expr) + u";\n}\n";
    s->shader = new gsl::SharedShader(text, u"test.Route");
    s->priority = 1000;
    s->updateConstantsFinal(nullptr);
    return s;
}
// Routes one member of the base shader's extra outputs ("glow", "displace"...).
inline gsl::Shader* routeOutput(const char16_t* member) {
    rt::String m = rt::String::fromUnits(member);
    auto* s = new Bare();
    rt::String text = rt::String(u"var output : {var output.color : Vec4};\n") +
                      u"var preOutput : {var preOutput." + m + u" : Vec4};\nfunction fragment() : Void {\n\toutput.color = preOutput." +
                      m + u";\n}\n";
    s->shader = new gsl::SharedShader(text, u"test.Route");
    s->priority = 1000;
    s->updateConstantsFinal(nullptr);
    return s;
}

// Writes a global (`time`, `reflectedDefault`) wherever a stage keeps it.
inline bool putGlobal(linktest::Program& p, const rt::String& name, std::initializer_list<float> values) {
    bool found = false;
    for (auto [half, globals] : {std::pair{&p.vertex, p.b->vertex->globals}, {&p.fragment, p.b->fragment->globals}})
        for (gsl::TVar* v : *half->f->varMap->keys()) {
            if (v->name != name || v->kind != gsl::VarKind::Global) continue;
            rt::Int pos = half->f->varMap->get(v)->pos;
            for (float x : values) globals->set(pos++, x);
            found = true;
        }
    return found;
}

// Every parameter from its shader, as the shader manager fills a draw: linktest's filling plus
// the vector arrays and the integers that stayed parameters.
inline void fill(linktest::Program& p) {
    for (gsl::AllocatedVar* a : *p.r.linker->allVars) {
        if (a->v->kind != gsl::VarKind::Param || a->v->type->is(gsl::Type::Kind::TStruct)) continue;
        gsl::Type* t = a->v->type;
        bool vecArray = t->is(gsl::Type::Kind::TArray) && t->elem->is(gsl::Type::Kind::TVec);
        if (!vecArray && !t->is(gsl::Type::Kind::TInt)) continue;
        gsl::Shader* sh = (*p.r.shaders)[a->instanceIndex];
        rt::Int id = (*a->merged)[0]->id;
        if (!sh->instance->params->exists(id)) continue;   // a constant, folded
        rt::Dyn value = sh->getParamValue(sh->instance->params->get(id));
        if (t->is(gsl::Type::Kind::TInt)) {
            p.put(a->v->name, {static_cast<float>(value.asInt())});
            continue;
        }
        auto* list = static_cast<rt::Array<g3d::Vector*>*>(value.asObject());
        auto* floats = new rt::Array<float>();
        for (rt::Int i = 0; i < list->length() && i < t->count.n; i++) {
            g3d::Vector* v = (*list)[i];
            if (!v) break;
            for (rt::Float x : {v->x, v->y, v->z, v->w}) floats->push(static_cast<float>(x));
        }
        p.putAll(a->v->name, floats);
    }
}

// The four quarters of the target, each showing one texel of a 2 x 2 texture drawn over it.
inline const rt::Int QUARTERS[4][2] = {{16, 16}, {48, 16}, {16, 48}, {48, 48}};
inline const Rgba BLUE = {0, 0, 255, 255};

class Gpu : public gltest::GpuTest {
protected:
    // Draws the program over the whole 64 x 64 target cleared to blue, with the 2D base
    // shader's vertices (position, uv, colour) when `vertexColor` is given, else the screen
    // quad's (position, uv). Time is `time` seconds.
    gcore::Pixels* draw(linktest::Program& p, const float* vertexColor = nullptr, float time = 0) {
        // linktest's filling reads every array as numbers: vector arrays are left to ours.
        bool arrays = false;
        for (gsl::AllocatedVar* a : *p.r.linker->allVars)
            if (a->v->kind == gsl::VarKind::Param && a->v->type->is(gsl::Type::Kind::TArray)) arrays = true;
        if (!arrays) p.fill();
        else fillWithoutArrays(p);
        gametest::fill(p);
        putGlobal(p, u"time", {time});
        return drawFilled(p, vertexColor);
    }
    // Draws with the parameters and globals as the caller left them.
    gcore::Pixels* drawFilled(linktest::Program& p, const float* vertexColor) {
        auto* v = new rt::Array<float>();
        for (auto [x, y] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {-1.f, 1.f}, {1.f, 1.f}}) {
            for (float f : {x, y, (x + 1) / 2, (y + 1) / 2}) v->push(f);
            if (vertexColor)
                for (int i = 0; i < 4; i++) v->push(vertexColor[i]);
        }
        g3d::Buffer* quad = g3d::Buffer::ofFloats(v, vertexColor ? 8 : 4, {g3d::BufferFlag::Quads, g3d::BufferFlag::RawFormat});
        g3d::mat::Texture* out = target();
        engine->pushTarget(out);
        engine->clear(0xFF0000FF);
        try {
            use(p.s, p.b);
            drawQuad(quad);
        } catch (const rt::Error& e) {
            ADD_FAILURE() << str(e.message()) << "\n" << p.code();
        }
        engine->popTarget();
        return out->capturePixels();
    }
    gcore::Pixels* draw(linktest::Program& p, std::initializer_list<float> vertexColor, float time = 0) {
        float c[4];
        int i = 0;
        for (float x : vertexColor) c[i++] = x;
        return draw(p, c, time);
    }
    gcore::Pixels* drawFilled(linktest::Program& p, std::initializer_list<float> vertexColor) {
        float c[4];
        int i = 0;
        for (float x : vertexColor) c[i++] = x;
        return drawFilled(p, c);
    }

    // linktest's filling for the floats, vectors and textures of a program that also has
    // vector arrays.
    static void fillWithoutArrays(linktest::Program& p) {
        for (gsl::AllocatedVar* a : *p.r.linker->allVars) {
            if (a->v->kind != gsl::VarKind::Param) continue;
            gsl::Type* t = a->v->type;
            gsl::Shader* sh = (*p.r.shaders)[a->instanceIndex];
            rt::Int id = (*a->merged)[0]->id;
            if (!sh->instance->params->exists(id)) continue;
            rt::Dyn value = sh->getParamValue(sh->instance->params->get(id));
            switch (t->kind) {
            case gsl::Type::Kind::TFloat: p.put(a->v->name, {static_cast<float>(value.asFloat())}); break;
            case gsl::Type::Kind::TVec: {
                auto* v = static_cast<g3d::Vector*>(value.asObject());
                const float all[4] = {static_cast<float>(v->x), static_cast<float>(v->y), static_cast<float>(v->z),
                                      static_cast<float>(v->w)};
                auto* floats = new rt::Array<float>();
                for (rt::Int i = 0; i < t->size; i++) floats->push(all[i]);
                p.putAll(a->v->name, floats);
                break;
            }
            case gsl::Type::Kind::TSampler2D: p.texture(a->v->name, static_cast<g3d::mat::Texture*>(value.asObject())); break;
            default: break;
            }
        }
    }

    void expectQuarters(gcore::Pixels* px, const Rgba (&expect)[4], const std::string& what) {
        for (int q = 0; q < 4; q++)
            gltest::expectNear(gltest::at(px, QUARTERS[q][0], QUARTERS[q][1]), expect[q], (what + ", quarter " + std::to_string(q)).c_str());
    }
};

}  // namespace gametest
