#include "tool/File.h"

#include <gc/gc.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "mobile/Cloud.h"
#include "mobile/Social.h"
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/File.h"
#include "src/SaveDirFixture.h"
#include "tool/LogUtils.h"

namespace {

class tool_File : public fixture::SaveDir {
protected:
    static void signIn() {
        mobile::Social::isSignedIn = true;
        mobile::Cloud::_isCloudStorageAvailable = true;
    }
    static rt::Bytes* text(const char* t) { return rt::Bytes::ofText(rt::String::fromUtf8(t)); }
    static std::string cloudText(const rt::String& key) {
        rt::Bytes* b = mobile::Cloud::readValue(key, true);
        return b ? std::string(b->view()) : std::string("<none>");
    }
    // Names in the save directory that are not the given file: temporaries left by a write.
    rt::Array<rt::String>* othersThan(const rt::String& name) const {
        auto* out = new rt::Array<rt::String>();
        for (const rt::String& n : *rt::File::readDirectory(docs + u"/save"))
            if (n != name) out->push(n);
        return out;
    }
    // Distinct bytes, so that a mix of two versions would show.
    static rt::Bytes* bigSave(rt::Int length, std::uint8_t seed) {
        rt::Bytes* b = rt::Bytes::alloc(length);
        for (rt::Int i = 0; i < length; i++) b->set(i, static_cast<std::uint8_t>(seed + i * 7));
        return b;
    }
};

// Set in the child before it writes: the size limit makes the kernel signal the child while its
// write is half done; the handler tells the parent so and waits to be killed there.
int readyPipe = -1;
void reportMidWrite(int) {
    char c = 'w';
    (void)!::write(readyPipe, &c, 1);
    for (;;) pause();
}

}  // namespace

TEST_F(tool_File, SaveMakesTheSaveDirectoryAndReplacesTheFile) {
    EXPECT_FALSE(rt::File::exists(docs + u"/save"));
    EXPECT_TRUE(tool::File::saveBytes(u"user_0.dat", text("first, longer")));
    EXPECT_TRUE(tool::File::saveBytes(u"user_0.dat", text("second")));
    EXPECT_EQ(read(save(u"user_0.dat")), "second");
    EXPECT_TRUE(tool::File::exists(u"user_0.dat"));
    EXPECT_EQ(othersThan(u"user_0.dat")->length(), 0) << "no temporary left behind";
}

TEST_F(tool_File, WritesAreMirroredToTheCloudExceptTheOptions) {
    signIn();
    struct Case {
        const char* name;
        bool noCloud;
        bool inCloud;
    };
    const Case cases[] = {
        {"user_1.dat", false, true},
        {"customGameData_0.json", true, false},
        {"options.json", false, false},  // the older options file never leaves the device
        {"vh_options.json", false, true},
        {"vh_options.json2", true, false},
    };
    for (const Case& c : cases) {
        rt::String name = rt::String::fromUtf8(c.name);
        ASSERT_TRUE(tool::File::saveBytes(name, text(c.name), c.noCloud));
        EXPECT_EQ(cloudText(u"save/" + name), c.inCloud ? std::string(c.name) : std::string("<none>")) << c.name;
    }
}

TEST_F(tool_File, NothingGoesToTheCloudWhileSignedOut) {
    mobile::Cloud::_isCloudStorageAvailable = true;
    tool::File::saveBytes(u"user_2.dat", text("local only"));
    EXPECT_EQ(cloudText(u"save/user_2.dat"), "<none>");
    EXPECT_EQ(read(save(u"user_2.dat")), "local only");
}

TEST_F(tool_File, DeleteRemovesTheCloudCopyEvenOfAMissingFile) {
    signIn();
    tool::File::saveBytes(u"user_3.dat", text("x"));
    rt::File::deleteFile(save(u"user_3.dat"));
    tool::File::delete_(u"user_3.dat");  // no local file: no error, the cloud copy still goes
    EXPECT_EQ(cloudText(u"save/user_3.dat"), "<none>");

    tool::File::saveBytes(u"user_4.dat", text("y"));
    tool::File::delete_(u"user_4.dat", true);
    EXPECT_FALSE(tool::File::exists(u"user_4.dat"));
    EXPECT_EQ(cloudText(u"save/user_4.dat"), "y") << "noCloud keeps the cloud copy";
}

TEST_F(tool_File, ReadingAMissingFileGivesNullAndOneLogEntry) {
    EXPECT_EQ(tool::File::getBytes(u"user_5.dat"), nullptr);
    rt::String log = tool::LogUtils::get();
    EXPECT_TRUE(log.contains(u"] Could not read save file.\n")) << log.utf8();
    EXPECT_EQ(log.split(u"Could not read save file.")->length(), 2) << "one entry";
    EXPECT_FALSE(tool::File::exists(u"user_5.dat"));
    tool::File::PATH = rt::String();
    EXPECT_FALSE(tool::File::exists(u"user_5.dat")) << "a file-system error answers false";
}

TEST_F(tool_File, AFailedWriteIsLoggedNotThrownAndKeepsTheOldFile) {
    ASSERT_TRUE(tool::File::saveBytes(u"user_6.dat", text("precious")));
    rt::File::createDirectory(save(u"slot_dir") + u"/inside");  // a folder where the file should go
    signIn();
    EXPECT_FALSE(tool::File::saveBytes(u"slot_dir", text("new")));
    EXPECT_EQ(cloudText(u"save/slot_dir"), "<none>") << "what is not on disk is not uploaded";
    rt::String log = tool::LogUtils::get();
    EXPECT_TRUE(log.contains(u" ERROR] ")) << log.utf8();
    EXPECT_TRUE(log.contains(u"slot_dir")) << log.utf8();

    // A full disk: the write stops half-way and the previous content stays.
    rlimit old{}, small{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    if (old.rlim_cur != RLIM_INFINITY && old.rlim_cur <= 4096) GTEST_SKIP() << "file size already limited";
    small = old;
    small.rlim_cur = 4096;
    sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = tool::File::saveBytes(u"user_6.dat", bigSave(100000, 3));
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(read(save(u"user_6.dat")), "precious");
    EXPECT_EQ(othersThan(u"user_6.dat")->length(), 1) << "only the folder: the half-written temporary is gone";
}

TEST_F(tool_File, AProcessKilledHalfWayThroughAWriteLeavesThePreviousFile) {
    rt::Bytes* previous = bigSave(300000, 1);
    ASSERT_TRUE(tool::File::saveBytes(u"user_0.dat", previous));
    rt::Bytes* next = bigSave(2000000, 2);
    const rlim_t cut = 65536;

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child has only this thread: no collection may start here.
        GC_disable();
        close(fds[0]);
        readyPipe = fds[1];
        signal(SIGXFSZ, reportMidWrite);
        rlimit limit{cut, cut};
        setrlimit(RLIMIT_FSIZE, &limit);
        tool::File::saveBytes(u"user_0.dat", next);
        _exit(3);  // not reached: the write cannot finish under the limit
    }
    close(fds[1]);
    char c = 0;
    ASSERT_EQ(::read(fds[0], &c, 1), 1) << "the child never got half-way";
    close(fds[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    rt::Bytes* after = rt::File::getBytes(save(u"user_0.dat"));
    EXPECT_TRUE(after->equals(previous)) << "the previous save is intact, byte for byte";
    rt::Array<rt::String>* left = othersThan(u"user_0.dat");
    ASSERT_EQ(left->length(), 1) << "the killed write's temporary";
    EXPECT_EQ(rt::File::stat(save((*left)[0])).size, static_cast<double>(cut)) << "it was killed half-way";

    // The next write goes through as usual.
    ASSERT_TRUE(tool::File::saveBytes(u"user_0.dat", next));
    EXPECT_TRUE(rt::File::getBytes(save(u"user_0.dat"))->equals(next));
}
