// Fuzz target of the packed-archive reader: any byte string is added as an archive, twice (the
// second overlaying the first). The reader may refuse it with an rt::Error; what it accepts must
// yield entries whose bytes are exactly the archive's bytes at the recorded place, and whose
// every read, skip and reopen stays inside them. A mismatch stops the run like a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gcore/fmt/pak/File.h"
#include "gcore/fmt/pak/FileSystem.h"
#include "rt/Bytes.h"
#include "rt/BytesInput.h"
#include "rt/Error.h"
#include "rt/Gc.h"

namespace {

[[noreturn]] void wrongBytes(gcore::fmt::pak::PakEntry* e) {
    std::fprintf(stderr, "fuzz: %s does not hold the archive's bytes at its place\n", e->get_path().utf8());
    std::abort();
}

// An accepted record lies inside the archive: its bytes are the archive's own.
void checkPlace(gcore::fmt::pak::PakEntry* e, const std::uint8_t* data, std::size_t size) {
    gcore::fmt::pak::File* f = e->file;
    if (f->dataPosition < 0 || f->dataSize < 0 || f->dataPosition + f->dataSize > static_cast<double>(size)) wrongBytes(e);
    const rt::Bytes* b = e->getBytes();
    auto at = static_cast<std::size_t>(f->dataPosition);
    if (b->length() != f->dataSize || (f->dataSize > 0 && std::memcmp(b->data(), data + at, static_cast<std::size_t>(f->dataSize))))
        wrongBytes(e);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rt::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rt::Bytes* input = rt::Bytes::ofData(data, size);
    try {
        auto* fs = new gcore::fmt::pak::FileSystem();
        fs->readCacheSize = 64;  // small, so entries go in and out of the cache
        fs->addPak(new rt::BytesInput(input));
        for (const auto& e : *fs->dict)
            if (!e.value->get_isDirectory()) checkPlace(e.value, data, size);
        fs->addPak(new rt::BytesInput(input));
        for (const auto& e : *fs->dict) {
            gcore::fmt::pak::PakEntry* f = e.value;
            try {
                f->getSign();
                f->getBytes();
                f->open();
                f->readByte();
                f->skip(1);
                f->readByte();
                f->close();
                f->open();
                f->close();
                f->get_path();
            } catch (const rt::Error&) {
                // Directories refuse reads; an empty file refuses the skip.
            }
        }
    } catch (const rt::Error&) {
        // A refused archive is a correct answer.
    }
    return 0;
}
