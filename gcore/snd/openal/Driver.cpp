#include "gcore/snd/openal/Driver.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <cstdio>

#include "g3d/Vector.h"
#include "gcore/snd/EffectDriver.h"
#include "gcore/snd/Trace.h"
#include "gcore/snd/openal/BufferHandle.h"
#include "gcore/snd/openal/LowPassDriver.h"
#include "gcore/snd/openal/PitchDriver.h"
#include "gcore/snd/openal/ReverbDriver.h"
#include "gcore/snd/openal/SourceHandle.h"
#include "gcore/snd/openal/SpatializationDriver.h"
#include "rt/Error.h"

namespace gcore::snd::openal {

namespace {

ALCdevice* dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* ctx(void* p) { return static_cast<ALCcontext*>(p); }

rt::String hex(ALenum e) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(e));
    return rt::String::fromUtf8(text);
}

// Traces the operation's message when OpenAL reports an error; whether one was reported.
bool failed(const char16_t* message, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    ALenum e = alGetError();
    if (e == AL_NO_ERROR) return false;
    Trace::write(rt::String::fromUnits(message), file, line);
    return true;
}

rt::String queueFailure(const char16_t* head, SourceHandle* s, BufferHandle* b, ALenum e) {
    return rt::String::fromUnits(head) + rt::String::ofInt(s->inst) + u", sampleOffset : " +
           rt::String::ofInt(s->sampleOffset) + u", playing : " + rt::String::ofBool(s->playing) + u" ] and buffer [" +
           rt::String::ofInt(b->inst) + u", isEnd : " + rt::String::ofBool(b->isEnd) + u"] error=0x" + hex(e);
}

}  // namespace

Driver::Driver() {
    tmpBytes = rt::Bytes::alloc(24);
    ALCdevice* d = alcOpenDevice(nullptr);
    if (!d) throw rt::Error(u"could not open an OpenAL device");
    start(d, nullptr);
}

Driver* Driver::openLoopback(rt::Int frequency) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        throw rt::Error(u"the OpenAL loopback device is not available");
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* d = open ? open(nullptr) : nullptr;
    if (!d) throw rt::Error(u"could not open an OpenAL loopback device");
    Driver* driver = new Driver(Unopened{});
    driver->tmpBytes = rt::Bytes::alloc(24);
    driver->loopback = true;
    const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                              ALC_FREQUENCY, frequency, ALC_HRTF_SOFT, ALC_FALSE, 0};
    driver->start(d, attributes);
    return driver;
}

void Driver::start(void* d, const int* attributes) {
    ALCcontext* c = alcCreateContext(dev(d), attributes);
    if (!c) {
        alcCloseDevice(dev(d));
        throw rt::Error(u"could not create an OpenAL context");
    }
    if (!alcMakeContextCurrent(c)) {
        alcDestroyContext(c);
        alcCloseDevice(dev(d));
        throw rt::Error(u"could not make the OpenAL context current");
    }
    device = d;
    context = c;
    // The effect extension is not carried to OpenAL here: no auxiliary sends are used.
    maxAuxiliarySends = 0;
    if (alGetError() != AL_NO_ERROR) Trace::write(u"could not init openAL Driver");
}

void Driver::renderSamples(rt::Bytes* out, rt::Int frames) {
    if (!loopback) throw rt::Error(u"renderSamples needs a loopback device");
    if (frames < 0 || static_cast<long long>(frames) * 4 > out->length()) throw rt::Error(u"renderSamples: out is too short");
    static auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    makeCurrent();
    render(dev(device), out->data(), frames);
}

void Driver::dispose() {
    if (!context) return;
    if (alcGetCurrentContext() == ctx(context)) alcMakeContextCurrent(nullptr);
    alcDestroyContext(ctx(context));
    alcCloseDevice(dev(device));
    context = nullptr;
    device = nullptr;
}

void Driver::makeCurrent() {
    if (context && alcGetCurrentContext() != ctx(context)) alcMakeContextCurrent(ctx(context));
}

bool Driver::hasFeature(DriverFeature) { return true; }

rt::Bytes* Driver::getTmpBytes(rt::Int size) {
    if (tmpBytes->length() < size) tmpBytes = rt::Bytes::alloc(size);
    return tmpBytes;
}

// -- listener --

void Driver::setMasterVolume(rt::Float volume) {
    makeCurrent();
    alListenerf(AL_GAIN, static_cast<ALfloat>(volume));
    failed(u"AL setMasterVolume failed");
}

void Driver::setListenerParams(g3d::Vector* position, g3d::Vector* direction, g3d::Vector* up, g3d::Vector* velocity) {
    makeCurrent();
    alListener3f(AL_POSITION, static_cast<ALfloat>(-position->x), static_cast<ALfloat>(position->y),
                 static_cast<ALfloat>(position->z));
    failed(u"AL setListenerParams (1) failed");
    rt::Float ux = up->x, uy = up->y, uz = up->z;
    rt::Float len = std::sqrt(ux * ux + uy * uy + uz * uz);
    if (len >= 1e-5) {
        ux /= len;
        uy /= len;
        uz /= len;
    } else {
        ux = uy = uz = 0;
    }
    ALfloat orientation[6] = {static_cast<ALfloat>(-direction->x), static_cast<ALfloat>(direction->y),
                              static_cast<ALfloat>(direction->z), static_cast<ALfloat>(-ux),
                              static_cast<ALfloat>(uy), static_cast<ALfloat>(uz)};
    alListenerfv(AL_ORIENTATION, orientation);
    failed(u"AL setListenerParams (2) failed");
    alListener3f(AL_VELOCITY, static_cast<ALfloat>(-velocity->x), static_cast<ALfloat>(velocity->y),
                 static_cast<ALfloat>(velocity->z));
    failed(u"AL setListenerParams (3) failed");
}

// -- sources --

SourceHandle* Driver::createSource() {
    makeCurrent();
    ALuint id = 0;
    alGenSources(1, &id);
    failed(u"AL createSource (1) failed");
    // Every source starts at the listener: only spatialized channels are placed in the world.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    failed(u"AL createSource (2) failed");
    auto* s = new SourceHandle();
    s->inst = static_cast<rt::Int>(id);
    return s;
}

void Driver::playSource(SourceHandle* source) {
    makeCurrent();
    alSourcePlay(static_cast<ALuint>(source->inst));
    source->playing = true;
    failed(u"AL playSource failed");
}

void Driver::stopSource(SourceHandle* source) {
    makeCurrent();
    ALuint id = static_cast<ALuint>(source->inst);
    alSourceStop(id);
    failed(u"AL stopSource (1) failed");
    alSourcei(id, AL_BUFFER, 0);
    failed(u"AL stopSource (2) failed");
    source->playing = false;
    // Detaching the buffers ends the stream: the next one on this source counts from 0.
    source->sampleOffset = 0;
}

void Driver::setSourceVolume(SourceHandle* source, rt::Float volume) {
    makeCurrent();
    alSourcef(static_cast<ALuint>(source->inst), AL_GAIN, static_cast<ALfloat>(volume));
    failed(u"AL setSourceVolume failed");
}

// -- buffers --

BufferHandle* Driver::createBuffer() {
    makeCurrent();
    ALuint id = 0;
    alGenBuffers(1, &id);
    failed(u"AL createBuffer failed");
    auto* b = new BufferHandle();
    b->inst = static_cast<rt::Int>(id);
    return b;
}

void Driver::destroyBuffer(BufferHandle* buffer) {
    makeCurrent();
    ALuint id = static_cast<ALuint>(buffer->inst);
    alDeleteBuffers(1, &id);
    failed(u"AL destroyBuffer failed");
}

void Driver::setBufferData(BufferHandle* buffer, rt::Bytes* bytes, rt::Int size, SampleFormat format, rt::Int channels,
                           rt::Int samplingRate) {
    makeCurrent();
    ALenum alFormat = 0;
    if (format == SampleFormat::UI8) alFormat = channels == 1 ? AL_FORMAT_MONO8 : AL_FORMAT_STEREO8;
    if (format == SampleFormat::I16) alFormat = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    // OpenAL copies the samples before returning: its mixer never reads collected memory.
    alBufferData(static_cast<ALuint>(buffer->inst), alFormat, bytes->data(), size, samplingRate);
    ALenum e = alGetError();
    if (e != AL_NO_ERROR)
        Trace::write(u"Failed to set buffer data for buffer id " + rt::String::ofInt(buffer->inst) + u" error = 0x" + hex(e));
}

// -- queues --

rt::Int Driver::getPlayedSampleCount(SourceHandle* source) {
    makeCurrent();
    ALint offset = 0;
    alGetSourcei(static_cast<ALuint>(source->inst), AL_SAMPLE_OFFSET, &offset);
    failed(u"AL getPlayedSampleCount failed");
    rt::Int played = offset + source->sampleOffset;
    return played < 0 ? 0 : played;
}

rt::Int Driver::getProcessedBuffers(SourceHandle* source) {
    makeCurrent();
    ALint processed = 0;
    alGetSourcei(static_cast<ALuint>(source->inst), AL_BUFFERS_PROCESSED, &processed);
    failed(u"AL getProcessedBuffers failed");
    return processed;
}

bool Driver::queueBuffer(SourceHandle* source, BufferHandle* buffer, rt::Int sampleStart, bool endOfStream) {
    makeCurrent();
    ALuint id = static_cast<ALuint>(source->inst);
    ALuint b = static_cast<ALuint>(buffer->inst);
    alSourceQueueBuffers(id, 1, &b);
    ALenum e = alGetError();
    if (e != AL_NO_ERROR) {
        Trace::write(queueFailure(u"AL queueBuffer (1) failed with source [ inst : ", source, buffer, e));
        return false;
    }
    ALint state = 0;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    // A source that is not running starts at sampleStart; one that ran dry while it was meant
    // to play starts again.
    if (state == AL_STOPPED || state == AL_INITIAL) {
        alSourcei(id, AL_SAMPLE_OFFSET, sampleStart < 1 ? 0 : sampleStart);
        if (source->playing) alSourcePlay(id);
    }
    e = alGetError();
    if (e != AL_NO_ERROR) {
        Trace::write(queueFailure(u"AL queueBuffer (2) failed with source [ inst : ", source, buffer, e));
        return false;
    }
    buffer->isEnd = endOfStream;
    return true;
}

bool Driver::unqueueBuffer(SourceHandle* source, BufferHandle* buffer) {
    makeCurrent();
    ALuint id = static_cast<ALuint>(source->inst);
    ALint queued = 0;
    alGetSourcei(id, AL_BUFFERS_QUEUED, &queued);
    // A stop detaches every buffer: there is nothing left to take off, and nothing was played
    // from it that the stream must count.
    if (alGetError() == AL_NO_ERROR && queued == 0) return true;
    ALuint b = static_cast<ALuint>(buffer->inst);
    alSourceUnqueueBuffers(id, 1, &b);
    ALenum e = alGetError();
    if (e != AL_NO_ERROR) {
        Trace::write(u"AL unqueueBuffer (1) failed, error=0x" + hex(e));
        return false;
    }
    if (buffer->isEnd) {
        source->sampleOffset = 0;
    } else {
        ALint size = 0, bits = 0, channels = 0;
        alGetBufferi(b, AL_SIZE, &size);
        alGetBufferi(b, AL_BITS, &bits);
        alGetBufferi(b, AL_CHANNELS, &channels);
        e = alGetError();
        if (e != AL_NO_ERROR) {
            Trace::write(u"AL unqueueBuffer (2) failed, error=0x" + hex(e));
            return false;
        }
        if (channels > 0 && bits >= 8) source->sampleOffset += size / (channels * bits / 8);
    }
    return true;
}

// -- frame and life cycle --

void Driver::update() {}

void Driver::pause() {
    Trace::write(u"gcore.snd.Driver - [OPENAL] SOUND PAUSED");
    alcMakeContextCurrent(nullptr);
}

void Driver::resume() {
    Trace::write(u"gcore.snd.Driver - [OPENAL] SOUND RESUMED");
    alcMakeContextCurrent(ctx(context));
}

EffectDriver* Driver::getEffectDriver(const rt::String& kind) {
    if (kind == u"lowpass") return new LowPassDriver(this);
    if (kind == u"pitch") return new PitchDriver();
    if (kind == u"reverb") return new ReverbDriver(this);
    if (kind == u"spatialization") return new SpatializationDriver(this);
    return new EffectDriver();
}

}  // namespace gcore::snd::openal
