#include "gsl/CacheFile.h"

#include <cstdio>

#include "g3d/Engine.h"
#include "gcore/MainLoop.h"
#include "gcore/Math.h"
#include "gcore/Res.h"
#include "gcore/SerialValues.h"
#include "gcore/TextSerializer.h"
#include "gcore/TextUnserializer.h"
#include "gcore/fs/FileEntry.h"
#include "gcore/res/Any.h"
#include "gcore/res/Loader.h"
#include "gsl/AllocGlobal.h"
#include "gsl/AllocParam.h"
#include "gsl/Globals.h"
#include "gsl/Printer.h"
#include "gsl/RuntimeShader.h"
#include "gsl/ShaderClass.h"
#include "gsl/ShaderInstance.h"
#include "gsl/ShaderList.h"
#include "gsl/SharedShader.h"
#include "gsl/TreeText.h"
#include "rt/Clock.h"
#include "rt/Digest.h"
#include "rt/Error.h"
#include "rt/File.h"

namespace gsl {

namespace {

[[noreturn]] void assertFail() { throw rt::Error(u"assert"); }

const char16_t* const OUTPUT_NAME = u"gsl.Output";
const char16_t* const OUTPUT_CTORS[] = {u"Const", u"Value", u"PackNormal", u"PackFloat", u"Vec2", u"Vec3", u"Vec4", u"Swiz"};
const char16_t* const COMPONENT_CTORS[] = {u"X", u"Y", u"Z", u"W"};

void registerEnums() {
    static bool done = false;
    if (done) return;
    done = true;
    TreeText::registerEnums();
    auto* names = new rt::Array<rt::String>();
    for (const char16_t* c : OUTPUT_CTORS) names->push(rt::String::fromUnits(c));
    gcore::TextUnserializer::registerEnum(rt::String::fromUnits(OUTPUT_NAME), names);
}

rt::String hexBits(rt::Int bits) {
    rt::String hex = u"";
    for (rt::UInt v = static_cast<rt::UInt>(bits); v != 0; v >>= 4) hex = rt::String::fromCharCode(u"0123456789ABCDEF"[v & 15]) + hex;
    return hex.length() == 0 ? rt::String(u"0") : hex;
}

// -- object texts --

rt::Dyn enumValue(const char16_t* name, const char16_t* const* ctors, rt::Int index, std::initializer_list<rt::Dyn> args) {
    auto* a = new rt::Array<rt::Dyn>();
    for (const rt::Dyn& x : args) a->push(x);
    return rt::Dyn(static_cast<rt::Object*>(
        new gcore::SerialEnum(rt::String::fromUnits(name), index, rt::String::fromUnits(ctors[index]), a)));
}

rt::Dyn outputValue(Output* o) {
    auto idx = static_cast<rt::Int>(o->kind);
    switch (o->kind) {
    case Output::Kind::Const: return enumValue(OUTPUT_NAME, OUTPUT_CTORS, idx, {rt::Dyn(o->value)});
    case Output::Kind::Value:
        return enumValue(OUTPUT_NAME, OUTPUT_CTORS, idx, {rt::Dyn(o->path), o->hasSize ? rt::Dyn(o->size) : rt::Dyn()});
    case Output::Kind::PackNormal:
    case Output::Kind::PackFloat: return enumValue(OUTPUT_NAME, OUTPUT_CTORS, idx, {outputValue(o->inner)});
    case Output::Kind::Vec2:
    case Output::Kind::Vec3:
    case Output::Kind::Vec4: {
        auto* list = new rt::DynArray();
        for (Output* x : *o->list) list->push(outputValue(x));
        return enumValue(OUTPUT_NAME, OUTPUT_CTORS, idx, {rt::Dyn(list)});
    }
    case Output::Kind::Swiz: {
        auto* comps = new rt::DynArray();
        for (Component c : *o->comps)
            comps->push(enumValue(u"gsl.Component", COMPONENT_CTORS, static_cast<rt::Int>(c), {}));
        return enumValue(OUTPUT_NAME, OUTPUT_CTORS, idx, {outputValue(o->inner), rt::Dyn(comps)});
    }
    }
    assertFail();
}

[[noreturn]] void invalid() { throw rt::Error(u"Invalid shader cache object"); }

gcore::SerialEnum* enumOf(const rt::Dyn& v, const char16_t* name) {
    auto* e = v.kind() == rt::Dyn::Kind::Object ? dynamic_cast<gcore::SerialEnum*>(v.asObject()) : nullptr;
    if (!e || !(e->enumName == rt::String::fromUnits(name))) invalid();
    return e;
}

rt::Dyn arg(gcore::SerialEnum* e, rt::Int i) {
    if (i >= e->args->length()) invalid();
    return (*e->args)[i];
}

rt::DynArray* listOf(const rt::Dyn& v) {
    if (v.kind() != rt::Dyn::Kind::Array) invalid();
    return v.asArray();
}

rt::DynRecord* recordOf(const rt::Dyn& v) {
    if (v.kind() != rt::Dyn::Kind::Record) invalid();
    return v.asRecord();
}

rt::Int intField(rt::DynRecord* r, const char16_t* name) {
    rt::Dyn v = r->get(rt::String::fromUnits(name));
    if (v.kind() != rt::Dyn::Kind::Int) invalid();
    return v.asInt();
}

Output* outputOf(const rt::Dyn& v) {
    gcore::SerialEnum* e = enumOf(v, OUTPUT_NAME);
    if (e->index < 0 || e->index > static_cast<rt::Int>(Output::Kind::Swiz)) invalid();
    auto* o = new Output(static_cast<Output::Kind>(e->index));
    switch (o->kind) {
    case Output::Kind::Const: o->value = arg(e, 0).asFloat(); break;
    case Output::Kind::Value: {
        if (arg(e, 0).kind() != rt::Dyn::Kind::String) invalid();
        o->path = arg(e, 0).asString();
        rt::Dyn size = e->args->length() > 1 ? arg(e, 1) : rt::Dyn();
        o->hasSize = size.kind() == rt::Dyn::Kind::Int;
        if (o->hasSize) o->size = size.asInt();
        break;
    }
    case Output::Kind::PackNormal:
    case Output::Kind::PackFloat: o->inner = outputOf(arg(e, 0)); break;
    case Output::Kind::Vec2:
    case Output::Kind::Vec3:
    case Output::Kind::Vec4:
        o->list = new rt::Array<Output*>();
        for (const rt::Dyn& x : *listOf(arg(e, 0))) o->list->push(outputOf(x));
        break;
    case Output::Kind::Swiz:
        o->inner = outputOf(arg(e, 0));
        o->comps = new rt::Array<Component>();
        for (const rt::Dyn& x : *listOf(arg(e, 1))) {
            gcore::SerialEnum* c = enumOf(x, u"gsl.Component");
            if (c->index < 0 || c->index > 3) invalid();
            o->comps->push(static_cast<Component>(c->index));
        }
        break;
    }
    return o;
}

rt::Dyn rec(std::initializer_list<std::pair<const char16_t*, rt::Dyn>> fields) {
    auto* r = new rt::DynRecord();
    for (const auto& [k, v] : fields) r->set(rt::String::fromUnits(k), v);
    return rt::Dyn(r);
}

rt::Dyn globalValue(TreeText* t, AllocGlobal* g) {
    if (!g) return rt::Dyn();
    return rec({{u"pos", rt::Dyn(g->pos)}, {u"gid", rt::Dyn(g->gid)}, {u"path", rt::Dyn(g->path)}, {u"type", t->typeValue(g->type)}});
}

rt::Dyn paramList(TreeText* t, AllocParam* p) {
    auto* list = new rt::DynArray();
    for (; p; p = p->next)
        list->push(rec({{u"name", rt::Dyn(p->name)},
                        {u"pos", rt::Dyn(p->pos)},
                        {u"instance", rt::Dyn(p->instance)},
                        {u"index", rt::Dyn(p->index)},
                        {u"type", t->typeValue(p->type)},
                        {u"perObjectGlobal", globalValue(t, p->perObjectGlobal)}}));
    return rt::Dyn(list);
}

rt::Dyn globalList(TreeText* t, AllocGlobal* g) {
    auto* list = new rt::DynArray();
    for (; g; g = g->next) list->push(globalValue(t, g));
    return rt::Dyn(list);
}

rt::Dyn halfValue(TreeText* t, RuntimeShaderData* d) {
    return rec({{u"vertex", rt::Dyn(d->vertex)},
                {u"data", t->shaderValue(d->data)},
                {u"paramsSize", rt::Dyn(d->paramsSize)},
                {u"globalsSize", rt::Dyn(d->globalsSize)},
                {u"texturesCount", rt::Dyn(d->texturesCount)},
                {u"params", paramList(t, d->params)},
                {u"globals", globalList(t, d->globals)},
                {u"textures", paramList(t, d->textures)}});
}

AllocGlobal* globalOf(TreeText* t, const rt::Dyn& v) {
    rt::DynRecord* r = recordOf(v);
    rt::Dyn path = r->get(u"path");
    if (path.kind() != rt::Dyn::Kind::String) invalid();
    auto* g = new AllocGlobal(intField(r, u"pos"), path.asString(), t->type(r->get(u"type")));
    g->gid = intField(r, u"gid");
    return g;
}

AllocParam* paramsOf(TreeText* t, const rt::Dyn& v) {
    AllocParam* head = nullptr;
    AllocParam* last = nullptr;
    for (const rt::Dyn& x : *listOf(v)) {
        rt::DynRecord* r = recordOf(x);
        rt::Dyn name = r->get(u"name");
        if (name.kind() != rt::Dyn::Kind::String) invalid();
        auto* p = new AllocParam(name.asString(), intField(r, u"pos"), intField(r, u"instance"), intField(r, u"index"),
                                 t->type(r->get(u"type")));
        rt::Dyn g = r->get(u"perObjectGlobal");
        if (g.kind() != rt::Dyn::Kind::Null) p->perObjectGlobal = globalOf(t, g);
        if (last)
            last->next = p;
        else
            head = p;
        last = p;
    }
    return head;
}

AllocGlobal* globalsOf(TreeText* t, const rt::Dyn& v) {
    AllocGlobal* head = nullptr;
    AllocGlobal* last = nullptr;
    for (const rt::Dyn& x : *listOf(v)) {
        AllocGlobal* g = globalOf(t, x);
        if (last)
            last->next = g;
        else
            head = g;
        last = g;
    }
    return head;
}

RuntimeShaderData* halfOf(TreeText* t, const rt::Dyn& v) {
    rt::DynRecord* r = recordOf(v);
    auto* d = new RuntimeShaderData();
    rt::Dyn vertex = r->get(u"vertex");
    if (vertex.kind() != rt::Dyn::Kind::Bool) invalid();
    d->vertex = vertex.asBool();
    d->data = t->shaderData(r->get(u"data"));
    d->paramsSize = intField(r, u"paramsSize");
    d->globalsSize = intField(r, u"globalsSize");
    d->texturesCount = intField(r, u"texturesCount");
    d->params = paramsOf(t, r->get(u"params"));
    d->globals = globalsOf(t, r->get(u"globals"));
    d->textures = paramsOf(t, r->get(u"textures"));
    d->consts = new rt::Array<rt::Float>();
    return d;
}

// One combination of section 3.
struct Combination {
    rt::String spec;
    rt::String code;
    rt::Array<ShaderInstanceDesc*>* entries = nullptr;
};

}  // namespace

// -- the null shader --

namespace _CacheFile {

NullShader::NullShader() {
    priority = 0;
    initialize();
}

ShaderClass* NullShader::CLASS() {
    static ShaderClass* c = new ShaderClass(u"gsl._CacheFile.NullShader", Shader::CLASS(),
                                            u"var output : {var output.position : Vec4, var output.frag : Vec4};\n"
                                            u"\n"
                                            u"function vertex() : Void {\n"
                                            u"\toutput.position = vec4(0);\n"
                                            u"}\n"
                                            u"\n"
                                            u"function fragment() : Void {\n"
                                            u"\toutput.frag = vec4(0);\n"
                                            u"}\n");
    return c;
}

void NullShader::updateConstants(Globals* globals) {
    constBits = 0;
    updateConstantsFinal(globals);
}

}  // namespace _CacheFile

// -- the cache file --

rt::String CacheFile::FILENAME = u"res/shaders.cache";
bool CacheFile::USE_RESOURCE = false;
rt::Fn<void(const rt::String&)> CacheFile::print = [](const rt::String& line) { std::printf("%s\n", line.utf8()); };

CacheFile::CacheFile(bool allowCompile, bool recompileRT) : allowCompile(allowCompile), recompileRT(recompileRT) {
    if (!onMissingShader)
        onMissingShader = [this](ShaderList* list) {
            auto* parts = new rt::Array<rt::String>();
            for (ShaderList* l = list; l; l = l->next)
                parts->push(l->s->shader->data->name + u":" + rt::String::ofInt(l->s->constBits));
            print(u"Missing shader [" + rt::join(parts, u",") + u"]");
            return link(nullptr);
        };
    if (!onNewShader)
        onNewShader = [](RuntimeShader* r) {
            auto* parts = new rt::Array<rt::String>();
            for (ShaderInstanceDesc* d : *r->spec->instances)
                parts->push(d->shader->data->name + (d->bits == 0 ? rt::String(u"") : u":" + hexBits(d->bits)));
            print(u"New shader compiled " + rt::join(parts, u" "));
        };
    file = FILENAME;
    sourceFile = file + u"." + getPlatformTag();
    registerEnums();
    load();
}

void CacheFile::load() {
    isLoading = true;
    rt::Float t0 = rt::Clock::stamp();
    bool hasFile = fileExists(file);
    if (hasFile) {
        loadShaders();
        if (fileExists(sourceFile))
            loadSources();
        else if (!allowCompile)
            throw rt::Error(u"Missing " + sourceFile);
    }
    if (allowCompile) {
        bool added = false;
        for (RuntimeShader* r : *runtimeShaders)
            if (r->vertex->code.isNull() || r->fragment->code.isNull()) {
                addSource(r);
                added = true;
            }
        if (added) save();
    }
    print(rt::String::ofInt(runtimeShaders->length()) + u" shaders loaded in " +
          rt::String::ofFloat(gcore::Math::fmt(rt::Clock::stamp() - t0)) + u"s");
    if (!hasFile && !allowCompile) {
        isLoading = false;
        throw rt::Error(u"Missing " + file);
    }
    if (!linkCache->linked) linkCache->linked = link(makeDefaultShader());
    isLoading = false;
}

void CacheFile::loadShaders() {
    _CacheFile::Reader in(fileBytes(file));
    in.int32();

    auto* linkByName = new rt::Map<rt::String, Shader*>();
    for (rt::String name = in.record(); !name.isNull(); name = in.record()) {
        Shader* s = getLinkShader(readOutputs(in.string()));
        linkByName->set(name, s);
    }

    for (rt::String name = in.record(); !name.isNull(); name = in.record()) {
        rt::String version = in.string();
        Shader* s = linkByName->get(name);
        if (!s) s = resolveShader(name);
        if (!s) {
            print(u"Missing shader " + name);
            continue;
        }
        if (!(getShaderVersion(s->shader) == version)) {
            print(u"Shader " + name + u" version differs");
            continue;
        }
        shaders->set(name, new CacheFileShader(s->shader, version));
    }

    auto* combinations = new rt::Array<Combination>();
    for (rt::String spec = in.record(); !spec.isNull(); spec = in.record()) {
        rt::Int n = in.byte();
        auto* entries = new rt::Array<ShaderInstanceDesc*>();
        bool dropped = false;
        for (rt::Int i = 0; i < n; i++) {
            rt::String name = in.string();
            rt::Int bits = in.bits();
            rt::Int index = in.byte();
            CacheFileShader* s = shaders->get(name);
            if (!s) {
                dropped = true;
                continue;
            }
            auto* d = new ShaderInstanceDesc(s->shader, bits);
            d->index = index;
            entries->push(d);
        }
        rt::String code = in.string();
        if (!dropped) combinations->push(Combination{spec, code, entries});
    }

    if (!recompileRT) {
        auto* bySpec = new rt::Map<rt::String, rt::Int>();
        for (rt::Int i = 0; i < combinations->length(); i++) bySpec->set((*combinations)[i].spec, i);
        for (rt::String object = in.record(); !object.isNull(); object = in.record()) {
            RuntimeShader* r = readRuntime(object);
            rt::Int* at = bySpec->getPtr(r->signature);
            if (!at) continue;
            const Combination* c = &(*combinations)[*at];
            r->signature = c->code;
            // The combination it stands for, as a compiled one would remember it.
            r->spec = new RuntimeShaderSpec();
            r->spec->signature = c->spec;
            ShaderList* list = nullptr;
            for (rt::Int i = c->entries->length() - 1; i >= 0; i--) {
                ShaderInstanceDesc* d = (*c->entries)[i];
                auto* s = new Shader();
                s->constBits = d->bits;
                s->shader = d->shader;
                s->priority = d->index;
                s->instance = d->shader->instanceCache->get(d->bits);
                if (!s->instance) {
                    // Only the id matters to the search tree: the program is not specialised.
                    s->instance = new ShaderInstance(d->shader->data);
                    d->shader->instanceCache->set(d->bits, s->instance);
                }
                list = new ShaderList(s, list);
            }
            for (ShaderInstanceDesc* d : *c->entries) r->spec->instances->push(d);
            addToCache(r, list);
            reviveRuntime(r);
            runtimeShaders->push(r);
        }
    } else {
        for (const Combination& c : *combinations) {
            ShaderList* list = nullptr;
            for (rt::Int i = c.entries->length() - 1; i >= 0; i--) {
                ShaderInstanceDesc* d = (*c.entries)[i];
                auto* s = new Shader();
                s->constBits = d->bits;
                s->shader = d->shader;
                s->priority = d->index;
                s->instance = d->shader->instanceCache->get(d->bits);
                if (!s->instance) s->instance = d->shader->makeInstance(d->bits);
                list = new ShaderList(s, list);
            }
            RuntimeShader* r = link(list);
            if (!(r->spec->signature == c.spec)) throw rt::Error(u"assert : Shaders signatures differ after recompile");
            runtimeShaders->push(r);
        }
    }
}

void CacheFile::loadSources() {
    _CacheFile::Reader in(fileBytes(sourceFile));
    in.int32();
    auto* bySignature = new rt::Map<rt::String, RuntimeShader*>();
    for (RuntimeShader* r : *runtimeShaders) bySignature->set(r->signature, r);

    auto* used = new rt::Map<rt::String, bool>();
    auto* read = new rt::Map<rt::String, bool>();
    for (rt::String sig = in.record(); !sig.isNull(); sig = in.record()) {
        rt::String vertex = in.string();
        rt::String fragment = in.string();
        if (read->exists(sig)) assertFail();
        read->set(sig, true);
        if (!bySignature->exists(sig)) continue;
        used->set(vertex, true);
        used->set(fragment, true);
        compiledSources->set(sig, new CompiledSource(vertex, fragment));
    }

    auto* texts = new rt::Map<rt::String, rt::String>();
    for (rt::String code = in.record(); !code.isNull(); code = in.record()) {
        rt::String sign = getSourceSign(code);
        if (!used->exists(sign)) continue;
        allSources->set(code, sign);
        texts->set(sign, code);
    }

    for (RuntimeShader* r : *runtimeShaders) {
        CompiledSource* c = compiledSources->get(r->signature);
        if (!c) {
            if (recompileRT) continue;
            throw rt::Error(u"Shader " + r->signature + u" is missing source");
        }
        for (auto [half, sign] : {std::pair{r->vertex, c->vertex}, {r->fragment, c->fragment}}) {
            rt::String* code = texts->getPtr(sign);
            if (!code) throw rt::Error(u"Source " + r->signature + u" is missing code " + sign);
            half->code = *code;
        }
    }
}

void CacheFile::save() {
    if (USE_RESOURCE) return;
    _CacheFile::Writer out;
    out.int32(1);

    auto* links = linkers->copy();
    links->sort([](CacheFileLinker* a, CacheFileLinker* b) {
        return a->shader->shader->data->name.compare(b->shader->shader->data->name);
    });
    for (CacheFileLinker* l : *links) {
        out.separator();
        out.string(l->shader->shader->data->name);
        out.string(writeOutputs(l->vars));
    }
    out.endSection();

    auto* names = shaders->keys();
    names->sort([this](const rt::String& a, const rt::String& b) {
        return shaders->get(a)->version.compare(shaders->get(b)->version);
    });
    for (const rt::String& name : *names) {
        out.separator();
        out.string(name);
        out.string(shaders->get(name)->version);
    }
    out.endSection();

    auto* sorted = runtimeShaders->copy();
    sorted->sort(&CacheFile::sortBySpec);
    for (RuntimeShader* r : *sorted) {
        rt::Array<ShaderInstanceDesc*>* list = r->spec->instances;
        if (list->length() > 254) assertFail();
        out.separator();
        out.string(r->spec->signature);
        out.byte(list->length());
        for (ShaderInstanceDesc* d : *list) {
            out.string(d->shader->data->name);
            out.bits(d->bits);
            out.byte(d->index);
        }
        out.string(r->signature);
    }
    out.endSection();
    for (RuntimeShader* r : *sorted) {
        out.separator();
        out.string(writeRuntime(cleanRuntime(r)));
    }
    out.endSection();
    rt::File::saveBytes(file, out.bytes());

    _CacheFile::Writer src;
    src.int32(1);
    auto* sigs = compiledSources->keys();
    sigs->sort([](const rt::String& a, const rt::String& b) { return a.compare(b); });
    for (const rt::String& sig : *sigs) {
        CompiledSource* c = compiledSources->get(sig);
        src.separator();
        src.string(sig);
        src.string(c->vertex);
        src.string(c->fragment);
    }
    src.endSection();
    auto* codes = allSources->keys();
    codes->sort([](const rt::String& a, const rt::String& b) { return a.compare(b); });
    for (const rt::String& code : *codes) {
        src.separator();
        src.string(code);
    }
    src.endSection();
    rt::File::saveBytes(sourceFile, src.bytes());
}

Shader* CacheFile::getLinkShader(rt::Array<Output*>* outputs) {
    Shader* s = Cache::getLinkShader(outputs);
    for (CacheFileLinker* l : *linkers)
        if (l->shader == s) return s;
    linkers->push(new CacheFileLinker(s, outputs->copy()));
    return s;
}

RuntimeShader* CacheFile::compileRuntimeShader(ShaderList* shaders) {
    if (isLoading) return Cache::compileRuntimeShader(shaders);
    if (!allowCompile) return onMissingShader(shaders);
    RuntimeShader* r = Cache::compileRuntimeShader(shaders);
    onNewShader(r);
    waitCount++;
    // Recorded from the main loop, not inside the draw that asked for it.
    gcore::MainLoop::delay([this, r] { addNewShader(r); }, 0);
    return r;
}

void CacheFile::addToCache(RuntimeShader* r, ShaderList* list) {
    SearchMap* c = linkCache;
    for (ShaderList* l = list; l; l = l->next) c = c->child(l->s->instance->id);
    c->linked = r;
}

ShaderList* CacheFile::makeDefaultShader() {
    auto* outputs = new rt::Array<Output*>();
    auto* frag = new Output(Output::Kind::Value);
    frag->path = u"output.frag";
    outputs->push(frag);
    auto* null = new _CacheFile::NullShader();
    null->updateConstants(nullptr);
    return new ShaderList(getLinkShader(outputs), new ShaderList(null));
}

Shader* CacheFile::resolveShader(const rt::String& name) {
    ShaderClass* own = ShaderClass::find(name);
    if (!own) return nullptr;
    // What initialize does for an object of the class, without one.
    ShaderClass* c = own;
    while (c && c->SRC.isNull()) c = c->parent;
    if (!c) throw rt::Error(own->name + u" has no shader source");
    if (!c->_SHADER) c->_SHADER = new SharedShader(c->SRC, c->name);
    auto* s = new Shader();
    s->shader = c->_SHADER;
    s->constModified = true;
    return s;
}

void CacheFile::addNewShader(RuntimeShader* r) {
    runtimeShaders->push(r);
    addSource(r);
    for (ShaderInstanceDesc* d : *r->spec->instances) {
        rt::String name = d->shader->data->name;
        if (!shaders->exists(name)) shaders->set(name, new CacheFileShader(d->shader, getShaderVersion(d->shader)));
    }
    waitCount--;
    if (waitCount == 0) save();
}

void CacheFile::addSource(RuntimeShader* r) {
    if (compiledSources->exists(r->signature)) return;
    if (r->vertex->code.isNull() || r->fragment->code.isNull()) {
        // The driver writes both texts when it first compiles the program.
        if (!g3d::Engine::CURRENT) new g3d::Engine();
        g3d::Engine::CURRENT->selectShader(r);
        if (r->vertex->code.isNull() || r->fragment->code.isNull()) throw rt::Error(u"Missing shader code");
    }
    compiledSources->set(r->signature, new CompiledSource(allocSource(r->vertex->code), allocSource(r->fragment->code)));
}

rt::String CacheFile::allocSource(const rt::String& code) {
    if (rt::String* sign = allSources->getPtr(code)) return *sign;
    rt::String sign = getSourceSign(code);
    allSources->set(code, sign);
    return sign;
}

void CacheFile::reviveRuntime(RuntimeShader* r) {
    r->id = RuntimeShader::UID++;
    r->globals = new rt::Map<rt::Int, bool>();
    reviveRuntimeData(r, r->vertex);
    reviveRuntimeData(r, r->fragment);
}

void CacheFile::reviveRuntimeData(RuntimeShader* r, RuntimeShaderData* half) {
    // Global ids are numbered per run: number the stored paths again.
    for (AllocParam* p = half->params; p; p = p->next)
        if (p->perObjectGlobal) p->perObjectGlobal->gid = Globals::allocID(p->perObjectGlobal->path);
    for (AllocParam* p = half->textures; p; p = p->next)
        if (p->perObjectGlobal) p->perObjectGlobal->gid = Globals::allocID(p->perObjectGlobal->path);
    for (AllocGlobal* g = half->globals; g; g = g->next) g->gid = Globals::allocID(g->path);
    initGlobals(r, half);
}

RuntimeShader* CacheFile::cleanRuntime(RuntimeShader* r) {
    auto* c = new RuntimeShader();
    c->id = 0;
    c->signature = r->spec->signature;
    c->globals = nullptr;
    c->spec = nullptr;
    c->vertex = cleanRuntimeData(r->vertex);
    c->fragment = cleanRuntimeData(r->fragment);
    return c;
}

RuntimeShaderData* CacheFile::cleanRuntimeData(RuntimeShaderData* half) {
    auto* c = new RuntimeShaderData();
    c->vertex = half->vertex;
    c->paramsSize = half->paramsSize;
    c->globalsSize = half->globalsSize;
    c->texturesCount = half->texturesCount;
    c->params = half->params ? half->params->clone(true) : nullptr;
    c->globals = half->globals ? half->globals->clone(true) : nullptr;
    c->textures = half->textures ? half->textures->clone(true) : nullptr;
    // The driver needs only the vertex inputs (its attributes) and the fragment outputs.
    c->data = new ShaderData();
    c->data->name = u"";  // no name: the program text form still needs a string there
    VarKind keep = half->vertex ? VarKind::Input : VarKind::Output;
    if (half->data)
        for (TVar* v : *half->data->vars)
            if (v->kind == keep) c->data->vars->push(new TVar(v->id, v->name, v->type, v->kind));
    return c;
}

rt::Int CacheFile::sortBySpec(RuntimeShader* a, RuntimeShader* b) {
    rt::Array<ShaderInstanceDesc*>* x = a->spec->instances;
    rt::Array<ShaderInstanceDesc*>* y = b->spec->instances;
    rt::Int n = x->length() < y->length() ? x->length() : y->length();
    for (rt::Int i = 0; i < n; i++)
        if ((*x)[i]->shader != (*y)[i]->shader) return (*x)[i]->shader->data->name.compare((*y)[i]->shader->data->name);
    for (rt::Int i = 0; i < n; i++) {
        auto bx = static_cast<rt::UInt>((*x)[i]->bits), by = static_cast<rt::UInt>((*y)[i]->bits);
        if (bx != by) return bx < by ? -1 : 1;
    }
    return x->length() - y->length();
}

rt::String CacheFile::getShaderVersion(SharedShader* shared) {
    return rt::Digest::md5Hex(Printer::shaderToString(shared->data));
}

rt::String CacheFile::getSourceSign(const rt::String& code) { return rt::Digest::md5Hex(code).substr(0, 8); }

bool CacheFile::fileExists(const rt::String& name) {
    if (USE_RESOURCE) return gcore::Res::get_loader()->exists(name);
    return rt::File::exists(name);
}

rt::Bytes* CacheFile::fileBytes(const rt::String& name) {
    if (USE_RESOURCE) {
        const rt::Bytes* b = gcore::Res::load(name)->entry->getBytes();
        return b->sub(0, b->length());
    }
    return rt::File::getBytes(name);
}

rt::String CacheFile::writeOutputs(rt::Array<Output*>* outputs) {
    auto* list = new rt::DynArray();
    for (Output* o : *outputs) list->push(outputValue(o));
    return gcore::TextSerializer::run(rt::Dyn(list), true, true);
}

rt::Array<Output*>* CacheFile::readOutputs(const rt::String& text) {
    registerEnums();
    auto* outputs = new rt::Array<Output*>();
    for (const rt::Dyn& v : *listOf(gcore::TextUnserializer::run(text))) outputs->push(outputOf(v));
    return outputs;
}

rt::String CacheFile::writeRuntime(RuntimeShader* cleaned) {
    auto* t = new TreeText();
    rt::Dyn v = rec({{u"id", rt::Dyn(cleaned->id)},
                     {u"vertex", halfValue(t, cleaned->vertex)},
                     {u"fragment", halfValue(t, cleaned->fragment)},
                     {u"signature", rt::Dyn(cleaned->signature)}});
    return gcore::TextSerializer::run(v, true, true);
}

RuntimeShader* CacheFile::readRuntime(const rt::String& text) {
    registerEnums();
    rt::DynRecord* r = recordOf(gcore::TextUnserializer::run(text));
    auto* t = new TreeText();
    auto* s = new RuntimeShader();
    s->id = intField(r, u"id");
    s->vertex = halfOf(t, r->get(u"vertex"));
    s->fragment = halfOf(t, r->get(u"fragment"));
    rt::Dyn sig = r->get(u"signature");
    if (sig.kind() != rt::Dyn::Kind::String) invalid();
    s->signature = sig.asString();
    s->globals = nullptr;
    return s;
}

}  // namespace gsl
