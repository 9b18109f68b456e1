#pragma once
// The sound manager turns requests to play a sound into work for the audio driver. Every
// request becomes a channel; the manager owns a fixed pool of driver sources and, once a frame,
// ranks all channels, binds the best-ranked audible ones to sources and lets every other
// channel run virtual, its position moving with the clock. Short sounds are decoded whole into
// buffers cached by path and shared by all channels; long ones stream through one-second
// buffers, the next decoded a slice per frame while the current plays.
//
// The package: Manager (this), Channel / ChannelGroup / SoundGroup (what is played and how
// loud), Source and Buffer (the driver's voices and sample buffers), Data and its decoders
// (OggData, WavData, Mp3Data), Effect and its kinds (gcore::snd::effect), and the audio back end
// behind Driver (gcore::snd::openal). Everything runs on the main thread; times are seconds of
// the process clock (rt::Clock, the frame timer's clock).
#include "gcore/snd/SampleFormat.h"
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace gcore {
class MainEvent;
}
namespace gcore::impl {
class ArrayIterator_gcore_snd_Channel;
}
namespace gcore::res {
class Sound;
}

namespace gcore::snd {

class Buffer;
class Channel;
class ChannelGroup;
class Data;
class Driver;
class Effect;
class Listener;
class SoundGroup;
class Source;

class Manager : public rt::Object {
public:
    static constexpr rt::Int MAX_SOURCES = 16;                  // at most this many channels are heard
    static constexpr rt::Float STREAM_DURATION = 5.0;           // seconds: longer sounds stream
    // The game tunes these four once at start-up, before any sound plays.
    static inline rt::Int STREAM_BUFFER_SAMPLE_COUNT = 44100;
    static inline rt::Int BUFFER_QUEUE_LENGTH = 2;              // buffers kept queued on a streaming source
    static inline rt::Int BUFFER_STREAM_SPLIT = 16;             // slices (frames) per stream buffer decode
    static inline rt::Int SOUND_BUFFER_CACHE_SIZE = 256;        // cached buffers before unused ones may go
    static constexpr rt::Float VIRTUAL_VOLUME_THRESHOLD = 1e-5;

    // -- life cycle --
    // Over the OpenAL driver; without a device the manager runs fully virtual.
    Manager();
    // Over the driver makeDriver gives. A text error from it leaves the manager without a
    // driver (fully virtual); any other error passes on.
    explicit Manager(rt::Fn<Driver*()> makeDriver);
    // The one manager, made on the first call, which also registers its update as a
    // main-loop event of priority 0 that does not keep the loop alive.
    static Manager* get();
    // Puts a manager in place of the one get() answers (tests over a recording driver); nullptr
    // lets get() make a new one.
    static void setInstance(Manager* manager);

    // -- playing --
    // A new channel for the sound, virtual until the next update binds it.
    // path + " has no samples" for a sound without samples.
    Channel* play(gcore::res::Sound* sound, ChannelGroup* channelGroup = nullptr, SoundGroup* soundGroup = nullptr);
    // Suspends all output (the application goes to the background) / resumes it.
    void pause();
    void resume();
    // The live channels playing the sound, in list order.
    gcore::impl::ArrayIterator_gcore_snd_Channel* getAll(gcore::res::Sound* sound);
    // Drops every cached whole-sound buffer that no source holds.
    void cleanCache();
    // Stops and forgets a channel; nothing for a channel already released.
    void releaseChannel(Channel* channel);

    // -- per frame --
    void update();

    // -- scratch memory --
    // The scratch buffers, replaced by a new one of exactly size bytes when smaller.
    rt::Bytes* getTmpBytes(rt::Int size);
    rt::Bytes* getResampleBytes(rt::Int size);

    rt::Float masterVolume = 1;
    SoundGroup* masterSoundGroup = nullptr;
    ChannelGroup* masterChannelGroup = nullptr;
    Listener* listener = nullptr;
    rt::Float timeOffset = 0;            // seconds to shift every stored time stamp by at the next update
    gcore::MainEvent* updateEvent = nullptr;
    rt::Bytes* cachedBytes = nullptr;    // scratch for whole decodes
    rt::Bytes* resampleBytes = nullptr;  // scratch for conversions
    Driver* driver = nullptr;            // null: sound runs fully virtual
    Channel* channels = nullptr;         // head of the list of live channels
    rt::Array<Source*>* sources = new rt::Array<Source*>();
    rt::Float now = 0;                   // clock at the start of the current update
    rt::Int soundBufferCount = 0;
    rt::Map<rt::String, Buffer*>* soundBufferMap = nullptr;
    rt::Array<rt::String>* soundBufferKeys = nullptr;
    rt::Array<Buffer*>* freeStreamBuffers = nullptr;  // most recently freed first
    rt::Array<Effect*>* effectGC = nullptr;           // unbound effects waiting out their retain time
    bool hasMasterVolume = false;        // the driver applies masterVolume itself
    bool suspended = false;
    rt::Int targetRate = 0;              // the form chosen by the last checkTargetFormat
    SampleFormat targetFormat = SampleFormat::I16;
    rt::Int targetChannels = 0;

private:
    void construct(rt::Fn<Driver*()> makeDriver);

    // -- the update's steps --
    void updateSource(Source* s);
    void queueNext(Source* s, Channel* c);
    void rankChannels();
    void bindChannels();
    void updateSourceVolumes();
    void updateEffects();
    void updateVirtualChannels(rt::Float now);
    void advanceVirtual(Channel* c, rt::Float now);
    void trimCache();

    // -- buffers --
    bool queueBuffer(Source* s, gcore::res::Sound* sound, rt::Int start);
    bool progressiveDecodeBuffer(Source* s, gcore::res::Sound* sound, rt::Int start);
    Buffer* getSoundBuffer(gcore::res::Sound* sound, SoundGroup* soundGroup);
    void fillSoundBuffer(Buffer* buffer, Data* data, bool forceMono);
    Buffer* getStreamBuffer(Source* s, gcore::res::Sound* sound, SoundGroup* soundGroup, rt::Int start);
    void fillStreamBuffer(Buffer* buffer, Source* s, Data* data, bool forceMono);
    // Chooses targetRate, targetFormat and targetChannels; whether no conversion is needed.
    bool checkTargetFormat(Data* data, bool forceMono);
    Buffer* unqueueBuffer(Source* s);
    void releaseSource(Source* s);
    void bindEffect(Channel* c, Effect* e);
    void unbindEffect(Channel* c, Source* s, Effect* e);
    void disposeBuffer(const rt::String& key, Buffer* b);
    // A channel whose sound cannot be decoded: the error goes to the trace once and the channel
    // is released, so a looping sound does not fail again every frame.
    void dropBroken(Channel* c, const rt::String& message);
    // Makes sound the channel's current one; false when it cannot be decoded (the channel is
    // then dropped).
    bool playSound(Channel* c, gcore::res::Sound* sound);
    // After the current sound ended: the next queued one, the same again when looping, or the
    // channel's release; false when the channel is gone.
    bool nextSound(Channel* c);

    rt::Int pass = 0;  // counts updates, for the sound groups' per-frame counts

    static Manager* instance;
};

}  // namespace gcore::snd
