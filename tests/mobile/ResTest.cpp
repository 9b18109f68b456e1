#include "mobile/Res.h"

#include <gtest/gtest.h>

#include "gcore/ResTestSupport.h"
#include "gcore/Res.h"
#include "gcore/fmt/pak/FileSystem.h"
#include "gcore/fmt/pak/Writer.h"
#include "gcore/res/Any.h"
#include "gcore/res/Loader.h"
#include "mobile/FS.h"
#include "rt/File.h"

using namespace vvtest;

namespace {

void writePak(const rt::String& path, const char* file, const char* text) {
    auto* w = new gcore::fmt::pak::Writer();
    w->addFile(rt::String::fromUtf8(file), textBytes(text));
    rt::File::saveBytes(path, w->build());
}

gcore::fmt::pak::FileSystem* installedPak() {
    return static_cast<gcore::fmt::pak::FileSystem*>(gcore::Res::get_loader()->fs);
}

// Every file under a folder, as paths relative to it.
void listFiles(const rt::String& dir, const rt::String& prefix, rt::Array<rt::String>* out) {
    for (const rt::String& name : *rt::File::readDirectory(dir)) {
        rt::String full = dir + u"/" + name, rel = prefix.length() ? prefix + u"/" + name : name;
        if (rt::File::isDirectory(full))
            listFiles(full, rel, out);
        else
            out->push(rel);
    }
}

}  // namespace

TEST(mobile_Res, OpensNumberedArchivesUpToTheFirstGap) {
    struct Case {
        const char* what;
        std::vector<int> present;  // archive numbers on disk, 0 = res.pak
        int expectedArchives;
        const char* winner;  // which archive's copy of the shared file is read
    };
    for (Case c : {Case{"res and res1", {0, 1}, 2, "1"}, Case{"res1 missing, res2 present", {0, 2}, 1, "0"},
                   Case{"res3 after the gap at res2", {0, 1, 3}, 2, "1"}, Case{"three in a row", {0, 1, 2}, 3, "2"}}) {
        TempDir dir;
        for (int n : c.present) {
            std::string name = n == 0 ? "res.pak" : "res" + std::to_string(n) + ".pak";
            writePak(dir.at(name.c_str()), "shared.txt", std::to_string(n).c_str());
        }
        mobile::Res::initPak(dir.at("res"));
        EXPECT_EQ(installedPak()->files->length(), c.expectedArchives) << c.what;
        EXPECT_EQ(str(gcore::Res::load(u"shared.txt")->toText()), c.winner) << c.what;
    }
    gcore::Res::set_loader(nullptr);
}

TEST(mobile_Res, AMissingFirstArchiveFailsStartUp) {
    TempDir dir;
    EXPECT_EQ(errorOf([&] { mobile::Res::initPak(dir.at("res")); }), "Can't open " + str(dir.at("res.pak")));
}

TEST(mobile_Res, TheBuiltSamplePackHoldsEveryFileOfThePackFolder) {
    // Without --res the resource folder is where the build wrote res.pak.
    rt::String resDir = mobile::FS::getResourcePath();
    ASSERT_FALSE(resDir.isNull());
    ASSERT_TRUE(rt::File::exists(resDir + u"/res.pak")) << str(resDir);
    mobile::Res::initPak(resDir + u"/res");
    auto* files = new rt::Array<rt::String>();
    if (rt::File::isDirectory(resDir + u"/pack")) listFiles(resDir + u"/pack", rt::String::empty(), files);
    for (const rt::String& path : *files) {
        ASSERT_TRUE(gcore::Res::get_loader()->exists(path)) << str(path);
        const rt::Bytes* packed = gcore::Res::load(path)->entry->getBytes();
        EXPECT_TRUE(packed->equals(rt::File::getBytes(resDir + u"/pack/" + path))) << str(path);
    }
    gcore::Res::set_loader(nullptr);
}
