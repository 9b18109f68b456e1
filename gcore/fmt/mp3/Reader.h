#pragma once
// Walks the frame headers of an MP3 file without decoding audio: skips an ID3v2 tag, reads
// each MPEG audio frame header (version, layer, bitrate, rate, padding, channel mode), steps
// over junk between frames one byte at a time, and stops at an ID3v1 tag or the end. Enough to
// know how long a file plays and how it is laid out.
#include "gcore/fmt/mp3/Data.h"

namespace gcore::fmt::mp3 {

class Reader {
public:
    static MP3* read(const rt::Bytes* bytes);
    // The header at pos, or nullptr when the four bytes there are not a usable frame header
    // (free-format and reserved values are not).
    static FrameHeader* readHeader(const rt::Bytes* bytes, rt::Int pos);
};

}  // namespace gcore::fmt::mp3
