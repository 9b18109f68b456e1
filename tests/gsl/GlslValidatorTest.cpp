// Every GLSL program the shader compiler writes for the engine's and the game's shaders, checked
// by the reference validator (glslangValidator) as GLSL ES 3.00, the oldest version the driver
// writes for: Mesa accepting a program is one opinion, the validator a second, stricter one.
//
// Each program of the tree is drawn the way the engine draws it: a program that writes outputs of
// its own (the screen shaders) alone, any other after the engine's 2D base shader, its mesh base
// shader and the game's 2D base shader, under the pass's output shader; each with its constants
// all off and all on.
// Combinations the linker refuses are not programs the engine can write and are left out, but
// every program must take part in at least one that links.
#include <gtest/gtest.h>

#include <unistd.h>

#include <initializer_list>
#include <iterator>
#include <string>

#include "g3d/pass/ShaderManager.h"
#include "g3d/shader/DirShadow.h"
#include "gsl/Cache.h"
#include "gsl/DynamicShader.h"
#include "gsl/Error.h"
#include "gsl/Globals.h"
#include "gsl/GlslOut.h"
#include "gsl/RuntimeShader.h"
#include "gsl/RuntimeShaderData.h"
#include "gsl/ShaderList.h"
#include "gsl/SharedShader.h"
#include "gsl/Tools.h"
#include "ProgramFiles.h"
#include "rt/File.h"
#include "support/OutsideTools.h"

using namespace gsl;

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

// Runs the validator on the two stages linked as one program; "" when it accepts them, else its
// report.
std::string validate(const std::string& tool, const std::string& dir, int n, const rt::String& vertex,
                     const rt::String& fragment) {
    std::string base = dir + "/p" + std::to_string(n);
    rt::File::saveText(rt::String::fromUtf8(base + ".vert"), vertex);
    rt::File::saveText(rt::String::fromUtf8(base + ".frag"), fragment);
    return vvtest::runCommand(tool + " -l " + base + ".vert " + base + ".frag");
}

bool writesOwnOutputs(SharedShader* s) {
    for (TVar* v : *s->data->vars)
        if (v->kind == VarKind::Output) return true;
    return false;
}

// Every constant parameter of the program on (booleans true, integers at their maximum, or 1).
void allConstantsOn(DynamicShader* d) {
    for (TVar* v : *d->shader->data->vars) {
        if (v->kind != VarKind::Param || !v->qualifiers) continue;
        for (VarQualifier* q : *v->qualifiers) {
            if (q->kind != VarQualifier::Kind::Const) continue;
            if (v->type->is(Type::Kind::TBool)) d->hscriptSet(v->name, rt::Dyn(true));
            else d->hscriptSet(v->name, rt::Dyn(q->hasMax ? q->max : rt::Int(1)));
        }
    }
}

// The shader object of a program. The table of a dynamic shader holds no channels yet, so the
// one program with a channel parameter is drawn through its own class.
Shader* shaderOf(SharedShader* p, bool on) {
    if (p->data->name == u"g3d.shader.DirShadow") {
        auto* s = new g3d::shader::DirShadow();
        s->enable__ = on;
        return s;
    }
    auto* d = new DynamicShader(p);
    if (on) allConstantsOn(d);
    return d;
}

}  // namespace

TEST(gsl_GlslValidator, EveryWrittenProgramIsValidGlslEs300) {
    std::string tool = vvtest::onPath("glslangValidator");
    if (tool.empty()) GTEST_SKIP() << "glslangValidator is not installed (package glslang-tools, installed by scripts/setup)";

    rt::String root = rt::String::fromUtf8(VV_SOURCE_DIR);
    auto* files = new rt::Array<rt::String>();
    for (const char16_t* top : {u"gsl", u"g3d", u"libs", u"src"}) gsltest::collectPrograms(root + u"/" + rt::String::fromUnits(top), rt::String::fromUnits(top), files);
    ASSERT_GT(files->length(), 0);
    auto program = [&](const rt::String& f) {
        return new SharedShader(rt::File::getText(root + u"/" + f), f.substr(0, f.length() - 4).replace(u"/", u"."));
    };
    SharedShader* base2d = program(u"g3d/shader/Base2d.gsl");
    SharedShader* baseMesh = program(u"g3d/shader/BaseMesh.gsl");
    SharedShader* gameBase = program(u"src/shader/Base2d.gsl");

    std::string dir = testing::TempDir() + "vv_glslang_" + std::to_string(getpid());
    rt::File::createDirectory(rt::String::fromUtf8(dir));
    Cache* saved = Cache::INST;
    Cache::set(new Cache());
    auto* manager = new g3d::pass::ShaderManager();
    auto* seen = new rt::Map<rt::String, bool>();  // by the two texts
    int checked = 0;
    auto* programs = new rt::Array<SharedShader*>();
    for (const rt::String& f : *files) {
        try {
            programs->push(program(f));
        } catch (const rt::Error& e) {
            ADD_FAILURE() << str(f) << " does not read: " << str(e.message());
        }
    }
    for (SharedShader* p : *programs) {
        rt::String f = p->data->name;
        bool own = writesOwnOutputs(p);
        int linked = 0;
        std::string refusals;
        // Draws the program after the shaders before it; false when the linker refuses the list.
        auto draw = [&](std::initializer_list<SharedShader*> before) {
            bool any = false;
            for (bool on : {false, true}) {
                ShaderList* list = new ShaderList(shaderOf(p, on));
                std::string what = str(f);
                for (auto it = std::rbegin(before); it != std::rend(before); ++it) {
                    list = new ShaderList(shaderOf(*it, false), list);
                    what += " after " + str((*it)->data->name);
                }
                what += on ? ", constants on" : ", constants off";
                RuntimeShader* r = nullptr;
                try {
                    if (own) {
                        for (ShaderList* l = list; l; l = l->next) l->s->updateConstants(new Globals());
                        r = Cache::INST->link(list);
                    } else {
                        r = manager->compileShaders(list);
                    }
                } catch (const rt::Error& e) {
                    Error* g = Error::of(e);
                    refusals += "\n  " + what + ": " + str(g ? g->toString() : e.message());
                    continue;
                }
                any = true;
                auto* out = new GlslOut();
                out->glES = 3.0;
                out->version = 300;
                rt::String vertex = out->run(r->vertex->data);
                rt::String fragment = out->run(r->fragment->data);
                rt::String key = vertex + u"\n//--\n" + fragment;
                if (seen->exists(key)) continue;
                seen->set(key, true);
                std::string report = validate(tool, dir, checked++, vertex, fragment);
                EXPECT_EQ(report, "") << what << "\n--- vertex\n" << str(vertex) << "\n--- fragment\n" << str(fragment);
            }
            return any;
        };
        if (own) {
            linked += draw({});
        } else {
            for (SharedShader* base : {base2d, baseMesh, gameBase})
                if (base != p) linked += draw({base});
        }
        // A program that needs a value another one computes (a light's normal, a glow's
        // strength) is drawn after the first program that gives it.
        for (rt::Int h = 0; h < programs->length() && linked == 0; h++) {
            SharedShader* helper = (*programs)[h];
            if (helper == p || writesOwnOutputs(helper)) continue;
            for (SharedShader* base : {base2d, gameBase})
                if (helper != base && linked == 0) linked += draw({base, helper});
        }
        EXPECT_GT(linked, 0) << str(f) << " links in no draw:" << refusals;
    }
    Cache::set(saved);
    EXPECT_GT(checked, 0);
    for (const rt::String& name : *rt::File::readDirectory(rt::String::fromUtf8(dir)))
        rt::File::deleteFile(rt::String::fromUtf8(dir + "/") + name);
    rt::File::deleteDirectory(rt::String::fromUtf8(dir));
}
