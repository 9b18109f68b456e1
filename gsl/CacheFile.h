#pragma once
// The shader cache read from the cache files shipped with the game, so that start-up compiles
// nothing: the main file holds the link shaders, the versions of the programs, the combinations
// of shaders the game draws and their linked, flattened runtime shaders; the source file (the
// main file's name + ".gl") holds their GLSL texts, each distinct text once. Loaded runtime
// shaders are registered in the search tree under the instance ids of their combination, so
// `link` finds them as if they had been compiled.
//
// In development (allowCompile) a combination missing from the files is compiled, recorded
// from the main loop and both files are written back. Otherwise it goes to onMissingShader,
// whose result (a fallback program) is cached like any runtime shader. A program whose text
// changed since the files were written is dropped with every combination that uses it.
//
// Shader classes are found again by name (gsl::ShaderClass::find): a class must have been
// named (its CLASS() called) before the files are loaded.
#include "gsl/Cache.h"
#include "gsl/Shader.h"
#include "rt/Bytes.h"
#include "rt/Error.h"
#include "rt/Fn.h"

namespace gsl {

class SharedShader;

namespace _CacheFile {

constexpr rt::Int SEPARATOR = 10;

// The binary layout both files share: little-endian integers, length-prefixed strings,
// separators, constant bits in hexadecimal.
class Writer {
public:
    void byte(rt::Int b) { out->push(static_cast<std::uint8_t>(b)); }
    void int32(rt::Int v) {
        for (rt::Int i = 0; i < 4; i++) byte((static_cast<rt::UInt>(v) >> (8 * i)) & 0xFF);
    }
    void string(const rt::String& s) {
        if (s.isNull()) {
            byte(0);
            return;
        }
        rt::Bytes* b = rt::Bytes::ofText(s);
        rt::Int l = b->length() + 1;
        if (l < 255) {
            byte(l);
        } else {
            byte(255);
            int32(l);
        }
        for (rt::Int i = 0; i < b->length(); i++) byte(b->get(i));
    }
    void separator() { byte(SEPARATOR); }
    void endSection() {
        separator();
        string(rt::String());
    }
    void bits(rt::Int value) {
        rt::String hex = u"";
        for (rt::UInt v = static_cast<rt::UInt>(value); v != 0; v >>= 4) hex = rt::String::fromCharCode(u"0123456789ABCDEF"[v & 15]) + hex;
        byte(hex.length());
        for (rt::Int i = 0; i < hex.length(); i++) byte(hex.unitAt(i));
    }
    rt::Bytes* bytes() { return rt::Bytes::ofData(out->isEmpty() ? nullptr : &(*out)[0], static_cast<std::size_t>(out->length())); }

    rt::Array<std::uint8_t>* out = new rt::Array<std::uint8_t>();
};

class Reader {
public:
    explicit Reader(rt::Bytes* b) : b(b) {}
    rt::Int byte() {
        if (pos >= b->length()) throw rt::Error(u"Truncated shader cache file");
        return b->get(pos++);
    }
    rt::Int int32() {
        if (pos + 4 > b->length()) throw rt::Error(u"Truncated shader cache file");
        rt::Int v = b->getInt32(pos);
        pos += 4;
        return v;
    }
    rt::String string() {
        rt::Int l = byte();
        if (l == 0) return rt::String();
        if (l == 255) l = int32();
        // The length comes from the file: refuse one that runs past its end.
        if (l < 1 || l - 1 > b->length() - pos) throw rt::Error(u"Truncated shader cache file");
        rt::String s = b->sub(pos, l - 1)->toText();
        pos += l - 1;
        return s;
    }
    void separator() {
        if (byte() != SEPARATOR) throw rt::Error(u"assert");
    }
    rt::Int bits() {
        rt::Int n = byte();
        rt::UInt v = 0;
        for (rt::Int i = 0; i < n; i++) {
            rt::Int c = byte();
            rt::UInt d = c >= '0' && c <= '9'   ? c - '0'
                         : c >= 'a' && c <= 'f' ? c - 'a' + 10
                         : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                : throw rt::Error(u"Invalid constant bits");
            v = (v << 4) | d;
        }
        return static_cast<rt::Int>(v);
    }
    // The first string of the next record, null at the end of the section.
    rt::String record() {
        separator();
        return string();
    }

    rt::Bytes* b = nullptr;
    rt::Int pos = 0;
};


// The program of the default combination: writes a zero position and a zero colour.
class NullShader : public Shader {
public:
    NullShader();
    static ShaderClass* CLASS();
    ShaderClass* getShaderClass() const override { return CLASS(); }
    rt::Dyn getParamValue(rt::Int index) override { return rt::Dyn(); }
    rt::Float getParamFloatValue(rt::Int index) override { return 0; }
    void updateConstants(Globals* globals) override;
};

}  // namespace _CacheFile

// A shader program known to the cache file: its shared program and the version it was saved with.
class CacheFileShader : public rt::Object {
public:
    CacheFileShader(SharedShader* shader, const rt::String& version) : shader(shader), version(version) {}
    SharedShader* shader = nullptr;
    rt::String version;
};

// A link shader handed out, with the outputs it was made for.
class CacheFileLinker : public rt::Object {
public:
    CacheFileLinker(Shader* shader, rt::Array<Output*>* vars) : shader(shader), vars(vars) {}
    Shader* shader = nullptr;
    rt::Array<Output*>* vars = nullptr;
};

// The source signs of a runtime shader's two GLSL texts.
class CompiledSource : public rt::Object {
public:
    CompiledSource(const rt::String& vertex, const rt::String& fragment) : vertex(vertex), fragment(fragment) {}
    rt::String vertex;
    rt::String fragment;
};

class CacheFile : public Cache {
public:
    static rt::String FILENAME;   // "res/shaders.cache"; "shaders.cache" when read from resources
    static bool USE_RESOURCE;     // read through the current resource loader, never written
    // Where the cache reports what it loads and what is missing (the standard output by default).
    static rt::Fn<void(const rt::String&)> print;

    // -- life cycle --
    // Loads both files at once.
    explicit CacheFile(bool allowCompile = false, bool recompileRT = false);
    void load();
    void loadShaders();
    void loadSources();
    // Writes both files (nothing in resource mode).
    void save();

    // -- the cache --
    Shader* getLinkShader(rt::Array<Output*>* outputs) override;
    RuntimeShader* compileRuntimeShader(ShaderList* shaders) override;
    // Registers r under the instance ids of the list.
    void addToCache(RuntimeShader* r, ShaderList* list);
    // The output shader for output.frag followed by a NullShader.
    ShaderList* makeDefaultShader();
    // A bare shader of the class of that name bound to its shared program, or null.
    Shader* resolveShader(const rt::String& name);

    // -- recording --
    void addNewShader(RuntimeShader* r);
    void addSource(RuntimeShader* r);
    rt::String allocSource(const rt::String& code);
    void reviveRuntime(RuntimeShader* r);
    void reviveRuntimeData(RuntimeShader* r, RuntimeShaderData* half);
    RuntimeShader* cleanRuntime(RuntimeShader* r);
    RuntimeShaderData* cleanRuntimeData(RuntimeShaderData* half);
    // Combination order in the main file: program names, then constant bits, then length.
    static rt::Int sortBySpec(RuntimeShader* a, RuntimeShader* b);

    // -- signs --
    static rt::String getShaderVersion(SharedShader* shared);
    static rt::String getSourceSign(const rt::String& code);
    static rt::String getPlatformTag() { return u"gl"; }

    // -- files --
    static bool fileExists(const rt::String& name);
    static rt::Bytes* fileBytes(const rt::String& name);

    // -- the text form of the records (also used by tests) --
    static rt::String writeOutputs(rt::Array<Output*>* outputs);
    static rt::Array<Output*>* readOutputs(const rt::String& text);
    static rt::String writeRuntime(RuntimeShader* cleaned);
    static RuntimeShader* readRuntime(const rt::String& text);

    bool allowCompile = false;
    bool recompileRT = false;
    rt::Int waitCount = 0;
    bool isLoading = false;
    rt::String file;
    rt::String sourceFile;
    rt::Map<rt::String, CacheFileShader*>* shaders = new rt::Map<rt::String, CacheFileShader*>();
    rt::Array<RuntimeShader*>* runtimeShaders = new rt::Array<RuntimeShader*>();
    rt::Array<CacheFileLinker*>* linkers = new rt::Array<CacheFileLinker*>();
    rt::Map<rt::String, CompiledSource*>* compiledSources = new rt::Map<rt::String, CompiledSource*>();
    rt::Map<rt::String, rt::String>* allSources = new rt::Map<rt::String, rt::String>();  // GLSL text -> sign
    rt::Fn<RuntimeShader*(ShaderList*)> onMissingShader;
    rt::Fn<void(RuntimeShader*)> onNewShader;
};

}  // namespace gsl
