#pragma once
// Reads a video file and decodes its pictures in order, as RGBA (libavformat reads the file,
// libavcodec decodes, libswscale converts). Sound tracks are skipped. A decoder holds native
// resources: close it when done (closing twice does nothing).
#include "rt/Bytes.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace platform {

class VideoDecoder : public rt::Object {
public:
    // Opens the file; fails with an error naming it when it cannot be read or has no video.
    static VideoDecoder* open(const rt::String& path);

    // Decodes the next picture into `pixels` and `time`; false once the video has ended (or
    // after close).
    bool nextFrame();
    void close();

    rt::Int width = 0;
    rt::Int height = 0;
    rt::Float duration = 0;   // seconds; 0 when the file does not say
    rt::Float frameRate = 0;  // pictures per second; 0 when the file does not say
    rt::Bytes* pixels = nullptr;  // the last picture: width x height RGBA, rows top first
    rt::Float time = 0;           // its presentation time, seconds from the start
    rt::Int framesDecoded = 0;

private:
    struct Native;
    Native* native = nullptr;  // outside the collected heap; freed by close
};

}  // namespace platform
