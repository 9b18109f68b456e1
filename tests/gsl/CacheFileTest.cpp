#include "gsl/CacheFile.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "g3d/impl/GlTestSupport.h"
#include "g3d/mat/Filter.h"
#include "g3d/pass/ShaderManager.h"
#include "g3d/shader/Base2d.h"
#include "g3d/shader/ColorAdd.h"
#include "gcore/MainLoop.h"
#include "gcore/Res.h"
#include "gcore/fs/BytesFileEntry.h"
#include "gcore/fs/FileSystem.h"
#include "gcore/res/Loader.h"
#include "gsl/Globals.h"
#include "gsl/RuntimeShader.h"
#include "gsl/ShaderClass.h"
#include "gsl/ShaderInstance.h"
#include "gsl/ShaderList.h"
#include "gsl/SharedShader.h"
#include "rt/Bytes.h"
#include "rt/File.h"
#include "support/Errors.h"

using namespace gsl;
using vvtest::errorOf;

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

// Adds a colour given as a constant choice: 0 red, 1 green, 2 blue.
class Pick : public Shader {
public:
    static const char16_t* PROGRAM;
    static ShaderClass* CLASS() {
        static ShaderClass* c = new ShaderClass(u"test.cachefile.Pick", Shader::CLASS(), rt::String::fromUnits(PROGRAM));
        return c;
    }
    ShaderClass* getShaderClass() const override { return CLASS(); }
    explicit Pick(rt::Int which = 0) : which(which) { initialize(); }
    void updateConstants(Globals* globals) override {
        constBits = static_cast<rt::Int>(constIntBits(u"which", which, 2));
        updateConstantsFinal(globals);
    }
    rt::Dyn getParamValue(rt::Int index) override { return rt::Dyn(amount); }
    rt::Float getParamFloatValue(rt::Int index) override { return amount; }
    rt::Int which = 0;
    double amount = 1;
};
const char16_t* Pick::PROGRAM = u"@const(3) @param var which : Int;\n"
                                u"@param var amount : Float;\n"
                                u"@local var pixelColor : Vec4;\n"
                                u"\n"
                                u"function fragment() : Void {\n"
                                u"\tif( which == 0 ) pixelColor.x += amount;\n"
                                u"\tif( which == 1 ) pixelColor.y += amount;\n"
                                u"\tif( which == 2 ) pixelColor.z += amount;\n"
                                u"}\n";

// Resources held in memory, by path.
class MemoryFiles : public gcore::fs::FileSystem {
public:
    gcore::fs::FileEntry* getRoot() override { return nullptr; }
    gcore::fs::FileEntry* get(const rt::String& path) override {
        return new gcore::fs::BytesFileEntry(path, files->get(path));
    }
    bool exists(const rt::String& path) override { return files->exists(path); }
    rt::Map<rt::String, rt::Bytes*>* files = new rt::Map<rt::String, rt::Bytes*>();
};

rt::Array<std::uint8_t>* bytesOf(std::initializer_list<int> b) {
    auto* a = new rt::Array<std::uint8_t>();
    for (int x : b) a->push(static_cast<std::uint8_t>(x));
    return a;
}

// A scratch folder per test, the cache's files in it, the printed lines kept.
class gsl_CacheFile : public gltest::GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        savedCache = Cache::INST;
        savedName = CacheFile::FILENAME;
        savedPrint = CacheFile::print;
        dir = rt::String::fromUtf8(testing::TempDir()) + u"vv_cachefile_" + rt::String::ofInt(getpid()) + u"_" +
              rt::String::ofInt(counter++);
        if (!rt::File::exists(dir)) rt::File::createDirectory(dir);
        CacheFile::FILENAME = dir + u"/shaders.cache";
        lines = new rt::Array<rt::String>();
        CacheFile::print = [this](const rt::String& l) { lines->push(l); };
        Pick::CLASS();
        g3d::shader::Base2d::CLASS();
        g3d::shader::ColorAdd::CLASS();
    }
    void TearDown() override {
        for (const char16_t* f : {u"/shaders.cache", u"/shaders.cache.gl"})
            if (rt::File::exists(dir + rt::String::fromUnits(f))) rt::File::deleteFile(dir + rt::String::fromUnits(f));
        rt::File::deleteDirectory(dir);
        CacheFile::FILENAME = savedName;
        CacheFile::USE_RESOURCE = false;
        CacheFile::print = savedPrint;
        Cache::set(savedCache);
        GpuTest::TearDown();
    }

    // A 2D draw list: the base shader, then a Pick of each given choice.
    gsl::ShaderList* drawList(std::initializer_list<rt::Int> picks) {
        auto* base = new g3d::shader::Base2d();
        base->texture__ = new g3d::mat::Texture(2, 2);
        gsl::ShaderList* head = new gsl::ShaderList(base);
        gsl::ShaderList* last = head;
        for (rt::Int w : picks) {
            last->next = new gsl::ShaderList(new Pick(w));
            last = last->next;
        }
        return head;
    }

    bool printed(const std::string& line) {
        for (const rt::String& l : *lines)
            if (str(l) == line) return true;
        return false;
    }
    // Whether a line "<count> shaders loaded in <seconds>s" was printed.
    bool printedLoaded(rt::Int count) {
        std::string head = std::to_string(count) + " shaders loaded in ";
        for (const rt::String& l : *lines)
            if (str(l).starts_with(head) && str(l).ends_with("s")) return true;
        return false;
    }

    // Compiles the lists through a manager on a compiling cache file and lets it record them.
    CacheFile* record(std::initializer_list<gsl::ShaderList*> lists) {
        auto* c = new CacheFile(true);
        Cache::set(c);
        auto* m = new g3d::pass::ShaderManager();
        for (gsl::ShaderList* l : lists) m->compileShaders(l);
        while (c->waitCount > 0) gcore::MainLoop::runPendingEvents();
        return c;
    }

    static inline rt::Int counter = 0;
    rt::String dir;
    Cache* savedCache = nullptr;
    rt::String savedName;
    rt::Fn<void(const rt::String&)> savedPrint;
    rt::Array<rt::String>* lines = nullptr;
};

}  // namespace

TEST(gsl_CacheFileFormat, StringsAndConstantBitsAreWrittenByLength) {
    struct Case {
        rt::Int length;
        rt::Array<std::uint8_t>* head;
    };
    for (const Case& c : {Case{0, bytesOf({1})}, Case{253, bytesOf({254})}, Case{254, bytesOf({255, 255, 0, 0, 0})}}) {
        _CacheFile::Writer w;
        rt::String s = u"";
        for (rt::Int i = 0; i < c.length; i++) s += u"x";
        w.string(s);
        ASSERT_EQ(w.out->length(), c.head->length() + c.length) << c.length;
        for (rt::Int i = 0; i < c.head->length(); i++) EXPECT_EQ((*w.out)[i], (*c.head)[i]) << c.length;
        _CacheFile::Reader r(w.bytes());
        EXPECT_EQ(r.string(), s) << c.length;
    }
    _CacheFile::Writer w;
    w.string(rt::String());
    w.bits(0);
    w.bits(0x1A);
    w.bits(-1);
    EXPECT_EQ(w.out->length(), 1 + 1 + 3 + 9);
    EXPECT_EQ((*w.out)[0], 0);  // the absent string
    EXPECT_EQ((*w.out)[1], 0);
    EXPECT_EQ((*w.out)[2], 2);
    EXPECT_EQ((*w.out)[3], '1');
    EXPECT_EQ((*w.out)[4], 'A');
    _CacheFile::Reader r(w.bytes());
    EXPECT_TRUE(r.string().isNull());
    EXPECT_EQ(r.bits(), 0);
    EXPECT_EQ(r.bits(), 0x1A);
    EXPECT_EQ(r.bits(), -1);
    // Lower-case digits read the same; a wrong separator or a length past the end is refused.
    _CacheFile::Reader lower(rt::Bytes::ofText(u"\x02" u"1a"));
    EXPECT_EQ(lower.bits(), 0x1A);
    EXPECT_EQ(errorOf([] { _CacheFile::Reader(rt::Bytes::ofText(u"\x0b")).separator(); }), "assert");
    EXPECT_EQ(errorOf([] { _CacheFile::Reader(rt::Bytes::ofText(u"\x09" u"ab")).string(); }), "Truncated shader cache file");
}

TEST(gsl_CacheFileFormat, OutputListsReadBackAsWritten) {
    auto* outs = new rt::Array<Output*>();
    auto* v = new Output(Output::Kind::Value);
    v->path = u"output.normal";
    auto* d = new Output(Output::Kind::Value);
    d->path = u"output.depth";
    d->hasSize = true;
    d->size = 1;
    auto* pack = new Output(Output::Kind::PackNormal);
    pack->inner = v;
    auto* one = new Output(Output::Kind::Const);
    one->value = 0.5;
    auto* vec = new Output(Output::Kind::Vec4);
    vec->list = new rt::Array<Output*>({d, one});
    auto* sw = new Output(Output::Kind::Swiz);
    sw->inner = v;
    sw->comps = new rt::Array<Component>({Component::Z, Component::X});
    for (Output* o : {pack, vec, sw}) outs->push(o);
    rt::String text = CacheFile::writeOutputs(outs);
    EXPECT_EQ(Cache::outputsText(CacheFile::readOutputs(text), u","), Cache::outputsText(outs, u","));
}

TEST_F(gsl_CacheFile, NoMainFileWithCompilingOffIsAnError) {
    EXPECT_EQ(errorOf([] { new CacheFile(); }), "Missing " + str(CacheFile::FILENAME));
    // With the main file but not its sources.
    record({drawList({0})});
    rt::File::deleteFile(CacheFile::FILENAME + u".gl");
    EXPECT_EQ(errorOf([] { new CacheFile(); }), "Missing " + str(CacheFile::FILENAME) + ".gl");
}

TEST_F(gsl_CacheFile, RecordedCombinationsLoadWithoutCompilingAndDraw) {
    CacheFile* made = record({drawList({0}), drawList({1, 2})});
    EXPECT_EQ(made->runtimeShaders->length(), 2);
    std::string linker = str(made->linkers->get(1)->shader->shader->data->name);
    EXPECT_TRUE(printed("New shader compiled " + linker + " g3d.shader.Base2d test.cachefile.Pick"));
    EXPECT_TRUE(printed("New shader compiled " + linker + " g3d.shader.Base2d test.cachefile.Pick:1 test.cachefile.Pick:2"));
    ASSERT_TRUE(rt::File::exists(CacheFile::FILENAME));
    ASSERT_TRUE(rt::File::exists(CacheFile::FILENAME + u".gl"));

    lines = new rt::Array<rt::String>();
    auto* loaded = new CacheFile();
    Cache::set(loaded);
    EXPECT_TRUE(printedLoaded(2));
    ASSERT_EQ(loaded->runtimeShaders->length(), 2);
    for (RuntimeShader* r : *loaded->runtimeShaders) {
        EXPECT_FALSE(r->vertex->code.isNull());
        EXPECT_FALSE(r->fragment->code.isNull());
    }
    bool missing = false;
    loaded->onMissingShader = [&](ShaderList*) {
        missing = true;
        return loaded->link(nullptr);
    };

    // New objects of the same classes and constants reach the loaded record through the tree.
    auto* m = new g3d::pass::ShaderManager();
    gsl::ShaderList* list = drawList({1, 2});
    RuntimeShader* r = m->compileShaders(list);
    EXPECT_FALSE(missing);
    EXPECT_TRUE(loaded->runtimeShaders->contains(r));
    // A combination never recorded is missing.
    m->compileShaders(drawList({2}));
    EXPECT_TRUE(missing);

    // The loaded record draws: green and blue added to the texture's colour.
    auto* base = static_cast<g3d::shader::Base2d*>(list->s);
    auto* texture = new g3d::mat::Texture(2, 2);
    auto* bytes = rt::Bytes::alloc(16);
    for (rt::Int i = 0; i < 16; i++) bytes->set(i, i % 4 == 3 ? 255 : 0);
    texture->uploadPixels(new gcore::Pixels(2, 2, bytes, gcore::PixelFormat::RGBA));
    texture->set_filter(g3d::mat::Filter::Nearest);
    base->texture__ = texture;
    base->filterMatrixA__->set(1, 0, 0);
    base->filterMatrixB__->set(0, 1, 0);
    base->viewport__->set(0, 0, 1, 1);
    auto* b = new g3d::shader::Buffers(r);
    m->fillGlobals(b, r);
    m->fillParams(b, r, list);
    auto* v = new rt::Array<float>();
    for (auto [x, y] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {-1.f, 1.f}, {1.f, 1.f}})
        for (float f : {x, y, 0.f, 0.f, 1.f, 1.f, 1.f, 1.f}) v->push(f);
    g3d::Buffer* quad = g3d::Buffer::ofFloats(v, 8, {g3d::BufferFlag::Quads, g3d::BufferFlag::RawFormat});
    g3d::mat::Texture* out = target();
    engine->pushTarget(out);
    engine->clear(0xFF000000);
    try {
        use(r, b);
        drawQuad(quad);
    } catch (const rt::Error& e) {
        ADD_FAILURE() << str(e.message());
    }
    engine->popTarget();
    gltest::expectNear(gltest::at(out->capturePixels(), 32, 32), {0, 255, 255, 255}, "loaded program");
}

TEST_F(gsl_CacheFile, EqualGlslTextsAreStoredOnce) {
    CacheFile* made = record({drawList({0}), drawList({1})});
    ASSERT_EQ(made->runtimeShaders->length(), 2);
    RuntimeShader* a = made->runtimeShaders->get(0);
    RuntimeShader* b = made->runtimeShaders->get(1);
    // The picks differ per pixel only: one vertex text serves both.
    EXPECT_EQ(a->vertex->code, b->vertex->code);
    EXPECT_NE(a->fragment->code, b->fragment->code);
    EXPECT_EQ(made->allSources->size(), 3);
    EXPECT_EQ(made->compiledSources->get(a->signature)->vertex, made->compiledSources->get(b->signature)->vertex);
    // The source file holds each text once.
    std::string file(rt::File::getBytes(CacheFile::FILENAME + u".gl")->view());
    std::string text = str(a->vertex->code);
    EXPECT_NE(file.find(text), std::string::npos);
    EXPECT_EQ(file.find(text, file.find(text) + 1), std::string::npos);
}

TEST_F(gsl_CacheFile, AChangedProgramIsDroppedWithItsCombinations) {
    record({drawList({0}), drawList({1})});
    // The class's program text changes after the files were written.
    ShaderClass* c = Pick::CLASS();
    rt::String old = c->SRC;
    c->SRC = old + u"\n@param var unused : Float;\n";
    c->_SHADER = nullptr;
    lines = new rt::Array<rt::String>();
    auto* loaded = new CacheFile();
    c->SRC = old;
    c->_SHADER = nullptr;
    EXPECT_TRUE(printed("Shader test.cachefile.Pick version differs"));
    EXPECT_EQ(loaded->runtimeShaders->length(), 0);
    EXPECT_TRUE(printedLoaded(0));
}

TEST_F(gsl_CacheFile, TheEmptyListGivesTheDefaultProgram) {
    record({drawList({0})});
    auto* loaded = new CacheFile();
    RuntimeShader* d = loaded->link(nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d, loaded->linkCache->linked);
    ASSERT_EQ(d->spec->instances->length(), 2);
    // The output shader of output.frag, then the null shader.
    Shader* frag = nullptr;
    for (CacheFileLinker* l : *loaded->linkers)
        if (Cache::outputsText(l->vars, u",") == u"Value(output.frag,null)") frag = l->shader;
    ASSERT_NE(frag, nullptr);
    EXPECT_EQ((*d->spec->instances)[0]->shader, frag->shader);
    EXPECT_EQ(str((*d->spec->instances)[1]->shader->data->name), "gsl._CacheFile.NullShader");
    // The default handler reports the combination and answers the default program.
    lines = new rt::Array<rt::String>();
    Cache::set(loaded);
    auto* m = new g3d::pass::ShaderManager();
    EXPECT_EQ(m->compileShaders(drawList({2})), d);
    ASSERT_EQ(lines->length(), 1);
    EXPECT_TRUE(str(lines->get(0)).starts_with("Missing shader [shaderLinker_")) << str(lines->get(0));
    EXPECT_NE(str(lines->get(0)).find(",g3d.shader.Base2d:0,test.cachefile.Pick:2]"), std::string::npos) << str(lines->get(0));
}

TEST_F(gsl_CacheFile, RecompilingGivesTheSameSpecificationSignatures) {
    CacheFile* made = record({drawList({0}), drawList({2, 1})});
    auto* again = new CacheFile(false, true);
    ASSERT_EQ(again->runtimeShaders->length(), 2);
    auto* specs = new rt::Map<rt::String, bool>();
    for (RuntimeShader* r : *made->runtimeShaders) specs->set(r->spec->signature, true);
    for (RuntimeShader* r : *again->runtimeShaders) EXPECT_TRUE(specs->exists(r->spec->signature));
}

TEST_F(gsl_CacheFile, InResourceModeTheFilesAreReadThroughTheLoader) {
    record({drawList({0}), drawList({1})});
    auto* fs = new MemoryFiles();
    gcore::Res::set_loader(new gcore::res::Loader(fs));
    CacheFile::USE_RESOURCE = true;
    CacheFile::FILENAME = u"shaders.cache";
    EXPECT_EQ(errorOf([] { new CacheFile(); }), "Missing shaders.cache");
    fs->files->set(u"shaders.cache", rt::File::getBytes(dir + u"/shaders.cache"));
    fs->files->set(u"shaders.cache.gl", rt::File::getBytes(dir + u"/shaders.cache.gl"));
    CacheFile* loaded = nullptr;
    try {
        loaded = new CacheFile();
    } catch (const rt::Error& e) {
        ADD_FAILURE() << str(e.message());
    }
    CacheFile::USE_RESOURCE = false;
    gcore::Res::set_loader(nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->file, u"shaders.cache");
    EXPECT_EQ(loaded->runtimeShaders->length(), 2);
}
