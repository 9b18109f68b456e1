#include "gcore/fmt/mp3/Reader.h"

namespace gcore::fmt::mp3 {

namespace {

// kbit/s by bitrate index: MPEG 1 layers I, II, III, then MPEG 2 and 2.5 layer I, layers II/III.
constexpr rt::Int BITRATES[5][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1},
};

constexpr rt::Int RATES[3][3] = {
    {44100, 48000, 32000},  // MPEG 1
    {22050, 24000, 16000},  // MPEG 2
    {11025, 12000, 8000},   // MPEG 2.5
};

}  // namespace

FrameHeader* Reader::readHeader(const rt::Bytes* b, rt::Int pos) {
    if (pos < 0 || pos + 4 > b->length()) return nullptr;
    rt::Int b0 = b->get(pos), b1 = b->get(pos + 1), b2 = b->get(pos + 2), b3 = b->get(pos + 3);
    if (b0 != 0xFF || (b1 & 0xE0) != 0xE0) return nullptr;
    rt::Int versionBits = (b1 >> 3) & 3, layerBits = (b1 >> 1) & 3;
    if (versionBits == 1 || layerBits == 0) return nullptr;
    rt::Int bitrateIndex = b2 >> 4, rateIndex = (b2 >> 2) & 3;
    if (bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return nullptr;

    FrameHeader* h = new FrameHeader();
    h->version = versionBits == 3 ? 1 : (versionBits == 2 ? 2 : 25);
    h->layer = 4 - layerBits;
    h->hasCrc = (b1 & 1) == 0;
    rt::Int table = h->version == 1 ? h->layer - 1 : (h->layer == 1 ? 3 : 4);
    h->bitrate = BITRATES[table][bitrateIndex];
    h->samplingRate = RATES[h->version == 1 ? 0 : (h->version == 2 ? 1 : 2)][rateIndex];
    h->hasPadding = ((b2 >> 1) & 1) != 0;
    h->channelMode = static_cast<ChannelMode>(b3 >> 6);
    rt::Int pad = h->hasPadding ? 1 : 0;
    if (h->layer == 1) {
        h->samplesPerFrame = 384;
        h->frameLength = (12 * h->bitrate * 1000 / h->samplingRate + pad) * 4;
    } else {
        bool half = h->layer == 3 && h->version != 1;
        h->samplesPerFrame = half ? 576 : 1152;
        h->frameLength = (half ? 72 : 144) * h->bitrate * 1000 / h->samplingRate + pad;
    }
    return h;
}

MP3* Reader::read(const rt::Bytes* b) {
    MP3* mp3 = new MP3();
    mp3->bytes = b;
    rt::Int len = b->length();
    rt::Int pos = 0;
    // ID3v2: "ID3", version, flags, then a 28-bit size in four 7-bit bytes; a footer adds 10.
    if (len >= 10 && b->get(0) == 'I' && b->get(1) == 'D' && b->get(2) == '3') {
        rt::Int size = (b->get(6) & 0x7F) << 21 | (b->get(7) & 0x7F) << 14 | (b->get(8) & 0x7F) << 7 | (b->get(9) & 0x7F);
        pos = 10 + size + ((b->get(5) & 0x10) ? 10 : 0);
    }
    while (pos + 4 <= len) {
        if (b->get(pos) == 'T' && b->get(pos + 1) == 'A' && b->get(pos + 2) == 'G') break;
        FrameHeader* h = readHeader(b, pos);
        if (!h || h->frameLength <= 4) {
            pos++;
            continue;
        }
        Frame* f = new Frame();
        f->header = h;
        f->dataPos = pos + 4 + (h->hasCrc ? 2 : 0);
        rt::Int end = pos + h->frameLength;
        if (end > len) end = len;  // a cut last frame keeps what is there
        f->dataLength = end > f->dataPos ? end - f->dataPos : 0;
        if (f->dataPos > len) f->dataPos = len;
        mp3->frames->push(f);
        mp3->sampleCount += h->samplesPerFrame;
        pos += h->frameLength;
    }
    return mp3;
}

}  // namespace gcore::fmt::mp3
