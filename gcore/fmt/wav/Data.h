#pragma once
// What a WAV file holds once read: the format chunk's fields and the PCM bytes of its data
// chunk.
#include "rt/Bytes.h"
#include "rt/Object.h"

namespace gcore::fmt::wav {

class Header : public rt::Object {
public:
    rt::Int format = 0;         // 1: PCM, 3: float, 0xFFFE: extensible
    rt::Int channels = 0;
    rt::Int samplingRate = 0;
    rt::Int byteRate = 0;
    rt::Int blockAlign = 0;
    rt::Int bitsPerSample = 0;
    rt::Int dataLength = 0;     // bytes of PCM data present in the file
};

class WAVE : public rt::Object {
public:
    Header* header = nullptr;
    rt::Bytes* data = nullptr;
};

}  // namespace gcore::fmt::wav
