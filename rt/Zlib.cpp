#include "rt/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>
#include <vector>

#include "rt/Error.h"
#include "rt/String.h"

namespace rt {

namespace {

constexpr int rawWindow = -MAX_WBITS;
constexpr int zlibWindow = MAX_WBITS;
constexpr int gzipOrZlibWindow = MAX_WBITS + 32;  // the header tells which
constexpr std::size_t maxLength = 0x7FFFFFFF;      // the most a Bytes can hold

Bytef* inputOf(const Bytes* data) {
    if (!data) throwNull(u"Null bytes");
    // zlib's API is not const-correct; it never writes through next_in.
    return const_cast<Bytef*>(data->data());
}

String libraryMessage(const z_stream& s, const char16_t* fallback) {
    return s.msg ? String::fromUtf8(s.msg) : String::fromUnits(fallback);
}

// Ends the library's stream state on every way out, errors included: that state is malloc
// memory the collector would never reclaim.
struct DeflateStream {
    z_stream s{};
    bool open = false;
    ~DeflateStream() {
        if (open) deflateEnd(&s);
    }
};

struct InflateStream {
    z_stream s{};
    bool open = false;
    ~InflateStream() {
        if (open) inflateEnd(&s);
    }
};

Bytes* deflateWith(const Bytes* data, Int level, int windowBits) {
    Bytef* in = inputOf(data);
    if (level < -1 || level > 9) throw Error(u"Invalid compression level " + String::ofInt(level));
    DeflateStream d;
    int rc = deflateInit2(&d.s, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    if (rc == Z_MEM_ERROR) throw std::bad_alloc();
    if (rc != Z_OK) throw Error(u"Cannot start compression: " + libraryMessage(d.s, u"bad parameters"));
    d.open = true;
    // The bound holds the whole output of one Z_FINISH call, so a single pass always completes.
    const uLong length = static_cast<uLong>(data->length());
    std::vector<Bytef> out(deflateBound(&d.s, length));
    d.s.next_in = in;
    d.s.avail_in = static_cast<uInt>(length);
    d.s.next_out = out.data();
    d.s.avail_out = static_cast<uInt>(out.size());
    rc = deflate(&d.s, Z_FINISH);
    if (rc != Z_STREAM_END) throw Error(u"Compression failed: " + libraryMessage(d.s, u"output did not fit"));
    return Bytes::ofData(out.data(), d.s.total_out);
}

Bytes* inflateWith(const Bytes* data, int windowBits, const char16_t* format, Int maxOut) {
    Bytef* in = inputOf(data);
    auto fail = [&](const String& what) { return Error(u"Invalid " + String::fromUnits(format) + u" data: " + what); };
    InflateStream st;
    int rc = inflateInit2(&st.s, windowBits);
    if (rc == Z_MEM_ERROR) throw std::bad_alloc();
    if (rc != Z_OK) throw Error(u"Cannot start decompression: " + libraryMessage(st.s, u"bad parameters"));
    st.open = true;
    st.s.next_in = in;
    st.s.avail_in = static_cast<uInt>(data->length());

    const std::size_t limit = std::min(static_cast<std::size_t>(maxOut < 0 ? 0 : maxOut), maxLength);
    // Deflate rarely shrinks data more than four times; the buffer doubles when it does. One
    // byte beyond the limit is room to notice that the output goes past it.
    std::vector<Bytef> out(std::min(std::clamp<std::size_t>(static_cast<std::size_t>(data->length()) * 4, 1024, 64u << 20), limit + 1));
    std::size_t produced = 0;
    for (;;) {
        if (produced > limit) throw fail(u"inflated data too large");
        if (produced == out.size()) out.resize(std::min(out.size() * 2, limit + 1));
        const uInt room = static_cast<uInt>(std::min<std::size_t>(out.size() - produced, UINT_MAX));
        st.s.next_out = out.data() + produced;
        st.s.avail_out = room;
        rc = inflate(&st.s, Z_NO_FLUSH);
        produced += room - st.s.avail_out;
        if (rc == Z_STREAM_END) break;
        switch (rc) {
        case Z_OK:
        case Z_BUF_ERROR:
            // With all the input given, stopping short of a full output buffer means the
            // stream was cut off.
            if (st.s.avail_in == 0 && st.s.avail_out != 0) throw fail(u"unexpected end of data");
            break;
        case Z_NEED_DICT: throw fail(u"needs a preset dictionary");
        case Z_MEM_ERROR: throw std::bad_alloc();
        default: throw fail(libraryMessage(st.s, u"corrupt data"));
        }
    }
    if (produced > limit) throw fail(u"inflated data too large");
    return Bytes::ofData(out.data(), produced);
}

}  // namespace

Bytes* Zlib::compress(const Bytes* data, Int level) { return deflateWith(data, level, zlibWindow); }

Bytes* Zlib::uncompress(const Bytes* data, Int maxLength) { return inflateWith(data, zlibWindow, u"zlib", maxLength); }

Bytes* Zlib::deflateRaw(const Bytes* data, Int level) { return deflateWith(data, level, rawWindow); }

Bytes* Zlib::inflateRaw(const Bytes* data, Int maxLength) { return inflateWith(data, rawWindow, u"deflate", maxLength); }

Bytes* Zlib::gunzip(const Bytes* data, Int maxLength) { return inflateWith(data, gzipOrZlibWindow, u"gzip", maxLength); }

UInt Zlib::crc32(const Bytes* data, UInt start) {
    const Bytef* in = inputOf(data);
    return static_cast<UInt>(::crc32(start, in, static_cast<uInt>(data->length())));
}

UInt Zlib::adler32(const Bytes* data, UInt start) {
    const Bytef* in = inputOf(data);
    return static_cast<UInt>(::adler32(start, in, static_cast<uInt>(data->length())));
}

}  // namespace rt
