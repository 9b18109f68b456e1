#pragma once
// Encodes PCM as an Ogg Vorbis file with libvorbisenc (variable bit rate). The stream's serial
// number is fixed, so the same samples always give the same file.
#include "rt/Bytes.h"

namespace sndgen {

class OggWriter {
public:
    // pcm16: signed 16-bit interleaved samples; quality -0.1 (smallest) to 1 (best).
    static rt::Bytes* write(const rt::Bytes* pcm16, rt::Int rate, rt::Int channels, rt::Float quality);
};

}  // namespace sndgen
