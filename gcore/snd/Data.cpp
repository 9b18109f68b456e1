#include "gcore/snd/Data.h"

#include <cmath>
#include <cstring>

#include "gcore/snd/WavData.h"
#include "rt/Error.h"

namespace gcore::snd {

namespace {

// One sample as a real in [-1, 1).
rt::Float readSample(const std::uint8_t* p, SampleFormat format) {
    switch (format) {
        case SampleFormat::UI8: return p[0] / 128.0 - 1;
        case SampleFormat::I16: return static_cast<std::int16_t>(p[0] | (p[1] << 8)) / 32768.0;
        case SampleFormat::F32: {
            float f;
            std::memcpy(&f, p, 4);
            return f;
        }
    }
    return 0;
}

void writeSample(std::uint8_t* p, SampleFormat format, rt::Float v) {
    switch (format) {
        case SampleFormat::UI8: {
            rt::Float u = std::trunc((v + 1) * 128);
            p[0] = static_cast<std::uint8_t>(u > 255 ? 255 : (u < 0 ? 0 : u));
            break;
        }
        case SampleFormat::I16: {
            rt::Float s = std::trunc(v * 32768);
            rt::Int i = static_cast<rt::Int>(s > 32767 ? 32767 : (s < -32768 ? -32768 : s));
            p[0] = static_cast<std::uint8_t>(i & 0xFF);
            p[1] = static_cast<std::uint8_t>((i >> 8) & 0xFF);
            break;
        }
        case SampleFormat::F32: {
            float f = static_cast<float>(v);
            std::memcpy(p, &f, 4);
            break;
        }
    }
}

rt::Int convertedCount(rt::Int rate, rt::Int fromRate, rt::Int samples) {
    return static_cast<rt::Int>(std::ceil(static_cast<rt::Float>(rate) / fromRate * samples));
}

}  // namespace

rt::Int Data::formatBytes(SampleFormat format) {
    switch (format) {
        case SampleFormat::UI8: return 1;
        case SampleFormat::I16: return 2;
        case SampleFormat::F32: return 4;
    }
    return 0;
}

void Data::decode(rt::Bytes* out, rt::Int outPos, rt::Int sampleStart, rt::Int sampleCount) {
    rt::Int bpp = getBytesPerSample();
    if (sampleStart < 0 || sampleCount < 0 || outPos < 0 ||
        static_cast<long long>(outPos) + static_cast<long long>(sampleCount) * bpp > out->length()) {
        throw rt::Error(u"sampleStart = " + rt::String::ofInt(sampleStart) + u" sampleCount = " +
                        rt::String::ofInt(sampleCount) + u" outPos = " + rt::String::ofInt(outPos) + u" bpp = " +
                        rt::String::ofInt(bpp) + u" out.length = " + rt::String::ofInt(out->length()));
    }
    if (sampleStart + sampleCount < samples) {
        decodeBuffer(out, outPos, sampleStart, sampleCount);
        return;
    }
    rt::Int present = sampleStart >= samples ? 0 : samples - sampleStart;
    if (present > 0) decodeBuffer(out, outPos, sampleStart, present);
    rt::Int silentBytes = (sampleCount - present) * bpp;
    out->fill(outPos + present * bpp, silentBytes, sampleFormat == SampleFormat::UI8 ? 128 : 0);
}

Data* Data::resample(rt::Int rate, SampleFormat format, rt::Int toChannels) {
    if (format == sampleFormat && rate == samplingRate && toChannels == channels) return this;
    rt::Int count = convertedCount(rate, samplingRate, samples);
    rt::Bytes* decoded = rt::Bytes::alloc(samples * getBytesPerSample());
    if (samples > 0) decodeBuffer(decoded, 0, 0, samples);
    rt::Bytes* converted = rt::Bytes::alloc(count * toChannels * formatBytes(format));
    resampleBuffer(converted, 0, decoded, 0, rate, format, toChannels, samples);
    return WavData::ofPcm(converted, count, rate, format, toChannels);
}

void Data::resampleBuffer(rt::Bytes* out, rt::Int outPos, const rt::Bytes* input, rt::Int inPos, rt::Int rate,
                          SampleFormat format, rt::Int toChannels, rt::Int count) {
    rt::Int newCount = convertedCount(rate, samplingRate, count);
    rt::Int inBytes = formatBytes(sampleFormat);
    rt::Int outBytes = formatBytes(format);
    rt::Int inFrame = inBytes * channels;
    rt::Int outFrame = outBytes * toChannels;
    const std::uint8_t* in = input->data() + inPos;
    std::uint8_t* o = out->data() + outPos;
    if (newCount > 0) {
        // Both ends are touched: refuse a run that does not fit rather than write past a buffer.
        if (inPos < 0 || outPos < 0 || static_cast<long long>(inPos) + static_cast<long long>(count) * inFrame > input->length() ||
            static_cast<long long>(outPos) + static_cast<long long>(newCount) * outFrame > out->length())
            throw rt::Error(u"resampleBuffer: run outside the buffers");
    }

    if (newCount == count && sampleFormat == SampleFormat::I16 && channels == 2 && format == SampleFormat::I16 &&
        toChannels == 1) {
        for (rt::Int i = 0; i < count; i++) {
            const std::uint8_t* p = in + i * 4;
            rt::Int l = static_cast<std::int16_t>(p[0] | (p[1] << 8));
            rt::Int r = static_cast<std::int16_t>(p[2] | (p[3] << 8));
            rt::Int mean = (l + r) >> 1;  // arithmetic shift: the floor of the mean
            o[i * 2] = static_cast<std::uint8_t>(mean & 0xFF);
            o[i * 2 + 1] = static_cast<std::uint8_t>((mean >> 8) & 0xFF);
        }
        return;
    }

    rt::Int shared = channels < toChannels ? channels : toChannels;
    for (rt::Int i = 0; i < newCount; i++) {
        // A single output frame has no span to spread over: it takes the first input frame.
        rt::Float t = newCount == 1 ? 0 : static_cast<rt::Float>(i) / (newCount - 1) * (count - 1);
        rt::Int k = static_cast<rt::Int>(t);
        rt::Float frac = t - k;
        bool interpolate = newCount != count && k < count - 1;
        const std::uint8_t* frame = in + k * inFrame;
        std::uint8_t* dst = o + i * outFrame;
        for (rt::Int c = 0; c < shared; c++) {
            rt::Float h = readSample(frame + c * inBytes, sampleFormat);
            rt::Float v = h;
            if (interpolate) {
                rt::Float next = readSample(frame + inFrame + c * inBytes, sampleFormat);
                v = h + frac * (next - h);
            }
            writeSample(dst + c * outBytes, format, v);
        }
        for (rt::Int c = shared; shared > 0 && c < toChannels; c++)
            std::memcpy(dst + c * outBytes, dst + (shared - 1) * outBytes, outBytes);
    }
}

void Data::load(rt::Fn<void()> onEnd) {
    if (onEnd) onEnd();
}

}  // namespace gcore::snd
