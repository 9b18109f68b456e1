#include "gcore/fmt/pak/FileSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "gcore/ResTestSupport.h"
#include "gcore/fmt/pak/File.h"
#include "gcore/fmt/pak/Writer.h"
#include "gcore/fs/FileInput.h"
#include "rt/BytesInput.h"
#include "rt/File.h"

using namespace vvtest;
using gcore::fmt::pak::FileSystem;
using gcore::fmt::pak::PakEntry;
using gcore::fmt::pak::Writer;

namespace {

// Raw archive bytes around a hand-written directory block, for records the writer never makes.
struct Raw {
    std::vector<uint8_t> b;
    void u8(int v) { b.push_back(static_cast<uint8_t>(v)); }
    void i32(int32_t v) {
        for (int k = 0; k < 4; k++) u8((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
    }
    void f64(double d) {
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        for (int k = 0; k < 8; k++) u8(static_cast<int>((bits >> (8 * k)) & 0xFF));
    }
    void name(const char* s) {
        u8(static_cast<int>(std::strlen(s)));
        for (const char* p = s; *p; p++) u8(*p);
    }
    void dir(const char* n, int count) {
        name(n);
        u8(1);
        i32(count);
    }
    void file(const char* n, int32_t pos, int32_t size) {
        name(n);
        u8(0);
        i32(pos);
        i32(size);
        i32(0);
    }
    void fileDouble(const char* n, double pos, int32_t size) {
        name(n);
        u8(2);
        f64(pos);
        i32(size);
        i32(0);
    }
};

rt::Bytes* archive(const Raw& dirBlock, const std::string& data, const char* marker = "DATA") {
    Raw a;
    a.u8('P'), a.u8('A'), a.u8('K'), a.u8(1);
    int32_t headerSize = 16 + static_cast<int32_t>(dirBlock.b.size());
    a.i32(headerSize);
    a.i32(static_cast<int32_t>(data.size()));
    a.b.insert(a.b.end(), dirBlock.b.begin(), dirBlock.b.end());
    for (const char* p = marker; *p; p++) a.u8(*p);
    a.b.insert(a.b.end(), data.begin(), data.end());
    return rt::Bytes::ofData(a.b.data(), a.b.size());
}

FileSystem* fsOf(std::initializer_list<rt::Bytes*> paks) {
    auto* fs = new FileSystem();
    for (rt::Bytes* p : paks) fs->addPak(new rt::BytesInput(p));
    return fs;
}

rt::Bytes* pakOf(std::initializer_list<std::pair<const char*, const char*>> files, bool doubles = false) {
    auto* w = new Writer();
    w->doublePositions = doubles;
    for (auto& f : files) w->addFile(rt::String::fromUtf8(f.first), textBytes(f.second));
    return w->build();
}

std::string text(FileSystem* fs, const char* path) { return str(fs->get(rt::String::fromUtf8(path))->getText()); }

std::string names(PakEntry* dir) {
    std::string s;
    for (PakEntry* e : *dir->subs) s += (s.empty() ? "" : ",") + str(e->name);
    return s;
}

}  // namespace

TEST(gcore_fmt_pak_FileSystem, ReadsWhatTheWriterWrote) {
    for (bool doubles : {false, true}) {  // 32-bit positions and the 64-bit flag
        FileSystem* fs = fsOf({pakOf({{"data.cdb", "{}"}, {"atlas/hero.atlas", "HERO"}, {"atlas/x/y.png", "Y"}}, doubles)});
        EXPECT_EQ(text(fs, "data.cdb"), "{}");
        EXPECT_EQ(text(fs, "atlas/hero.atlas"), "HERO");
        EXPECT_EQ(text(fs, "atlas/x/y.png"), "Y");
        EXPECT_TRUE(fs->exists(u"atlas/x"));
        EXPECT_FALSE(fs->exists(u"/atlas"));
        EXPECT_EQ(str(fs->get(u"atlas/x/y.png")->get_path()), "atlas/x/y.png");
        EXPECT_EQ(str(fs->get(u"atlas")->get_path()), "atlas");
        EXPECT_EQ(str(fs->getRoot()->get_path()), "<root>");
        EXPECT_TRUE(fs->get(u"atlas")->get_isDirectory());
        EXPECT_EQ(fs->get(u"atlas/hero.atlas")->getSign(), 0x4F524548);  // "HERO"
        EXPECT_EQ(errorOf([&] { fs->get(u"nope.png"); }), "Resource file not found 'nope.png'");
        EXPECT_EQ(errorOf([&] { fs->get(u"data.cdb")->loadBitmap([](gcore::fs::LoadedBitmap*) {}); }),
                  "loadBitmap() not implemented");
    }
}

TEST(gcore_fmt_pak_FileSystem, LaterArchivesOverrideEarlierOnesAndDirectoriesMerge) {
    rt::Bytes* res = pakOf({{"a/same.txt", "old"}, {"a/only-res.txt", "r"}, {"top.txt", "t"}});
    rt::Bytes* res1 = pakOf({{"a/same.txt", "new"}, {"a/only-res1.txt", "r1"}});
    FileSystem* fs = new FileSystem();
    fs->addPak(new rt::BytesInput(res));
    PakEntry* same = static_cast<PakEntry*>(fs->get(u"a/same.txt"));
    fs->addPak(new rt::BytesInput(res1));
    EXPECT_EQ(fs->get(u"a/same.txt"), same);  // one entry object per path, whatever provides it
    EXPECT_EQ(text(fs, "a/same.txt"), "new");
    EXPECT_EQ(text(fs, "a/only-res.txt"), "r");
    EXPECT_EQ(text(fs, "a/only-res1.txt"), "r1");
    EXPECT_EQ(names(static_cast<PakEntry*>(fs->get(u"a"))), "same.txt,only-res.txt,only-res1.txt");
    EXPECT_EQ(fs->files->length(), 2);
}

TEST(gcore_fmt_pak_FileSystem, OverridingACachedFileServesTheNewContents) {
    FileSystem* fs = fsOf({pakOf({{"s.txt", "old"}})});
    auto* e = fs->get(u"s.txt");
    e->open();
    e->close();  // now cached
    fs->addPak(new rt::BytesInput(pakOf({{"s.txt", "new"}})));
    EXPECT_EQ(str(e->getText()), "new");
    e->open();
    EXPECT_EQ(e->readByte(), 'n');
    EXPECT_EQ(fs->currentCacheSize, 0);
}

TEST(gcore_fmt_pak_FileSystem, ARootRecordThatIsAFileIsOneTopLevelPath) {
    Raw d;
    d.file("alone.txt", 0, 5);
    FileSystem* fs = fsOf({archive(d, "hello")});
    EXPECT_EQ(text(fs, "alone.txt"), "hello");
    EXPECT_EQ(fs->dict->size(), 1);
}

TEST(gcore_fmt_pak_FileSystem, ADirectoryWithANegativeCountHasNoChildren) {
    Raw d;
    d.dir("", 2);
    d.dir("empty", -3);
    d.file("f", 0, 1);
    FileSystem* fs = fsOf({archive(d, "x")});
    EXPECT_EQ(fs->get(u"empty")->get_isDirectory(), true);
    EXPECT_EQ(static_cast<PakEntry*>(fs->get(u"empty"))->subs->length(), 0);
    EXPECT_EQ(text(fs, "f"), "x");  // the next record is a sibling, not a child
}

TEST(gcore_fmt_pak_FileSystem, SixtyFourBitPositionsReachFarData) {
    // A double position that a 32-bit field could not hold exactly is read as given.
    Raw d;
    d.dir("", 2);
    d.fileDouble("a", 3.0, 2);
    d.file("b", 0, 3);
    FileSystem* fs = fsOf({archive(d, "bbbaa")});
    EXPECT_EQ(text(fs, "a"), "aa");
    EXPECT_EQ(text(fs, "b"), "bbb");
}

TEST(gcore_fmt_pak_FileSystem, DamagedArchivesAreRefusedBeforeAnythingIsTrusted) {
    auto withHeader = [](int32_t headerSize, int32_t dataSize) {
        Raw a;
        a.u8('P'), a.u8('A'), a.u8('K'), a.u8(1);
        a.i32(headerSize);
        a.i32(dataSize);
        a.name("");
        a.u8(1);
        a.i32(0);
        for (char c : std::string("DATA")) a.u8(c);
        return rt::Bytes::ofData(a.b.data(), a.b.size());
    };
    struct Case {
        const char* what;
        rt::Bytes* pak;
        const char* error;
    };
    Raw ok;
    ok.dir("", 1);
    ok.file("f", 0, 4);
    Raw past;
    past.dir("", 1);
    past.file("f", 2, 4);  // runs past the end of the archive
    Raw negative;
    negative.dir("", 1);
    negative.file("f", 0, -1);
    Raw nan;
    nan.dir("", 1);
    nan.fileDouble("f", std::nan(""), 1);
    Raw fraction;
    fraction.dir("", 1);
    fraction.fileDouble("f", 0.5, 1);
    Raw slash;
    slash.dir("", 1);
    slash.file("a/b", 0, 1);
    Raw cut;  // says two children, holds one
    cut.dir("", 2);
    cut.file("f", 0, 1);
    Raw deep;
    for (int k = 0; k < 200; k++) deep.dir("d", 1);
    deep.file("f", 0, 1);
    Raw huge;  // a count no block could hold
    huge.dir("", 0x7FFFFFFF);
    for (Case c : {
             Case{"wrong magic", textBytes("PAX\x01"), "Invalid PAK file"},
             Case{"header size below the fixed part", withHeader(12, 0), "Corrupted PAK header"},
             Case{"header size past the file", withHeader(1 << 30, 0), "Corrupted PAK header"},
             Case{"negative header size", withHeader(-5, 0), "Corrupted PAK header"},
             Case{"negative data size", withHeader(22, -1), "Corrupted PAK header"},
             Case{"no DATA marker", archive(ok, "abcd", "DATX"), "Corrupted PAK header"},
             Case{"file past the end", archive(past, "abcd"), "Corrupted PAK header"},
             Case{"negative file size", archive(negative, "abcd"), "Corrupted PAK header"},
             Case{"NaN position", archive(nan, "abcd"), "Corrupted PAK header"},
             Case{"fractional position", archive(fraction, "abcd"), "Corrupted PAK header"},
             Case{"slash in a name", archive(slash, "abcd"), "Corrupted PAK header"},
             Case{"directory cut short", archive(cut, "abcd"), "Corrupted PAK header"},
             Case{"nesting without end", archive(deep, "abcd"), "Corrupted PAK header"},
             Case{"huge child count", archive(huge, ""), "Corrupted PAK header"},
         }) {
        EXPECT_EQ(errorOf([&] { fsOf({c.pak}); }), c.error) << c.what;
    }
    EXPECT_EQ(errorOf([&] { fsOf({archive(ok, "abcd")}); }), "(no error)");
}

TEST(gcore_fmt_pak_FileSystem, LoadPakNamesAMissingArchive) {
    TempDir dir;
    FileSystem* fs = new FileSystem();
    EXPECT_EQ(errorOf([&] { fs->loadPak(dir.at("res.pak")); }), "Can't open " + str(dir.at("res.pak")));
    rt::File::saveBytes(dir.at("res.pak"), pakOf({{"x.txt", "disk"}}));
    fs->loadPak(dir.at("res.pak"));
    EXPECT_EQ(text(fs, "x.txt"), "disk");
}

TEST(gcore_fmt_pak_FileSystem, CacheKeepsFilesUpToItsWholeSize) {
    struct Case {
        rt::Int size;
        bool cached;
    };
    for (Case c : {Case{8388608, true}, Case{8388609, false}}) {
        auto* w = new Writer();
        w->addFile(u"big.bin", rt::Bytes::alloc(c.size));
        FileSystem* fs = fsOf({w->build()});
        auto* e = static_cast<PakEntry*>(fs->get(u"big.bin"));
        e->open();
        e->close();
        EXPECT_EQ(e->cachedBytes != nullptr, c.cached) << c.size;
        EXPECT_EQ(fs->currentCacheSize, c.cached ? c.size : 0) << c.size;
    }
}

TEST(gcore_fmt_pak_FileSystem, ReopeningACachedFileReadsTheDiskOnce) {
    FileSystem* fs = fsOf({pakOf({{"a.txt", "aaaa"}, {"b.txt", "bb"}})});
    auto* a = fs->get(u"a.txt");
    a->open();
    a->close();
    a->open();
    EXPECT_EQ(a->readByte(), 'a');
    a->close();
    EXPECT_EQ(fs->totalReadCount, 1);
    EXPECT_EQ(fs->totalReadBytes, 4);
    EXPECT_EQ(a->getBytes(), static_cast<PakEntry*>(a)->cachedBytes);  // the cached buffer itself
    EXPECT_EQ(fs->totalReadCount, 1);

    // With the cache off every open reads again and nothing is kept.
    fs->readCacheSize = 0;
    auto* b = fs->get(u"b.txt");
    b->open();
    b->close();
    b->open();
    b->close();
    EXPECT_EQ(fs->totalReadCount, 3);
    EXPECT_EQ(fs->getCached(static_cast<PakEntry*>(a)), nullptr);
}

TEST(gcore_fmt_pak_FileSystem, CacheEvictsTheLeastRecentlyUsed) {
    FileSystem* fs = fsOf({pakOf({{"a", "1111"}, {"b", "2222"}, {"c", "3333"}})});
    fs->readCacheSize = 8;
    auto use = [&](const char16_t* p) {
        auto* e = fs->get(rt::String::fromUnits(p));
        e->open();
        e->close();
        return static_cast<PakEntry*>(e);
    };
    PakEntry* a = use(u"a");
    PakEntry* b = use(u"b");
    use(u"a");  // a becomes the most recent
    PakEntry* c = use(u"c");
    EXPECT_NE(a->cachedBytes, nullptr);
    EXPECT_EQ(b->cachedBytes, nullptr);
    EXPECT_NE(c->cachedBytes, nullptr);
    EXPECT_EQ(fs->currentCacheSize, 8);
}

TEST(gcore_fmt_pak_FileSystem, SkipStaysInsideTheFile) {
    FileSystem* fs = fsOf({pakOf({{"f", "abc"}})});
    auto* e = fs->get(u"f");
    auto* in = new gcore::fs::FileInput(e);
    in->skip(3);
    in->skip(0);  // at the end: fine
    EXPECT_EQ(errorOf([&] { in->skip(1); }), "Invalid skip");
    EXPECT_EQ(errorOf([&] { in->skip(-1); }), "Invalid skip");
    EXPECT_EQ(in->readByte(), 0);  // past the end reads 0
    in->close();
}
