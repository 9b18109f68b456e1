#pragma once
// What the sound manager asks of an audio back end: sources with buffer queues, buffers of PCM
// data, the listener and the master volume. The OpenAL driver is the program's back end; tests
// put a recording one in its place. Operations report their own failures and go on, except the
// queue operations, which answer whether they worked.
#include "gcore/snd/DriverFeature.h"
#include "gcore/snd/SampleFormat.h"
#include "rt/Bytes.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace g3d {
class Vector;
}

namespace gcore::snd {

class EffectDriver;
namespace openal {
class BufferHandle;
class SourceHandle;
}  // namespace openal

class Driver : public rt::Object {
public:
    // -- capabilities and scratch memory --
    virtual bool hasFeature(DriverFeature feature) = 0;
    virtual rt::Bytes* getTmpBytes(rt::Int size) = 0;

    // -- listener --
    virtual void setMasterVolume(rt::Float volume) = 0;
    virtual void setListenerParams(g3d::Vector* position, g3d::Vector* direction, g3d::Vector* up,
                                   g3d::Vector* velocity) = 0;

    // -- sources --
    virtual openal::SourceHandle* createSource() = 0;
    virtual void playSource(openal::SourceHandle* source) = 0;
    // Stops the source and detaches every buffer queued on it.
    virtual void stopSource(openal::SourceHandle* source) = 0;
    virtual void setSourceVolume(openal::SourceHandle* source, rt::Float volume) = 0;

    // -- buffers --
    virtual openal::BufferHandle* createBuffer() = 0;
    virtual void destroyBuffer(openal::BufferHandle* buffer) = 0;
    // size bytes of interleaved samples; F32 never reaches a driver (the manager converts it).
    virtual void setBufferData(openal::BufferHandle* buffer, rt::Bytes* bytes, rt::Int size, SampleFormat format,
                               rt::Int channels, rt::Int samplingRate) = 0;

    // -- queues --
    // Samples played since the stream began on this source (never negative).
    virtual rt::Int getPlayedSampleCount(openal::SourceHandle* source) = 0;
    // How many queued buffers have been played through and may be unqueued.
    virtual rt::Int getProcessedBuffers(openal::SourceHandle* source) = 0;
    // A stopped source is first moved to sampleStart (and restarted when it ran dry while
    // playing). False when the queueing failed.
    virtual bool queueBuffer(openal::SourceHandle* source, openal::BufferHandle* buffer, rt::Int sampleStart,
                             bool endOfStream) = 0;
    // Takes the oldest played buffer off the queue. False when that failed.
    virtual bool unqueueBuffer(openal::SourceHandle* source, openal::BufferHandle* buffer) = 0;

    // -- frame and life cycle --
    virtual void update() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // A new effect driver for an effect kind ("lowpass", "pitch", "reverb", "spatialization");
    // one that does nothing for any other kind.
    virtual EffectDriver* getEffectDriver(const rt::String& kind) = 0;
};

}  // namespace gcore::snd
