#pragma once
// The decoder of WAV files, and the holder of any PCM already in memory (the result of a
// conversion): decoding is a copy.
#include "gcore/snd/Data.h"

namespace gcore::snd {

class WavData : public Data {
public:
    // 8-bit files give UI8 data, 16-bit files I16; any other width fails with
    // "Unsupported WAV " + bits + " bits".
    explicit WavData(const rt::Bytes* fileBytes);
    // PCM bytes already in the given form.
    static WavData* ofPcm(rt::Bytes* pcm, rt::Int samples, rt::Int rate, SampleFormat format, rt::Int channels);

    rt::Bytes* rawData = nullptr;  // the PCM bytes

protected:
    void decodeBuffer(rt::Bytes* out, rt::Int outPos, rt::Int sampleStart, rt::Int sampleCount) override;

private:
    WavData() = default;
};

}  // namespace gcore::snd
