#include "sndgen/WavWriter.h"

#include <cstdint>

namespace sndgen {

namespace {

void tag(rt::Bytes* b, rt::Int pos, const char* t) {
    for (int i = 0; i < 4; i++) b->set(pos + i, static_cast<std::uint8_t>(t[i]));
}

void u16(rt::Bytes* b, rt::Int pos, rt::Int v) {
    b->set(pos, static_cast<std::uint8_t>(v & 0xFF));
    b->set(pos + 1, static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

}  // namespace

rt::Bytes* WavWriter::write(const rt::Bytes* pcm16, rt::Int rate, rt::Int channels, rt::Int bits) {
    rt::Int samples = pcm16->length() / 2;
    rt::Int dataBytes = samples * bits / 8;
    rt::Bytes* b = rt::Bytes::alloc(44 + dataBytes + (dataBytes & 1));
    tag(b, 0, "RIFF");
    b->setInt32(4, b->length() - 8);
    tag(b, 8, "WAVE");
    tag(b, 12, "fmt ");
    b->setInt32(16, 16);
    u16(b, 20, 1);
    u16(b, 22, channels);
    b->setInt32(24, rate);
    b->setInt32(28, rate * channels * bits / 8);
    u16(b, 32, channels * bits / 8);
    u16(b, 34, bits);
    tag(b, 36, "data");
    b->setInt32(40, dataBytes);
    if (bits == 16) {
        b->blit(44, pcm16, 0, dataBytes);
    } else {
        for (rt::Int i = 0; i < samples; i++) {
            auto s = static_cast<std::int16_t>(pcm16->get(i * 2) | (pcm16->get(i * 2 + 1) << 8));
            b->set(44 + i, static_cast<std::uint8_t>((s >> 8) + 128));
        }
    }
    return b;
}

}  // namespace sndgen
