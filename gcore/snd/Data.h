#pragma once
// A sound's decoder: it knows the sample count, rate, format and channel count of its file
// and decodes any run of sample frames into bytes on request, so that a short sound can be
// decoded whole and a long one a second at a time. It also converts runs between rates,
// formats and channel counts. A sample frame is one sample of each channel.
#include "gcore/snd/SampleFormat.h"
#include "rt/Bytes.h"
#include "rt/Fn.h"
#include "rt/Object.h"

namespace gcore::snd {

class Data : public rt::Object {
public:
    // -- decoding --
    // Frames [sampleStart, sampleStart + sampleCount) into out at byte outPos; frames past the
    // end come out as silence. Fails with the range message when the run or out is wrong.
    void decode(rt::Bytes* out, rt::Int outPos, rt::Int sampleStart, rt::Int sampleCount);
    // The data in the asked form: itself when it already is, else a converted copy.
    virtual Data* resample(rt::Int rate, SampleFormat format, rt::Int channels);
    // Converts `samples` frames of this data's form, held in input at inPos, into out at outPos
    // in the asked form: ceil(rate / samplingRate x samples) frames.
    void resampleBuffer(rt::Bytes* out, rt::Int outPos, const rt::Bytes* input, rt::Int inPos, rt::Int rate,
                        SampleFormat format, rt::Int channels, rt::Int samples);

    // -- description --
    rt::Int getBytesPerSample() const { return formatBytes(sampleFormat) * channels; }
    rt::Float get_duration() const { return static_cast<rt::Float>(samples) / samplingRate; }
    // Data is always loaded at once: onEnd is called before this returns.
    void load(rt::Fn<void()> onEnd);
    bool isLoading() const { return false; }
    // Bytes of one sample of one channel.
    static rt::Int formatBytes(SampleFormat format);

    rt::Int samples = 0;       // sample frames
    rt::Int samplingRate = 0;  // Hz
    SampleFormat sampleFormat = SampleFormat::I16;
    rt::Int channels = 0;

protected:
    // Frames that exist, sampleStart + sampleCount <= samples; checked by decode.
    virtual void decodeBuffer(rt::Bytes* out, rt::Int outPos, rt::Int sampleStart, rt::Int sampleCount) = 0;
};

}  // namespace gcore::snd
