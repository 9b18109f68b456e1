#pragma once
// The common part of the fuzz targets that serve several readers: the first byte of an input
// picks the reader (modulo their count), the rest is what that reader is given. A reader that
// must see several files (the multi-file data sheets) gets them from one input cut at lines
// "--- <path>".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "rt/Bytes.h"
#include "rt/Error.h"
#include "rt/Gc.h"
#include "rt/Map.h"
#include "rt/String.h"
#include "rt/Trace.h"

namespace fuzzinput {

// The collector, and a silent trace: the readers' warnings about bad input would flood the log.
inline void start() {
    rt::init();
    rt::Trace::output = [](const rt::String&) {};
}

struct Picked {
    int reader = 0;
    rt::Bytes* payload = nullptr;
};

inline Picked pick(const std::uint8_t* data, std::size_t size, int readers) {
    if (size == 0) return Picked{0, rt::Bytes::alloc(0)};
    return Picked{data[0] % readers, rt::Bytes::ofData(data + 1, size - 1)};
}

// Runs the reader the input picks on the rest of it; a refusal (an rt::Error) is a correct answer.
template <class F>
int runPicked(const std::uint8_t* data, std::size_t size, int readers, F read) {
    Picked p = pick(data, size, readers);
    try {
        read(p.reader, p.payload);
    } catch (const rt::Error&) {
    }
    return 0;
}

// The first part (before any "--- " line) and the files after it, by path.
struct Files {
    rt::Bytes* main = nullptr;
    rt::Map<rt::String, rt::Bytes*>* byPath = new rt::Map<rt::String, rt::Bytes*>();
};

inline Files split(const rt::Bytes* b) {
    Files out;
    const std::uint8_t* d = b->data();
    auto n = static_cast<std::size_t>(b->length());
    std::size_t partStart = 0;
    rt::String partPath;
    auto close = [&](std::size_t end) {
        rt::Bytes* part = rt::Bytes::ofData(d + partStart, end - partStart);
        if (partPath.isNull()) out.main = part;
        else out.byPath->set(partPath, part);
    };
    for (std::size_t i = 0; i + 4 <= n; i++) {
        bool lineStart = i == 0 || d[i - 1] == '\n';
        if (!lineStart || d[i] != '-' || d[i + 1] != '-' || d[i + 2] != '-' || d[i + 3] != ' ') continue;
        std::size_t eol = i + 4;
        while (eol < n && d[eol] != '\n') eol++;
        close(i);
        partPath = rt::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(d + i + 4), eol - i - 4));
        partStart = eol < n ? eol + 1 : n;
        i = partStart ? partStart - 1 : 0;
    }
    close(n);
    return out;
}

// A broken promise of a reader: stops the run like a crash.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}  // namespace fuzzinput
