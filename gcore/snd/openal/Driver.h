#pragma once
// The audio back end over OpenAL Soft (the OpenAL 1.1 core): it opens the default output
// device, keeps one context current, makes sources and buffers, uploads PCM data, queues and
// unqueues buffers, starts, stops and pauses output, and places the listener. Every OpenAL
// error goes to the trace with the operation's message and the driver goes on. The X axis is
// mirrored on every vector sent to OpenAL.
//
// OpenAL Soft mixes on threads of its own; they never see collected memory: PCM bytes are
// copied into OpenAL's buffers during the upload call.
#include "gcore/snd/Driver.h"

namespace gcore::snd::openal {

class Driver : public gcore::snd::Driver {
public:
    // Opens the default device. Fails with a text error when no device or no context can be
    // made, so that the manager runs fully virtual instead of binding sources that never play.
    Driver();
    // A device that mixes only when asked (renderSamples): 16-bit stereo at `frequency`, the
    // same output on every run. Fails with a text error when OpenAL Soft lacks it.
    static Driver* openLoopback(rt::Int frequency);
    // Mixes `frames` stereo 16-bit frames of a loopback device into out.
    void renderSamples(rt::Bytes* out, rt::Int frames);
    // Lets the context and the device go; the driver is unusable afterwards.
    void dispose();

    bool hasFeature(DriverFeature feature) override;
    rt::Bytes* getTmpBytes(rt::Int size) override;
    void setMasterVolume(rt::Float volume) override;
    void setListenerParams(g3d::Vector* position, g3d::Vector* direction, g3d::Vector* up,
                           g3d::Vector* velocity) override;
    SourceHandle* createSource() override;
    void playSource(SourceHandle* source) override;
    void stopSource(SourceHandle* source) override;
    void setSourceVolume(SourceHandle* source, rt::Float volume) override;
    BufferHandle* createBuffer() override;
    void destroyBuffer(BufferHandle* buffer) override;
    void setBufferData(BufferHandle* buffer, rt::Bytes* bytes, rt::Int size, SampleFormat format, rt::Int channels,
                       rt::Int samplingRate) override;
    rt::Int getPlayedSampleCount(SourceHandle* source) override;
    rt::Int getProcessedBuffers(SourceHandle* source) override;
    bool queueBuffer(SourceHandle* source, BufferHandle* buffer, rt::Int sampleStart, bool endOfStream) override;
    bool unqueueBuffer(SourceHandle* source, BufferHandle* buffer) override;
    void update() override;
    void pause() override;
    void resume() override;
    EffectDriver* getEffectDriver(const rt::String& kind) override;

    // Makes the driver's context current when another (or none) is; every operation starts so.
    void makeCurrent();

    void* device = nullptr;   // ALCdevice*
    void* context = nullptr;  // ALCcontext*
    rt::Int maxAuxiliarySends = 0;
    rt::Bytes* tmpBytes = nullptr;

private:
    struct Unopened {};
    explicit Driver(Unopened) {}
    void start(void* device, const int* attributes);
    bool loopback = false;
};

}  // namespace gcore::snd::openal
