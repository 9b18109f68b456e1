#include "gcore/fmt/mp3/Data.h"

namespace gcore::fmt::mp3 {

rt::Bytes* MP3::firstFrameData() const {
    if (frames->isEmpty()) return nullptr;
    Frame* f = (*frames)[0];
    return bytes->sub(f->dataPos, f->dataLength);
}

}  // namespace gcore::fmt::mp3
