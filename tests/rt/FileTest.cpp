#include "rt/File.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Error.h"

namespace {

int removeEntry(const char* path, const struct stat*, int, FTW*) { return ::remove(path); }

// Each test works in a fresh folder of its own, removed afterwards.
class rt_File : public testing::Test {
protected:
    void SetUp() override {
        snprintf(root, sizeof root, "%s", "/tmp/vv-file-XXXXXX");
        ASSERT_NE(mkdtemp(root), nullptr) << strerror(errno);
        dir = rt::String::fromUtf8(root);
    }
    void TearDown() override { nftw(root, removeEntry, 16, FTW_DEPTH | FTW_PHYS); }

    rt::String at(const rt::String& name) const { return dir + u"/" + name; }

    // Counted with the C library, not with the code under test.
    int entryCount(const rt::String& folder) const {
        DIR* d = opendir(folder.utf8());
        if (!d) return -1;
        int n = 0;
        while (dirent* e = readdir(d))
            if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) n++;
        closedir(d);
        return n;
    }

    char root[64] = {};
    rt::String dir;
};

// The message of the error `run` throws, or a null string when it throws nothing.
template <class F>
rt::String errorOf(F run) {
    try {
        run();
    } catch (const rt::Error& e) {
        return e.message();
    }
    return rt::String();
}

rt::Bytes* pattern(rt::Int length, unsigned seed) {
    rt::Bytes* b = rt::Bytes::alloc(length);
    for (rt::Int i = 0; i < length; i++) {
        seed = seed * 1103515245u + 12345u;
        b->set(i, static_cast<std::uint8_t>(seed >> 16));
    }
    return b;
}

}  // namespace

TEST_F(rt_File, SaveReplacesContentAndLeavesNoTemporary) {
    rt::String path = at(u"user_0.dat");
    rt::File::saveText(path, u"first version, rather long");
    rt::File::saveText(path, u"second");
    EXPECT_EQ(rt::File::getText(path), rt::String(u"second")) << "shorter content must not keep the old tail";
    rt::Bytes* big = pattern(1 << 20, 7);
    rt::File::saveBytes(path, big);
    EXPECT_TRUE(rt::File::getBytes(path)->equals(big));
    rt::File::saveBytes(path, rt::Bytes::alloc(0));
    EXPECT_EQ(rt::File::getBytes(path)->length(), 0);
    EXPECT_EQ(entryCount(dir), 1) << "a temporary file was left beside the save";
}

TEST_F(rt_File, SaveKeepsPermissionsOfReplacedFile) {
    rt::String path = at(u"options.json");
    mode_t oldMask = umask(022);
    rt::File::saveText(path, u"{}");
    umask(oldMask);
    struct stat st;
    ASSERT_EQ(::stat(path.utf8(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u) << "a new file gets the usual mode, not a private temporary's";
    ASSERT_EQ(chmod(path.utf8(), 0640), 0);
    rt::File::saveText(path, u"{\"a\":1}");
    ASSERT_EQ(::stat(path.utf8(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(rt_File, FailedSaveKeepsOldFileAndLeavesNoTemporary) {
    rt::String kept = at(u"kept.txt");
    rt::File::saveText(kept, u"precious");
    rt::String folder = at(u"folder");
    rt::File::createDirectory(folder);
    rt::File::saveText(folder + u"/inside", u"x");

    struct Case {
        rt::String path;
        rt::String reason;
    };
    const Case cases[] = {
        {at(u"missing/save.dat"), u"No such file or directory"},
        {kept + u"/child", u"Not a directory"},  // the parent is a file
        {folder, u"Is a directory"},             // fails only at the rename, after the data is written
    };
    for (const Case& c : cases) {
        rt::String msg = errorOf([&] { rt::File::saveText(c.path, u"new"); });
        ASSERT_FALSE(msg.isNull()) << c.path.utf8();
        EXPECT_TRUE(msg.contains(c.path)) << msg.utf8();
        EXPECT_TRUE(msg.contains(c.reason)) << msg.utf8();
    }
    EXPECT_EQ(rt::File::getText(kept), rt::String(u"precious"));
    EXPECT_EQ(rt::File::getText(folder + u"/inside"), rt::String(u"x"));
    EXPECT_FALSE(rt::File::exists(at(u"missing")));
    EXPECT_EQ(entryCount(dir), 2) << "a temporary file was left behind";
}

TEST_F(rt_File, SaveFailingMidWriteKeepsOldFile) {
    // A file size limit makes the write itself fail part-way, as a full disk would.
    rt::String path = at(u"user_1.dat");
    rt::File::saveText(path, u"old save");
    rt::Bytes* big = pattern(256 * 1024, 3);

    rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    if (old.rlim_cur != RLIM_INFINITY && old.rlim_cur <= 4096) GTEST_SKIP() << "file size already limited";
    rlimit small = old;
    small.rlim_cur = 4096;
    sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);  // report EFBIG instead of killing the process
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    rt::String msg = errorOf([&] { rt::File::saveBytes(path, big); });
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    ASSERT_FALSE(msg.isNull()) << "the save did not report the failed write";
    EXPECT_TRUE(msg.contains(path)) << msg.utf8();
    EXPECT_TRUE(msg.contains(u"File too large")) << msg.utf8();
    EXPECT_EQ(rt::File::getText(path), rt::String(u"old save"));
    EXPECT_EQ(entryCount(dir), 1) << "the half-written temporary file was left behind";
}

TEST_F(rt_File, SaveWithRelativePath) {
    int cwd = open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(cwd, 0);
    ASSERT_EQ(chdir(root), 0);
    rt::String msg = errorOf([] {
        rt::File::saveText(u"rel.txt", u"here");
        rt::File::saveText(u"rel.txt", u"again");
    });
    ASSERT_EQ(fchdir(cwd), 0);
    close(cwd);
    EXPECT_TRUE(msg.isNull()) << msg.utf8();
    EXPECT_EQ(rt::File::getText(at(u"rel.txt")), rt::String(u"again"));
    EXPECT_EQ(entryCount(dir), 1);
}

TEST_F(rt_File, NonAsciiNamesAndTextRoundTrip) {
    rt::String name = u"données_日本語_😀.txt";
    rt::String text = u"Ça marche — 雪 😀\r\nline 2\u0000end";
    rt::String path = at(name);
    rt::File::saveText(path, text);
    EXPECT_EQ(rt::File::getText(path), text);
    EXPECT_TRUE(rt::File::exists(path));

    // On disk, both the name and the content are UTF-8.
    char raw[256];
    snprintf(raw, sizeof raw, "%s/%s", root, "donn\xC3\xA9" "es_\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E_\xF0\x9F\x98\x80.txt");
    EXPECT_EQ(access(raw, R_OK), 0) << "the name did not reach the OS as UTF-8";
    rt::Bytes* bytes = rt::File::getBytes(path);
    EXPECT_EQ(bytes->get(0), 0xC3);
    EXPECT_EQ(bytes->get(1), 0x87);

    rt::Array<rt::String>* names = rt::File::readDirectory(dir);
    ASSERT_EQ(names->length(), 1);
    EXPECT_EQ((*names)[0], name);
}

TEST_F(rt_File, GetTextSkipsOneLeadingByteOrderMark) {
    struct Case {
        const char* bytes;
        int length;
        rt::String text;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBFhi", 5, u"hi"},
        {"\xEF\xBB\xBF\xEF\xBB\xBFhi", 8, u"\uFEFFhi"},  // only the first is a mark
        {"h\xEF\xBB\xBFi", 5, u"h\uFEFFi"},
        {"\xEF\xBB", 2, u"\uFFFD\uFFFD"},  // a cut mark is just bad text
        {"", 0, u""},
    };
    rt::String path = at(u"lang.txt");
    for (const Case& c : cases) {
        rt::File::saveBytes(path, rt::Bytes::ofData(c.bytes, static_cast<std::size_t>(c.length)));
        EXPECT_EQ(rt::File::getText(path), c.text) << c.length;
    }
}

TEST_F(rt_File, GetBytesReadsEveryByte) {
    rt::Bytes* all = rt::Bytes::alloc(256);
    for (int i = 0; i < 256; i++) all->set(i, static_cast<std::uint8_t>(i));
    rt::String path = at(u"all.bin");
    rt::File::saveBytes(path, all);
    EXPECT_TRUE(rt::File::getBytes(path)->equals(all));

    // A file that reports no size up front is still read to its end.
    rt::Bytes* status = rt::File::getBytes(u"/proc/self/status");
    ASSERT_GT(status->length(), 0);
    EXPECT_TRUE(status->toText().startsWith(u"Name:"));
}

TEST_F(rt_File, ReadDirectoryIsSortedByName) {
    const rt::String created[] = {u"b", u"a2", u"😀", u"C", u"a10", u"é", u"a", u".hidden"};
    for (const rt::String& n : created) rt::File::saveText(at(n), n);
    rt::File::createDirectory(at(u"sub"));
    rt::Array<rt::String>* names = rt::File::readDirectory(dir);
    const rt::String expected[] = {u".hidden", u"C", u"a", u"a10", u"a2", u"b", u"sub", u"é", u"😀"};
    ASSERT_EQ(names->length(), 9);
    for (int i = 0; i < 9; i++) EXPECT_EQ((*names)[i], expected[i]) << i;

    EXPECT_EQ(rt::File::readDirectory(at(u"sub"))->length(), 0);
}

TEST_F(rt_File, CreateDirectoryMakesEveryMissingParent) {
    const rt::String paths[] = {at(u"a/b/c"), at(u"a/b/c"), at(u"a/b"), at(u"x/y/"), at(u"p//q"), dir};
    for (const rt::String& p : paths) {
        rt::String msg = errorOf([&] { rt::File::createDirectory(p); });
        EXPECT_TRUE(msg.isNull()) << p.utf8() << ": " << msg.utf8();
        EXPECT_TRUE(rt::File::isDirectory(p)) << p.utf8();
    }
    EXPECT_TRUE(rt::File::isDirectory(at(u"a")));
    EXPECT_TRUE(rt::File::isDirectory(at(u"x/y")));

    rt::String file = at(u"file.txt");
    rt::File::saveText(file, u"content");
    for (rt::String p : {file, file + u"/sub/deeper"}) {
        rt::String msg = errorOf([&] { rt::File::createDirectory(p); });
        ASSERT_FALSE(msg.isNull()) << p.utf8();
        EXPECT_TRUE(msg.contains(p) && msg.contains(u"Not a directory")) << msg.utf8();
    }
    EXPECT_EQ(rt::File::getText(file), rt::String(u"content"));
}

TEST_F(rt_File, ErrorsNameThePathAndTheReason) {
    rt::String missing = at(u"nowhere/none.txt");
    rt::String full = at(u"full");
    rt::File::createDirectory(full + u"/child");
    struct Case {
        const char* label;
        rt::String path;
        void (*run)(const rt::String&);
        rt::String reason;
    };
    const Case cases[] = {
        {"getBytes", missing, [](const rt::String& p) { rt::File::getBytes(p); }, u"No such file or directory"},
        {"getText", missing, [](const rt::String& p) { rt::File::getText(p); }, u"No such file or directory"},
        {"stat", missing, [](const rt::String& p) { rt::File::stat(p); }, u"No such file or directory"},
        {"readDirectory", missing, [](const rt::String& p) { rt::File::readDirectory(p); }, u"No such file or directory"},
        {"deleteFile", missing, [](const rt::String& p) { rt::File::deleteFile(p); }, u"No such file or directory"},
        {"deleteDirectory", missing, [](const rt::String& p) { rt::File::deleteDirectory(p); },
         u"No such file or directory"},
        {"rename", missing, [](const rt::String& p) { rt::File::rename(p, p + u".2"); }, u"No such file or directory"},
        {"getBytes of a folder", full, [](const rt::String& p) { rt::File::getBytes(p); }, u"Is a directory"},
        {"deleteFile of a folder", full, [](const rt::String& p) { rt::File::deleteFile(p); }, u"Is a directory"},
        {"deleteDirectory not empty", full, [](const rt::String& p) { rt::File::deleteDirectory(p); },
         u"Directory not empty"},
    };
    for (const Case& c : cases) {
        rt::String msg = errorOf([&] { c.run(c.path); });
        ASSERT_FALSE(msg.isNull()) << c.label << " did not throw";
        EXPECT_TRUE(msg.contains(c.path)) << c.label << ": " << msg.utf8();
        EXPECT_TRUE(msg.contains(c.reason)) << c.label << ": " << msg.utf8();
    }
    EXPECT_TRUE(rt::File::isDirectory(full + u"/child")) << "a failed delete removed something";
}

TEST_F(rt_File, ExistsAndIsDirectory) {
    rt::File::saveText(at(u"f"), u"");
    rt::File::createDirectory(at(u"d"));
    ASSERT_EQ(symlink("nowhere", (dir + u"/broken").utf8()), 0);
    struct Case {
        rt::String path;
        bool exists;
        bool isDirectory;
    };
    const Case cases[] = {
        {at(u"f"), true, false},      {at(u"d"), true, true},         {at(u"missing"), false, false},
        {at(u"f/x"), false, false},   {at(u"broken"), false, false},  {dir, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::File::exists(c.path), c.exists) << c.path.utf8();
        EXPECT_EQ(rt::File::isDirectory(c.path), c.isDirectory) << c.path.utf8();
    }
}

TEST_F(rt_File, StatGivesSizeAndModificationTime) {
    rt::String path = at(u"s.bin");
    rt::File::saveBytes(path, pattern(12345, 1));
    timespec times[2] = {{1600000000, 250000000}, {1600000000, 250999999}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.utf8(), times, 0), 0);
    rt::FileStat st = rt::File::stat(path);
    EXPECT_EQ(st.size, 12345.0);
    EXPECT_EQ(st.mtime, 1600000000250.0) << "whole milliseconds";
    EXPECT_FALSE(st.isDirectory);
    EXPECT_TRUE(rt::File::stat(dir).isDirectory);
}

TEST_F(rt_File, RenameDeleteAndDeleteDirectory) {
    rt::String a = at(u"a.txt");
    rt::String b = at(u"b.txt");
    rt::File::saveText(a, u"A");
    rt::File::saveText(b, u"B");
    rt::File::rename(a, b);  // replaces
    EXPECT_FALSE(rt::File::exists(a));
    EXPECT_EQ(rt::File::getText(b), rt::String(u"A"));

    rt::File::deleteFile(b);
    EXPECT_FALSE(rt::File::exists(b));
    rt::File::createDirectory(at(u"empty"));
    rt::File::deleteDirectory(at(u"empty"));
    EXPECT_FALSE(rt::File::exists(at(u"empty")));
    EXPECT_EQ(entryCount(dir), 0);
}

TEST_F(rt_File, AppendCreatesThenExtendsAndNamesPathOnError) {
    rt::String path = at(u"log.txt");
    rt::File::appendBytes(path, rt::Bytes::ofText(u"one\n"));
    rt::File::appendBytes(path, rt::Bytes::ofText(u""));
    rt::File::appendBytes(path, rt::Bytes::ofText(u"two\n"));
    EXPECT_EQ(rt::File::getText(path), rt::String(u"one\ntwo\n"));

    rt::String inMissing = at(u"nowhere/log.txt");
    rt::String msg = errorOf([&] { rt::File::appendBytes(inMissing, rt::Bytes::ofText(u"x")); });
    ASSERT_FALSE(msg.isNull());
    EXPECT_TRUE(msg.contains(inMissing)) << msg.utf8();
    EXPECT_FALSE(rt::File::exists(at(u"nowhere"))) << "appending never makes folders";
}
