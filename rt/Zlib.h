#pragma once
// Deflate compression of byte buffers in its three wrappings: zlib (save payloads, map
// layers), raw (formats that store bare streams) and gzip (HTTP bodies); and the CRC-32 and
// Adler-32 checksums. Damaged or cut-off input is refused with an Error naming the fault.
// Inflating stops at the end of the compressed stream: bytes after it are ignored, as
// container formats often store a stream followed by other data.
#include "rt/Bytes.h"
#include "rt/Types.h"

namespace rt {

class Zlib {
public:
    // -- zlib format: a 2-byte header, the deflate stream, the Adler-32 of the data --
    // Level 0 (stored) to 9 (smallest), or -1 for the library's default.
    static Bytes* compress(const Bytes* data, Int level = 9);
    // Inflating refuses output beyond maxLength bytes (a small input can inflate to gigabytes).
    static Bytes* uncompress(const Bytes* data, Int maxLength = 0x7FFFFFFF);

    // -- bare deflate streams, no header or checksum --
    static Bytes* deflateRaw(const Bytes* data, Int level = 9);
    static Bytes* inflateRaw(const Bytes* data, Int maxLength = 0x7FFFFFFF);

    // -- gzip --
    // One gzip member. A zlib stream is recognised by its header and accepted too, as servers
    // mislabel the one as the other.
    static Bytes* gunzip(const Bytes* data, Int maxLength = 0x7FFFFFFF);

    // -- checksums; start continues a running value over a previous piece --
    static UInt crc32(const Bytes* data, UInt start = 0);
    static UInt adler32(const Bytes* data, UInt start = 1);
};

}  // namespace rt
