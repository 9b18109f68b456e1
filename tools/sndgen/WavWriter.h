#pragma once
// Writes PCM as a WAV file: RIFF, a PCM "fmt " chunk and the "data" chunk.
#include "rt/Bytes.h"

namespace sndgen {

class WavWriter {
public:
    // pcm16: signed 16-bit interleaved samples; bits 8 stores them as unsigned 8-bit.
    static rt::Bytes* write(const rt::Bytes* pcm16, rt::Int rate, rt::Int channels, rt::Int bits);
};

}  // namespace sndgen
