#pragma once
// Small helpers shared by the engine's resource tests.
#include <stdlib.h>
#include <unistd.h>

#include <ftw.h>
#include <initializer_list>
#include <string>

#include "rt/Bytes.h"
#include "rt/Error.h"
#include "rt/String.h"
#include "support/Errors.h"

namespace vvtest {

inline rt::Bytes* bytesOf(std::initializer_list<int> v) {
    rt::Bytes* b = rt::Bytes::alloc(static_cast<rt::Int>(v.size()));
    rt::Int i = 0;
    for (int x : v) b->set(i++, static_cast<std::uint8_t>(x));
    return b;
}

inline rt::Bytes* textBytes(const char* s) { return rt::Bytes::ofText(rt::String::fromUtf8(s)); }

inline std::string str(const rt::String& s) { return s.toStdString(); }

inline int removeEntry(const char* path, const struct stat*, int, FTW*) { return ::remove(path); }

// A fresh folder under /tmp, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir() {
        std::snprintf(buf, sizeof buf, "%s", "/tmp/vv-res-XXXXXX");
        if (!mkdtemp(buf)) buf[0] = 0;
    }
    ~TempDir() { nftw(buf, removeEntry, 16, FTW_DEPTH | FTW_PHYS); }
    rt::String path() const { return rt::String::fromUtf8(buf); }
    rt::String at(const char* name) const { return path() + u"/" + rt::String::fromUtf8(name); }

private:
    char buf[64] = {};
};

}  // namespace vvtest
