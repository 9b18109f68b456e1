#pragma once
// The seed programs' common part: each writes valid inputs of its target's format, one file per
// seed, into the corpus folder named on its command line.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "rt/Bytes.h"

namespace fuzzseeds {

// The corpus folder from the command line; a usage line and exit 2 without one.
inline std::string corpusDir(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        std::exit(2);
    }
    return argv[1];
}

inline void writeSeed(const std::string& dir, const std::string& name, const rt::Bytes* b) {
    std::string path = dir + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::size_t n = static_cast<std::size_t>(b->length());
    bool written = std::fwrite(b->data(), 1, n, f) == n;
    if (std::fclose(f) != 0 || !written) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

}  // namespace fuzzseeds
