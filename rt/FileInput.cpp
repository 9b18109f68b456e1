#include "rt/FileInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "rt/Error.h"

namespace rt {

FileInput* FileInput::open(const String& path) {
    if (path.isNull()) throwNull(u"Null path");
    int fd = ::open(path.utf8(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))) {
        int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        fd = -1;
        errno = err;
    }
    if (fd < 0) {
        int err = errno;
        throw Error(String(u"Can't open ") + path + u": " + String::fromUtf8(std::strerror(err)));
    }
    auto* f = new FileInput();
    f->fd = fd;
    f->size = static_cast<Float>(st.st_size);
    f->path_ = path;
    return f;
}

Int FileInput::readByte() {
    if (fd < 0) throw Error(String(u"File closed: ") + path_);
    std::uint8_t b = 0;
    for (;;) {
        ssize_t n = ::pread(fd, &b, 1, static_cast<off_t>(position));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Error(String(u"Read failed: ") + path_ + u": " + String::fromUtf8(std::strerror(errno)));
        if (n == 0) eof();
        position += 1;
        return b;
    }
}

Int FileInput::readBytes(Bytes* buf, Int pos, Int len) {
    if (pos < 0 || len < 0 || pos > buf->length() - len) throwOutOfRange(pos, buf->length());
    if (fd < 0) throw Error(String(u"File closed: ") + path_);
    if (len == 0) return 0;
    for (;;) {
        ssize_t n = ::pread(fd, buf->data() + pos, static_cast<std::size_t>(len), static_cast<off_t>(position));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Error(String(u"Read failed: ") + path_ + u": " + String::fromUtf8(std::strerror(errno)));
        if (n == 0) eof();
        position += static_cast<Float>(n);
        return static_cast<Int>(n);
    }
}

void FileInput::close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

bool FileInput::seek(Float p) {
    if (fd < 0 || !(p >= 0) || p > size || p != std::floor(p)) return false;
    position = p;
    return true;
}

}  // namespace rt
