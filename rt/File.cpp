#include "rt/File.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Error.h"

namespace rt {

namespace {

// strerror_r comes in two flavours (GNU returns the text, XSI fills the buffer); both are
// thread-safe, unlike strerror.
[[maybe_unused]] const char* pickReason(int rc, const char* buf) { return rc == 0 ? buf : "Unknown error"; }
[[maybe_unused]] const char* pickReason(const char* text, const char*) { return text; }

String reason(int err) {
    char buf[256] = {};
    return String::fromUtf8(pickReason(strerror_r(err, buf, sizeof buf), buf));
}

[[noreturn]] void fail(const String& what, int err) { throw Error(what + u": " + reason(err)); }

std::string osPath(const String& path) {
    if (path.isNull()) throwNull(u"Null path");
    return path.toStdString();
}

// Closes the descriptor on every way out of a function.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // Closes now and reports the error, which a write may only show at close.
    int closeNow() {
        int rc = ::close(fd);
        fd = -1;
        return rc;
    }
};

// Tells apart the temporary files of saves running at the same time in one process.
std::atomic<unsigned> tempCounter{0};

bool writeAll(int fd, const std::uint8_t* data, std::size_t count) {
    while (count > 0) {
        ssize_t n = ::write(fd, data, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a finished rename survive a power loss. Best effort: some file systems refuse to sync a
// folder, and the new content itself is already on disk.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool File::exists(const String& path) {
    struct stat st;
    return ::stat(osPath(path).c_str(), &st) == 0;
}

bool File::isDirectory(const String& path) {
    struct stat st;
    return ::stat(osPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FileStat File::stat(const String& path) {
    struct stat st;
    if (::stat(osPath(path).c_str(), &st) != 0) fail(u"Cannot stat " + path, errno);
    FileStat s;
    s.size = static_cast<Float>(st.st_size);
    s.mtime = static_cast<Float>(st.st_mtim.tv_sec) * 1000.0 + static_cast<Float>(st.st_mtim.tv_nsec / 1000000);
    s.isDirectory = S_ISDIR(st.st_mode);
    s.isFile = S_ISREG(st.st_mode);
    return s;
}

Array<String>* File::readDirectory(const String& path) {
    DIR* dir = ::opendir(osPath(path).c_str());
    if (!dir) fail(u"Cannot read directory " + path, errno);
    auto* names = new Array<String>();
    for (;;) {
        errno = 0;
        dirent* e = ::readdir(dir);
        if (!e) break;
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        names->push(String::fromUtf8(e->d_name));
    }
    int err = errno;
    ::closedir(dir);
    if (err != 0) fail(u"Cannot read directory " + path, err);
    names->sort([](const String& a, const String& b) { return a.compare(b); });
    return names;
}

Bytes* File::getBytes(const String& path) {
    Fd f(::open(osPath(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (f.fd < 0) fail(u"Cannot read " + path, errno);
    struct stat st;
    if (::fstat(f.fd, &st) != 0) fail(u"Cannot read " + path, errno);
    if (S_ISDIR(st.st_mode)) fail(u"Cannot read " + path, EISDIR);
    // A regular file's size is known: read straight into the buffer. Files whose size is not
    // (pipes, /proc) or that grew meanwhile continue through `extra`.
    std::size_t expected = S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) : 0;
    if (expected > static_cast<std::size_t>(INT_MAX)) throw Error(u"File too large: " + path);
    Bytes* b = Bytes::alloc(static_cast<Int>(expected));
    std::size_t got = 0;
    std::string extra;
    char chunk[65536];
    for (;;) {
        bool intoBuffer = got < expected;
        ssize_t n = intoBuffer ? ::read(f.fd, b->data() + got, expected - got) : ::read(f.fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(u"Cannot read " + path, errno);
        }
        if (n == 0) break;
        if (intoBuffer) {
            got += static_cast<std::size_t>(n);
        } else {
            extra.append(chunk, static_cast<std::size_t>(n));
            if (got + extra.size() > static_cast<std::size_t>(INT_MAX)) throw Error(u"File too large: " + path);
        }
    }
    if (extra.empty()) return got == expected ? b : b->sub(0, static_cast<Int>(got));
    Bytes* all = Bytes::alloc(static_cast<Int>(got + extra.size()));
    if (got) std::memcpy(all->data(), b->data(), got);
    std::memcpy(all->data() + got, extra.data(), extra.size());
    return all;
}

String File::getText(const String& path) {
    Bytes* b = getBytes(path);
    std::string_view v = b->view();
    if (v.size() >= 3 && v.substr(0, 3) == "\xEF\xBB\xBF") v.remove_prefix(3);
    return String::fromUtf8(v);
}

void File::saveBytes(const String& path, const Bytes* bytes) {
    std::string target = osPath(path);
    if (!bytes) throwNull(u"Null bytes");
    std::size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // Hidden, in the same folder (a rename only replaces atomically within one file system),
    // and short enough that a long target name still leaves room for the suffix.
    std::string prefix = (slash == std::string::npos ? std::string() : folder) + "." + base.substr(0, 200) + ".tmp" +
                         std::to_string(::getpid()) + "-";
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; attempt++) {
        temp = prefix + std::to_string(tempCounter.fetch_add(1));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) fail(u"Cannot write " + path, errno);
    Fd f(fd);
    auto abandon = [&](int err) {
        if (f.fd >= 0) f.closeNow();
        ::unlink(temp.c_str());
        fail(u"Cannot write " + path, err);
    };
    struct stat old;
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(f.fd, old.st_mode & 07777);
    if (!writeAll(f.fd, bytes->data(), static_cast<std::size_t>(bytes->length()))) abandon(errno);
    if (::fsync(f.fd) != 0) abandon(errno);
    if (f.closeNow() != 0) abandon(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) abandon(errno);
    syncFolder(folder);
}

void File::saveText(const String& path, const String& text) {
    if (text.isNull()) throwNull(u"Null text");
    saveBytes(path, Bytes::ofText(text));
}

void File::appendBytes(const String& path, const Bytes* bytes) {
    if (!bytes) throwNull(u"Null bytes");
    Fd f(::open(osPath(path).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    if (f.fd < 0) fail(u"Cannot write " + path, errno);
    if (!writeAll(f.fd, bytes->data(), static_cast<std::size_t>(bytes->length()))) fail(u"Cannot write " + path, errno);
    if (f.closeNow() != 0) fail(u"Cannot write " + path, errno);
}

void File::deleteFile(const String& path) {
    if (::unlink(osPath(path).c_str()) != 0) fail(u"Cannot delete " + path, errno);
}

void File::rename(const String& from, const String& to) {
    if (::rename(osPath(from).c_str(), osPath(to).c_str()) != 0)
        fail(u"Cannot rename " + from + u" to " + to, errno);
}

void File::createDirectory(const String& path) {
    std::string p = osPath(path);
    if (p.empty()) fail(u"Cannot create directory " + path, ENOENT);
    // Each prefix that ends a component, from the root down: "a", "a/b", "a/b/c".
    for (std::size_t end = 1; end <= p.size(); end++) {
        if (end < p.size() && p[end] != '/') continue;
        if (p[end - 1] == '/') continue;  // "//" or a trailing "/": no new component
        std::string prefix = p.substr(0, end);
        struct stat st;
        if (::stat(prefix.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) fail(u"Cannot create directory " + path, ENOTDIR);
            continue;
        }
        // EEXIST: made meanwhile by someone else, which is as good if it is a folder.
        if (::mkdir(prefix.c_str(), 0777) == 0) continue;
        int err = errno;
        if (!(err == EEXIST && ::stat(prefix.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
            fail(u"Cannot create directory " + path, err);
    }
}

void File::deleteDirectory(const String& path) {
    if (::rmdir(osPath(path).c_str()) != 0) fail(u"Cannot delete directory " + path, errno);
}

}  // namespace rt
