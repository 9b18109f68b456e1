#pragma once
// Reads a WAV file (RIFF chunks, little-endian): the "fmt " chunk and the "data" chunk, other
// chunks skipped. Files come from the resource packs, so every length is checked against the
// bytes present: a data chunk that claims more than the file holds keeps what is there.
#include "gcore/fmt/wav/Data.h"

namespace gcore::fmt::wav {

class Reader {
public:
    // "Invalid WAV file: " + what is wrong, for anything that is not a readable WAV.
    static WAVE* read(const rt::Bytes* bytes);
};

}  // namespace gcore::fmt::wav
