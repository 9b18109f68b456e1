#include "gcore/fs/FileEntry.h"

#include <gtest/gtest.h>

#include "gcore/ResTestSupport.h"
#include "gcore/MainLoop.h"
#include "gcore/fs/BytesFileEntry.h"
#include "gcore/fs/FileInput.h"
#include "gcore/fs/MultiFileSystem.h"
#include "gcore/fs/NotFound.h"
#include "rt/Array.h"
#include "rt/Clock.h"
#include "rt/Map.h"

using namespace vvtest;
using gcore::fs::BytesFileEntry;
using gcore::fs::FileEntry;

namespace {

// A file system in memory: paths to entries, directories given as paths ending in "/".
class MemFs : public gcore::fs::FileSystem {
public:
    class Dir : public FileEntry {
    public:
        explicit Dir(const rt::String& p) : p(p) { name = p; }
        bool get_isDirectory() override { return true; }
        rt::String get_path() override { return p; }
        rt::String p;
    };
    void file(const char* path, const char* text) {
        entries->set(rt::String::fromUtf8(path), new BytesFileEntry(rt::String::fromUtf8(path), textBytes(text)));
    }
    void dir(const char* path) { entries->set(rt::String::fromUtf8(path), new Dir(rt::String::fromUtf8(path))); }
    FileEntry* getRoot() override { return root; }
    FileEntry* get(const rt::String& path) override {
        FileEntry* e = entries->get(path);
        if (!e) gcore::fs::NotFound::raise(path);
        return e;
    }
    bool exists(const rt::String& path) override { return entries->exists(path); }
    rt::Map<rt::String, FileEntry*>* entries = new rt::Map<rt::String, FileEntry*>();
    Dir* root = new Dir(u"");
};

}  // namespace

TEST(gcore_fs_FileEntry, ExtensionAndDirectoryOfPaths) {
    struct Case {
        const char* path;
        const char* ext;
        const char* dir;
    };
    for (Case c : {Case{"atlas/x.atlas", "atlas", "atlas"}, Case{"ui/LOGO.PNG", "png", "ui"},
                   Case{"a/b/font.fnt.bak", "bak", "a/b"}, Case{"README", "", ""}, Case{"top.png", "png", ""}}) {
        auto* e = new BytesFileEntry(rt::String::fromUtf8(c.path), rt::Bytes::alloc(0));
        EXPECT_EQ(str(e->get_extension()), c.ext) << c.path;
        EXPECT_EQ(str(e->get_directory()), c.dir) << c.path;
    }
}

TEST(gcore_fs_FileEntry, BaseEntryAnswersNothingAndRefusesWhatItCannot) {
    auto* e = new FileEntry();
    EXPECT_EQ(e->getSign(), 0);
    EXPECT_EQ(e->getBytes(), nullptr);
    EXPECT_FALSE(e->get_isDirectory());
    EXPECT_EQ(errorOf([&] { e->get_path(); }), "path() not implemented");
    EXPECT_EQ(errorOf([&] { e->loadBitmap([](gcore::fs::LoadedBitmap*) {}); }), "loadBitmap() not implemented");
    bool called = false;
    e->load([&] { called = true; });  // available: at once
    EXPECT_TRUE(called);
}

TEST(gcore_fs_BytesFileEntry, SignUsesOnlyTheBytesThatExist) {
    struct Case {
        std::initializer_list<int> bytes;
        rt::Int sign;
    };
    for (Case c : {Case{{}, 0}, Case{{0x7F}, 0x7F}, Case{{0x34, 0x12}, 0x1234},
                   Case{{0x89, 0x50, 0x4E, 0x47, 0x0D}, 0x474E5089}}) {
        auto* e = new BytesFileEntry(u"news/pic.png", bytesOf(c.bytes));
        EXPECT_EQ(e->getSign(), c.sign);
    }
}

TEST(gcore_fs_BytesFileEntry, StreamsThroughFileInput) {
    auto* e = new BytesFileEntry(u"news/pic.bin", bytesOf({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(str(e->name), "pic.bin");
    EXPECT_EQ(str(e->get_path()), "news/pic.bin");
    auto* in = new gcore::fs::FileInput(e);
    EXPECT_EQ(in->readUInt16(), 0x0201);
    in->skip(2);
    rt::Bytes* two = in->read(2);
    EXPECT_EQ(two->get(0), 5);
    EXPECT_EQ(in->readByte(), 0);  // past the end: 0, not an error
    in->close();
    e->open();  // reopening rewinds
    EXPECT_EQ(e->readByte(), 1);
}

TEST(gcore_fs_BytesFileEntry, LoadCallsBackOnALaterTickNeverInsideTheCall) {
    auto* e = new BytesFileEntry(u"x.png", bytesOf({1}));
    int calls = 0;
    // The delay is counted from the call, so the clock is read before it.
    rt::Float start = rt::Clock::stamp();
    e->load([&] { calls++; });
    EXPECT_EQ(calls, 0);
    while (calls == 0 && rt::Clock::stamp() - start < 2) gcore::MainLoop::runPendingEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_GE(rt::Clock::stamp() - start, 0.001);
    EXPECT_EQ(errorOf([&] { e->loadBitmap([](gcore::fs::LoadedBitmap*) {}); }), "Not implemented");
}

TEST(gcore_fs_MultiFileSystem, FirstFileWinsAndDirectoriesMerge) {
    auto* a = new MemFs();
    auto* b = new MemFs();
    a->file("data.cdb", "from a");
    b->file("data.cdb", "from b");
    b->file("only-b.txt", "b");
    a->dir("atlas");
    b->dir("atlas");
    auto* m = new gcore::fs::MultiFileSystem(rt::Array<gcore::fs::FileSystem*>::of({a, b}));

    EXPECT_EQ(str(m->get(u"data.cdb")->getText()), "from a");
    EXPECT_EQ(str(m->get(u"only-b.txt")->getText()), "b");
    auto* dir = static_cast<gcore::fs::MultiFileEntry*>(m->get(u"atlas"));
    EXPECT_EQ(dir->el->length(), 2);
    auto* file = static_cast<gcore::fs::MultiFileEntry*>(m->get(u"data.cdb"));
    EXPECT_EQ(file->el->length(), 1);  // the first file hides the other
    EXPECT_EQ(m->get(u"data.cdb"), file);  // cached per path
    EXPECT_TRUE(m->exists(u"only-b.txt"));
    EXPECT_FALSE(m->exists(u"nope"));
    EXPECT_EQ(errorOf([&] { m->get(u"nope/x.png"); }), "Resource file not found 'nope/x.png'");
}

TEST(gcore_fs_MultiFileSystem, OtherErrorsOfALayerAreNotMistakenForNotFound) {
    class Broken : public MemFs {
    public:
        FileEntry* get(const rt::String&) override { throw rt::Error(u"disk on fire"); }
    };
    auto* good = new MemFs();
    good->file("a.txt", "a");
    auto* m = new gcore::fs::MultiFileSystem(rt::Array<gcore::fs::FileSystem*>::of({new Broken(), good}));
    EXPECT_EQ(errorOf([&] { m->get(u"a.txt"); }), "disk on fire");
}
