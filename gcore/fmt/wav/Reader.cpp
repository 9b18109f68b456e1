#include "gcore/fmt/wav/Reader.h"

#include "rt/Error.h"

namespace gcore::fmt::wav {

namespace {

[[noreturn]] void invalid(const char16_t* what) {
    throw rt::Error(u"Invalid WAV file: " + rt::String::fromUnits(what));
}

bool tagAt(const rt::Bytes* b, rt::Int pos, const char* tag) {
    for (int i = 0; i < 4; i++)
        if (b->get(pos + i) != static_cast<std::uint8_t>(tag[i])) return false;
    return true;
}

rt::Int u16At(const rt::Bytes* b, rt::Int pos) { return b->get(pos) | (b->get(pos + 1) << 8); }

}  // namespace

WAVE* Reader::read(const rt::Bytes* bytes) {
    rt::Int len = bytes->length();
    if (len < 12 || !tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE")) invalid(u"no RIFF WAVE header");
    Header* header = nullptr;
    rt::Bytes* data = nullptr;
    rt::Int pos = 12;
    while (pos + 8 <= len && !(header && data)) {
        rt::Int size = bytes->getInt32(pos + 4);
        rt::Int body = pos + 8;
        // Sizes are unsigned in the file; anything past the end is cut to what is present.
        long long claimed = static_cast<long long>(static_cast<rt::UInt>(size));
        rt::Int avail = static_cast<rt::Int>(claimed > len - body ? len - body : claimed);
        if (tagAt(bytes, pos, "fmt ")) {
            if (avail < 16) invalid(u"short fmt chunk");
            header = new Header();
            header->format = u16At(bytes, body);
            header->channels = u16At(bytes, body + 2);
            header->samplingRate = bytes->getInt32(body + 4);
            header->byteRate = bytes->getInt32(body + 8);
            header->blockAlign = u16At(bytes, body + 12);
            header->bitsPerSample = u16At(bytes, body + 14);
        } else if (tagAt(bytes, pos, "data")) {
            data = bytes->sub(body, avail);
        }
        long long next = body + claimed + (claimed & 1);  // chunks are padded to even sizes
        if (next > len) break;
        pos = static_cast<rt::Int>(next);
    }
    if (!header) invalid(u"no fmt chunk");
    if (!data) invalid(u"no data chunk");
    if (header->channels <= 0) invalid(u"no channels");
    if (header->samplingRate <= 0) invalid(u"no sampling rate");
    header->dataLength = data->length();
    WAVE* wave = new WAVE();
    wave->header = header;
    wave->data = data;
    return wave;
}

}  // namespace gcore::fmt::wav
