#pragma once
// A byte input stream over a buffer already in memory: an archive's directory block, a whole
// resource file, a downloaded picture. Reads never change the buffer.
#include "rt/Input.h"

namespace rt {

class BytesInput : public Input {
public:
    // Reads len bytes of b from pos (len -1: to the end of the buffer).
    explicit BytesInput(const Bytes* b, Int pos = 0, Int len = -1);

    Int readByte() override;
    Int readBytes(Bytes* buf, Int pos, Int len) override;
    void skip(Int n) override;
    Float length() const override { return end - start; }
    Float tell() const override { return position - start; }
    bool seek(Float p) override;

    // Bytes left to read.
    Int remaining() const { return end - position; }

private:
    const Bytes* bytes = nullptr;
    Int start = 0;
    Int end = 0;
    Int position = 0;
};

}  // namespace rt
