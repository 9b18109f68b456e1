#pragma once
// Encodes pictures into an MP4 file (MPEG-4 part 2 video, no sound) with libavcodec and
// libavformat: the sample pack's videos, made by our own tool from pictures drawn in code.
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/String.h"

namespace gfxgen {
class Canvas;
}

namespace vidgen {

class VideoWriter {
public:
    // The file's bytes for the pictures (all of one even size), shown fps per second. Fails with
    // an error naming the step that failed.
    static rt::Bytes* encode(rt::Array<gfxgen::Canvas*>* pictures, rt::Int fps);
};

}  // namespace vidgen
