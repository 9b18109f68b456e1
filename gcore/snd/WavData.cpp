#include "gcore/snd/WavData.h"

#include "gcore/fmt/wav/Reader.h"
#include "rt/Error.h"

namespace gcore::snd {

WavData::WavData(const rt::Bytes* fileBytes) {
    gcore::fmt::wav::WAVE* wave = gcore::fmt::wav::Reader::read(fileBytes);
    gcore::fmt::wav::Header* h = wave->header;
    switch (h->bitsPerSample) {
        case 8: sampleFormat = SampleFormat::UI8; break;
        case 16: sampleFormat = SampleFormat::I16; break;
        default: throw rt::Error(u"Unsupported WAV " + rt::String::ofInt(h->bitsPerSample) + u" bits");
    }
    samplingRate = h->samplingRate;
    channels = h->channels;
    rawData = wave->data;
    samples = rawData->length() / getBytesPerSample();
}

WavData* WavData::ofPcm(rt::Bytes* pcm, rt::Int count, rt::Int rate, SampleFormat format, rt::Int toChannels) {
    WavData* d = new WavData();
    d->rawData = pcm;
    d->samples = count;
    d->samplingRate = rate;
    d->sampleFormat = format;
    d->channels = toChannels;
    return d;
}

void WavData::decodeBuffer(rt::Bytes* out, rt::Int outPos, rt::Int sampleStart, rt::Int sampleCount) {
    rt::Int bpp = getBytesPerSample();
    out->blit(outPos, rawData, sampleStart * bpp, sampleCount * bpp);
}

}  // namespace gcore::snd
