// The shader cache shipped in the resources: installed at boot, its programs compiled by init
// while the loading screen shows, a combination it lacks drawn with the fallback program; and
// the sample pack, which ships none, keeps the compiling cache.
#include <gtest/gtest.h>
#include <unistd.h>

#include "Assets.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/mat/Texture.h"
#include "g3d/pass/ShaderManager.h"
#include "g3d/shader/Base2d.h"
#include "g3d/shader/ColorAdd.h"
#include "gcore/MainLoop.h"
#include "gcore/Res.h"
#include "gcore/fmt/pak/FileSystem.h"
#include "gcore/fmt/pak/Writer.h"
#include "gcore/res/Loader.h"
#include "gsl/CacheFile.h"
#include "gsl/RuntimeShader.h"
#include "gsl/ShaderList.h"
#include "mobile/FS.h"
#include "mobile/Res.h"
#include "rt/BytesInput.h"
#include "rt/File.h"

using gsl::Cache;
using gsl::CacheFile;

namespace {

// The cache statics as a test found them, put back when it ends.
struct SavedCache {
    SavedCache() : inst(Cache::INST), name(CacheFile::FILENAME), resource(CacheFile::USE_RESOURCE) {}
    ~SavedCache() {
        Cache::set(inst);
        CacheFile::FILENAME = name;
        CacheFile::USE_RESOURCE = resource;
        gcore::Res::set_loader(nullptr);
        Assets::initStatics();
    }
    Cache* inst;
    rt::String name;
    bool resource;
};

gsl::ShaderList* drawList(bool colorAdd) {
    auto* base = new g3d::shader::Base2d();
    base->texture__ = new g3d::mat::Texture(2, 2);
    auto* list = new gsl::ShaderList(base);
    if (colorAdd) list->next = new gsl::ShaderList(new g3d::shader::ColorAdd());
    return list;
}

class AssetsShaderPreload : public gltest::GpuTest {};

}  // namespace

TEST(AssetsShaderPreloadPack, WithoutAShippedCacheTheCompilingCacheStays) {
    SavedCache saved;
    Assets::initStatics();
    CacheFile::FILENAME = u"res/shaders.cache";
    CacheFile::USE_RESOURCE = false;
    mobile::Res::initPak(mobile::FS::getResourcePath() + u"/res");
    Cache* before = Cache::INST;
    Assets::preloadShaders();
    // The packed resources are where a shipped cache would be read from.
    EXPECT_EQ(CacheFile::FILENAME, u"shaders.cache");
    EXPECT_TRUE(CacheFile::USE_RESOURCE);
    EXPECT_EQ(Cache::INST, before);
    EXPECT_EQ(Assets::shaderQueue, nullptr);
}

TEST_F(AssetsShaderPreload, AShippedCacheIsInstalledAndItsProgramsCompiledByInit) {
    SavedCache saved;
    Assets::initStatics();
    g3d::shader::Base2d::CLASS();
    g3d::shader::ColorAdd::CLASS();

    // Record one combination into cache files in a scratch folder.
    rt::String dir = rt::String::fromUtf8(testing::TempDir()) + u"vv_assets_shaders_" + rt::String::ofInt(getpid());
    if (!rt::File::exists(dir)) rt::File::createDirectory(dir);
    CacheFile::FILENAME = dir + u"/shaders.cache";
    CacheFile::USE_RESOURCE = false;
    auto* recorder = new CacheFile(true);
    Cache::set(recorder);
    (new g3d::pass::ShaderManager())->compileShaders(drawList(false));
    while (recorder->waitCount > 0) gcore::MainLoop::runPendingEvents();
    rt::Bytes* main = rt::File::getBytes(dir + u"/shaders.cache");
    rt::Bytes* sources = rt::File::getBytes(dir + u"/shaders.cache.gl");
    rt::File::deleteFile(dir + u"/shaders.cache");
    rt::File::deleteFile(dir + u"/shaders.cache.gl");
    rt::File::deleteDirectory(dir);
    Cache::set(saved.inst);

    // Ship them inside the game's packed resources.
    mobile::Res::initPak(mobile::FS::getResourcePath() + u"/res");
    auto* fs = static_cast<gcore::fmt::pak::FileSystem*>(gcore::Res::get_loader()->fs);
    auto* extra = new gcore::fmt::pak::Writer();
    extra->addFile(u"shaders.cache", main);
    extra->addFile(u"shaders.cache.gl", sources);
    fs->addPak(new rt::BytesInput(extra->build()));
    CacheFile::FILENAME = u"res/shaders.cache";

    Assets::preloadShaders();
    auto* installed = dynamic_cast<CacheFile*>(Cache::INST);
    ASSERT_NE(installed, nullptr);
    EXPECT_NE(installed, recorder);
    EXPECT_EQ(installed->file, u"shaders.cache");
    EXPECT_FALSE(installed->allowCompile);
    ASSERT_NE(Assets::shaderQueue, nullptr);
    ASSERT_EQ(Assets::shaderQueue->length(), installed->runtimeShaders->length());
    ASSERT_FALSE(Assets::shaderQueue->isEmpty());
    EXPECT_NE(Assets::shaderQueue, installed->runtimeShaders) << "a copy: init empties it";

    // A combination the cache lacks gets the fallback program instead of a compilation.
    auto* m = new g3d::pass::ShaderManager();
    gsl::RuntimeShader* missing = m->compileShaders(drawList(true));
    EXPECT_NE(missing, nullptr);

    ASSERT_TRUE(Assets::init());
    EXPECT_TRUE(Assets::shaderQueue->isEmpty()) << "init compiled every queued program";
    EXPECT_EQ(Cache::INST, installed);
}
