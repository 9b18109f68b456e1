#pragma once
// MP3 files give their length but cannot be played here: no MP3 decoder is shipped, so
// decoding fails with "MP3 decoding is not available for this platform". The sample count
// takes away the encoder's delay and padding when the first frame carries an encoder tag.
#include "gcore/snd/Data.h"

namespace gcore::snd {

class Mp3Data : public Data {
public:
    explicit Mp3Data(const rt::Bytes* fileBytes);

protected:
    void decodeBuffer(rt::Bytes* out, rt::Int outPos, rt::Int sampleStart, rt::Int sampleCount) override;
};

}  // namespace gcore::snd
