#include "gcore/res/Loader.h"

#include <gtest/gtest.h>

#include "gcore/ResTestSupport.h"
#include "gcore/Res.h"
#include "gcore/fmt/pak/FileSystem.h"
#include "gcore/fmt/pak/Writer.h"
#include "gcore/res/Any.h"
#include "gcore/res/Image.h"
#include "gcore/res/TiledMap.h"
#include "rt/BytesInput.h"

using namespace vvtest;
using gcore::res::Loader;

namespace {

gcore::fmt::pak::FileSystem* samplePak() {
    auto* w = new gcore::fmt::pak::Writer();
    w->addFile(u"ui/logo.png", textBytes("\x89PNG"));
    w->addFile(u"lang/en.txt", textBytes("hello"));
    auto* fs = new gcore::fmt::pak::FileSystem();
    fs->addPak(new rt::BytesInput(w->build()));
    return fs;
}

// A resource kind that records which loader was current while it was made.
class Probe : public gcore::res::Resource {
public:
    explicit Probe(gcore::fs::FileEntry* e) : Resource(e), madeBy(Loader::currentInstance) {}
    static constexpr const char16_t* NAME = u"test.Probe";
    rt::String className() const override { return rt::String::fromUnits(NAME); }
    Loader* madeBy = nullptr;
};

}  // namespace

TEST(gcore_res_Loader, OneObjectPerPathAndNothingReadUntilItDecodes) {
    auto* fs = samplePak();
    auto* loader = new Loader(fs);
    gcore::res::Image* a = loader->loadCache<gcore::res::Image>(u"ui/logo.png");
    EXPECT_EQ(loader->loadCache<gcore::res::Image>(u"ui/logo.png"), a);
    EXPECT_EQ(fs->totalReadCount, 0);  // construction only keeps the entry
    EXPECT_EQ(a->entry, fs->get(u"ui/logo.png"));
    EXPECT_EQ(str(a->toString()), "ui/logo.png");
}

TEST(gcore_res_Loader, APathMadeAsOneKindRefusesAnother) {
    auto* loader = new Loader(samplePak());
    auto* img = loader->loadCache<gcore::res::Image>(u"ui/logo.png");
    EXPECT_EQ(errorOf([&] { loader->loadCache<gcore::res::TiledMap>(u"ui/logo.png"); }),
              "ui/logo.png has been reintrepreted from gcore.res.Image to gcore.res.TiledMap");
    EXPECT_EQ(loader->cache->get(u"ui/logo.png"), img);
    EXPECT_EQ(errorOf([&] { loader->loadCache<gcore::res::Image>(u"ui/none.png"); }),
              "Resource file not found 'ui/none.png'");
}

TEST(gcore_res_Loader, PlainLoadsAreFreshHandlesOverTheSameCache) {
    auto* loader = new Loader(samplePak());
    gcore::res::Any* first = loader->load(u"ui/logo.png");
    gcore::res::Any* second = loader->load(u"ui/logo.png");
    EXPECT_NE(first, second);
    EXPECT_EQ(first->toImage(), second->toImage());
    EXPECT_EQ(str(loader->load(u"lang/en.txt")->toText()), "hello");
    EXPECT_TRUE(loader->exists(u"lang/en.txt"));
    EXPECT_FALSE(loader->exists(u"lang"  u"/fr.txt"));
    gcore::res::Image* before = first->toImage();
    loader->cleanCache();
    EXPECT_NE(loader->load(u"ui/logo.png")->toImage(), before);  // holders keep the old one
}

TEST(gcore_res_Loader, ConstructorsSeeTheirOwnLoaderAsCurrent) {
    auto* outer = new Loader(samplePak());
    auto* inner = new Loader(samplePak());
    gcore::Res::set_loader(outer);
    Probe* p = inner->loadCache<Probe>(u"lang/en.txt");
    EXPECT_EQ(p->madeBy, inner);
    EXPECT_EQ(Loader::currentInstance, outer);  // restored afterwards
    EXPECT_EQ(gcore::Res::load(u"lang/en.txt")->to<Probe>(), outer->loadCache<Probe>(u"lang/en.txt"));
    gcore::Res::set_loader(nullptr);
}

TEST(gcore_Res, RequestsWithoutALoaderSayWhatIsMissing) {
    gcore::Res::set_loader(nullptr);
    const char* msg = "Resource loader not initialized: call to gcore.Res.initXXX() required";
    EXPECT_EQ(errorOf([] { gcore::Res::load(u"x.png"); }), msg);
    EXPECT_EQ(errorOf([] { gcore::Res::get_loader(); }), msg);
}
