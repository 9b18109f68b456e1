#pragma once
// The decoder of Ogg Vorbis files, over the whole compressed file kept in memory. It decodes
// run after run without seeking while the runs follow each other, and seeks when they do not.
// It produces 16-bit samples, or 8-bit ones after a same-rate, same-channels resample.
#include "gcore/snd/Data.h"

namespace gcore::snd {

class OggData : public Data {
public:
    // "Failed to decode OGG data" when the bytes do not open as a Vorbis stream.
    explicit OggData(const rt::Bytes* fileBytes);

    Data* resample(rt::Int rate, SampleFormat format, rt::Int channels) override;

    const rt::Bytes* bytes = nullptr;  // the whole file
    void* reader = nullptr;            // the Vorbis decoder over `bytes` (collected, closed when collected)
    rt::Int currentSample = 0;         // the next frame the reader delivers

protected:
    void decodeBuffer(rt::Bytes* out, rt::Int outPos, rt::Int sampleStart, rt::Int sampleCount) override;
};

}  // namespace gcore::snd
