#pragma once
// What the MP3 frame-header reader finds: each frame's header fields and where its data lies
// in the file, and the total sample count.
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Object.h"

namespace gcore::fmt::mp3 {

enum class ChannelMode { Stereo, JointStereo, DualChannel, Mono };

class FrameHeader : public rt::Object {
public:
    rt::Int version = 1;        // 1, 2, or 25 for MPEG 2.5
    rt::Int layer = 3;
    bool hasCrc = false;
    rt::Int bitrate = 0;        // kbit/s
    rt::Int samplingRate = 0;   // Hz
    bool hasPadding = false;
    ChannelMode channelMode = ChannelMode::Stereo;
    rt::Int samplesPerFrame = 0;
    rt::Int frameLength = 0;    // bytes, header included
};

class Frame : public rt::Object {
public:
    FrameHeader* header = nullptr;
    rt::Int dataPos = 0;     // first byte after the header (and its checksum)
    rt::Int dataLength = 0;
};

class MP3 : public rt::Object {
public:
    const rt::Bytes* bytes = nullptr;  // the file the frames point into
    rt::Array<Frame*>* frames = new rt::Array<Frame*>();
    rt::Int sampleCount = 0;           // samples per channel over every frame
    // A copy of the first frame's data, or nullptr without frames.
    rt::Bytes* firstFrameData() const;
};

}  // namespace gcore::fmt::mp3
