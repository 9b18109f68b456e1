#pragma once
// How samples are laid out in a sound's bytes: interleaved by channel, little-endian.
namespace gcore::snd {

enum class SampleFormat {
    UI8,  // unsigned 8-bit, silence at 128
    I16,  // signed 16-bit
    F32,  // 32-bit float
};

}  // namespace gcore::snd
