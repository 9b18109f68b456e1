#pragma once
// The seed programs' common part: each writes valid inputs of its target's format, one file per
// seed, into the corpus folder named on its command line.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/File.h"
#include "rt/String.h"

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

// The seeds of a target that serves several readers: the reader's number, then its input.
inline void writeSeedFor(const std::string& dir, int reader, const std::string& name, const rt::Bytes* b) {
    rt::Bytes* out = rt::Bytes::alloc(b->length() + 1);
    out->set(0, reader);
    out->blit(1, b, 0, b->length());
    writeSeed(dir, std::to_string(reader) + "-" + name, out);
}
inline void writeTextSeedFor(const std::string& dir, int reader, const std::string& name, const rt::String& text) {
    writeSeedFor(dir, reader, name, rt::Bytes::ofText(text));
}

// The files under a folder of the sample pack (or of its sources) whose names end with suffix,
// as paths below the folder; none when the folder is missing.
inline void filesUnder(const rt::String& root, const rt::String& rel, const rt::String& suffix, rt::Array<rt::String>* out) {
    rt::String dir = rel.length() ? root + u"/" + rel : root;
    if (!rt::File::isDirectory(dir)) return;
    for (const rt::String& name : *rt::File::readDirectory(dir)) {
        rt::String r = rel.length() ? rel + u"/" + name : name;
        if (rt::File::isDirectory(root + u"/" + r)) filesUnder(root, r, suffix, out);
        else if (name.endsWith(suffix)) out->push(r);
    }
}

// Writes every such file as a seed of the reader; answers how many.
inline int seedFiles(const std::string& corpus, int reader, const std::string& root, const char16_t* rel,
                     const char16_t* suffix) {
    auto* found = new rt::Array<rt::String>();
    rt::String r = rt::String::fromUtf8(root);
    filesUnder(r, rt::String::fromUnits(rel), rt::String::fromUnits(suffix), found);
    for (const rt::String& f : *found)
        writeSeedFor(corpus, reader, f.replace(u"/", u"_").toStdString(), rt::File::getBytes(r + u"/" + f));
    return static_cast<int>(found->length());
}

// The folders of the built sample pack and of its sources, from the command line after the
// corpus folder.
struct PackDirs {
    std::string corpus, pack, content;
};
inline PackDirs packDirs(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR PACK_DIR CONTENT_DIR\n", argv[0]);
        std::exit(2);
    }
    return PackDirs{argv[1], argv[2], argv[3]};
}

}  // namespace fuzzseeds
