#include "gcore/snd/Manager.h"

#include <cmath>
#include <cstdio>

#include "gcore/MainEvent.h"
#include "gcore/MainLoop.h"
#include "gcore/impl/ArrayIterator_gcore_snd_Channel.h"
#include "gcore/res/Sound.h"
#include "gcore/snd/Buffer.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/ChannelGroup.h"
#include "gcore/snd/Data.h"
#include "gcore/snd/Driver.h"
#include "gcore/snd/Effect.h"
#include "gcore/snd/EffectDriver.h"
#include "gcore/snd/Listener.h"
#include "gcore/snd/SoundGroup.h"
#include "gcore/snd/Source.h"
#include "gcore/snd/Trace.h"
#include "gcore/snd/openal/Driver.h"
#include "gcore/snd/openal/SourceHandle.h"
#include "rt/Clock.h"
#include "rt/Error.h"

namespace gcore::snd {

namespace {

rt::Float clock() { return rt::Clock::stamp(); }

rt::Float clamp(rt::Float v, rt::Float lo, rt::Float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// a is heard before b: non-virtual first, then the group's priority, the channel's priority,
// the audible volume, and last the newer channel.
bool ranksBefore(const Channel* a, const Channel* b) {
    if (a->isVirtual != b->isVirtual) return !a->isVirtual;
    if (a->channelGroup->priority != b->channelGroup->priority)
        return a->channelGroup->priority > b->channelGroup->priority;
    if (a->priority != b->priority) return a->priority > b->priority;
    if (a->audibleVolume != b->audibleVolume) return a->audibleVolume > b->audibleVolume;
    return a->id > b->id;
}

// Stable merge sort of a singly linked list through `next`: allocates nothing. `before(a, b)`
// answers whether a must come first; on a tie the earlier element stays first.
template <class T, class Before>
T* mergeSort(T* head, Before before) {
    if (!head || !head->next) return head;
    // Split in two halves.
    T* slow = head;
    T* fast = head->next;
    while (fast && fast->next) {
        slow = slow->next;
        fast = fast->next->next;
    }
    T* right = slow->next;
    slow->next = nullptr;
    T* left = mergeSort(head, before);
    right = mergeSort(right, before);
    T* out = nullptr;
    T** tail = &out;
    while (left && right) {
        if (before(right, left)) {
            *tail = right;
            right = right->next;
        } else {
            *tail = left;
            left = left->next;
        }
        tail = &(*tail)->next;
    }
    *tail = left ? left : right;
    return out;
}

rt::Float durationOf(gcore::res::Sound* sound) { return sound->getData()->get_duration(); }

}  // namespace

Manager* Manager::instance = nullptr;

Manager::Manager() {
    construct([]() -> Driver* { return new openal::Driver(); });
}

Manager::Manager(rt::Fn<Driver*()> makeDriver) { construct(makeDriver); }

void Manager::construct(rt::Fn<Driver*()> makeDriver) {
    suspended = false;
    timeOffset = 0;
    try {
        driver = makeDriver();
    } catch (const rt::Error& e) {
        // No device, no context: every channel stays virtual and sound is silent, but the game
        // still sees ends, loops and queues at the right times.
        Trace::write(u"no sound output: " + e.message());
        driver = nullptr;
    }
    masterVolume = 1;
    hasMasterVolume = driver ? driver->hasFeature(DriverFeature::MasterVolume) : true;
    masterSoundGroup = new SoundGroup(u"master");
    masterChannelGroup = new ChannelGroup(u"master");
    listener = new Listener();
    soundBufferMap = new rt::Map<rt::String, Buffer*>();
    soundBufferKeys = new rt::Array<rt::String>();
    freeStreamBuffers = new rt::Array<Buffer*>();
    effectGC = new rt::Array<Effect*>();
    if (driver)
        for (rt::Int i = 0; i < MAX_SOURCES; i++) sources->push(new Source(driver));
    cachedBytes = rt::Bytes::alloc(static_cast<rt::Int>((STREAM_DURATION + 0.5) * 44100 * 4));
    resampleBytes = rt::Bytes::alloc(88200);
}

Manager* Manager::get() {
    if (!instance) {
        Manager* m = new Manager();
        instance = m;
        m->updateEvent = gcore::MainLoop::add([m] { m->update(); }, 0);
        m->updateEvent->isBlocking = false;
    }
    return instance;
}

void Manager::setInstance(Manager* manager) {
    if (instance && instance != manager && instance->updateEvent) instance->updateEvent->stop();
    instance = manager;
}

// -- playing --

Channel* Manager::play(gcore::res::Sound* sound, ChannelGroup* channelGroup, SoundGroup* soundGroup) {
    if (!channelGroup) channelGroup = masterChannelGroup;
    if (!soundGroup) soundGroup = masterSoundGroup;
    Data* data = sound->getData();
    if (data->samples == 0) throw rt::Error(sound->toString() + u" has no samples");
    Channel* c = new Channel();
    c->sound = sound;
    c->duration = data->get_duration();
    c->channelGroup = channelGroup;
    c->soundGroup = soundGroup;
    c->manager = this;
    c->isLoading = false;
    c->isVirtual = driver == nullptr;
    c->lastStamp = clock();
    c->next = channels;
    channels = c;
    return c;
}

void Manager::pause() {
    Trace::write(u"gcore.snd.Manager.pause() called");
    suspended = true;
    if (driver) driver->pause();
}

void Manager::resume() {
    Trace::write(u"gcore.snd.Manager.resumed() called");
    if (driver) driver->resume();
    suspended = false;
}

gcore::impl::ArrayIterator_gcore_snd_Channel* Manager::getAll(gcore::res::Sound* sound) {
    auto* found = new rt::Array<Channel*>();
    for (Channel* c = channels; c; c = c->next)
        if (c->sound == sound) found->push(c);
    return new gcore::impl::ArrayIterator_gcore_snd_Channel(found);
}

void Manager::cleanCache() {
    rt::Array<rt::String>* keys = soundBufferKeys->copy();
    for (const rt::String& key : *keys) {
        Buffer* b = soundBufferMap->get(key);
        if (b && b->refs <= 0) disposeBuffer(key, b);
    }
}

void Manager::releaseChannel(Channel* c) {
    if (!c->manager) return;
    if (channels == c) {
        channels = c->next;
    } else {
        for (Channel* p = channels; p; p = p->next)
            if (p->next == c) {
                p->next = c->next;
                break;
            }
    }
    c->effects = new rt::Array<Effect*>();
    if (c->source) releaseSource(c->source);
    c->currentFade = nullptr;
    c->bindedEffects = new rt::Array<Effect*>();
    c->next = nullptr;
    c->manager = nullptr;
    if (c->sound && c->sound->channel == c) c->sound->channel = nullptr;
}

// -- per frame --

void Manager::update() {
    if (timeOffset != 0) {
        for (Channel* c = channels; c; c = c->next) {
            c->lastStamp += timeOffset;
            if (c->currentFade) c->currentFade->start += timeOffset;
        }
        for (Source* s : *sources)
            for (Buffer* b : *s->buffers) b->lastStop += timeOffset;
        timeOffset = 0;
    }
    now = clock();
    pass++;
    if (!driver) {
        // Nothing is heard, yet fades run their course: a track faded out to be stopped stops.
        for (Channel* c = channels; c;) {
            Channel* next = c->next;
            c->updateCurrentVolume(now);
            c = c->manager ? c->next : next;
        }
        updateVirtualChannels(now);
        return;
    }

    for (rt::Int i = 0; i < sources->length(); i++) updateSource((*sources)[i]);

    for (Channel* c = channels; c;) {
        Channel* next = c->next;
        c->calcAudibleVolume(now);  // may end a fade whose end stops the channel
        if (c->manager) {
            c->isLoading = false;  // data always loads at once
            c->isVirtual = suspended || c->pause || c->mute || c->channelGroup->mute ||
                           (c->allowVirtual && c->audibleVolume < VIRTUAL_VOLUME_THRESHOLD);
        }
        c = c->manager ? c->next : next;
    }
    rankChannels();
    for (Source* s : *sources)
        if (s->channel && s->channel->isVirtual) releaseSource(s);
    bindChannels();
    updateSourceVolumes();
    updateEffects();

    // One unbound effect a frame whose retain time has passed is released.
    for (rt::Int i = 0; i < effectGC->length(); i++) {
        Effect* e = (*effectGC)[i];
        if (now - e->lastStamp > e->retainTime) {
            if (e->driver) e->driver->release(e);
            effectGC->removeAt(i);
            break;
        }
    }

    updateVirtualChannels(now);

    listener->direction->normalize();
    listener->up->normalize();
    if (hasMasterVolume) driver->setMasterVolume(masterVolume);
    driver->setListenerParams(listener->position, listener->direction, listener->up, listener->velocity);
    driver->update();

    trimCache();
}

void Manager::updateSource(Source* s) {
    Channel* c = s->channel;
    if (!c) return;
    if (c->positionChanged) {
        releaseSource(s);
        return;
    }
    rt::Int processed = driver->getProcessedBuffers(s->handle);
    Buffer* last = nullptr;
    for (rt::Int k = 0; k < processed && !s->buffers->isEmpty(); k++) {
        Buffer* b = unqueueBuffer(s);
        if (!b) continue;
        last = b;
        if (!b->isEnd) continue;
        if (!playSound(c, b->sound)) return;
        c->lastStamp = clock();
        c->set_position(c->duration);
        c->positionChanged = false;
        if (c->onEnd) c->onEnd();
        s->start = 0;
        if (s->channel != c) return;  // onEnd stopped the channel
    }

    if (s->buffers->isEmpty()) {
        if (!last || last->isEnd) {
            // The sound has finished: the next queued one, the same again, or the end.
            if (!nextSound(c)) return;
            c->lastStamp = clock();
            c->positionChanged = true;
            c->position = 0;
        } else {
            // The stream ran dry before its next buffer was queued: restart where it stopped.
            c->lastStamp = clock();
            c->positionChanged = true;
            c->position = static_cast<rt::Float>(last->start + last->samples) / last->sampleRate;
        }
        releaseSource(s);
        return;
    }

    Buffer* first = (*s->buffers)[0];
    if (!playSound(c, first->sound)) return;
    rt::Int played = driver->getPlayedSampleCount(s->handle);
    if (played < 0) played = 0;
    rt::Float startSeconds = targetRate > 0 ? static_cast<rt::Float>(s->start) / targetRate : 0;
    c->position = clamp(static_cast<rt::Float>(played) / first->sampleRate + startSeconds, 0, c->duration);
    c->positionChanged = false;
    if (s->buffers->length() < BUFFER_QUEUE_LENGTH) queueNext(s, c);
}

void Manager::queueNext(Source* s, Channel* c) {
    Buffer* last = s->buffers->last();
    try {
        if (!last->isEnd) {
            queueBuffer(s, last->sound, last->start + last->samples);
        } else if (!c->queue->isEmpty()) {
            if (queueBuffer(s, (*c->queue)[0], 0)) c->queue->shift();
        } else if (c->loop) {
            queueBuffer(s, last->sound, 0);
        }
    } catch (const rt::Error& e) {
        dropBroken(c, e.message());
    }
}

void Manager::rankChannels() {
    channels = mergeSort(channels, ranksBefore);
    rt::Int count = 0;
    for (Channel* c = channels; c && !c->isVirtual; c = c->next) {
        count++;
        if (count > sources->length()) {
            c->isVirtual = true;
            continue;
        }
        SoundGroup* g = c->soundGroup;
        if (g->maxAudible < 0) continue;
        if (g->lastUpdate != now || g->lastPass != pass) {
            g->numAudible = 0;
            g->lastUpdate = now;
            g->lastPass = pass;
        }
        g->numAudible++;
        if (g->numAudible > g->maxAudible) {
            c->isVirtual = true;
            count--;
        }
    }
}

void Manager::bindChannels() {
    Channel* c = channels;
    while (c) {
        Channel* next = c->next;
        if (!c->isVirtual && !c->source) {
            Source* s = nullptr;
            for (Source* candidate : *sources)
                if (!candidate->channel) {
                    s = candidate;
                    break;
                }
            if (!s) throw rt::Error(u"could not get a source");
            s->channel = c;
            c->source = s;
            try {
                Data* data = c->sound->getData();
                checkTargetFormat(data, c->soundGroup->mono);
                rt::Float at = std::floor(c->position * targetRate);
                s->start = at > 0 ? static_cast<rt::Int>(at) : 0;
                if (queueBuffer(s, c->sound, s->start)) {
                    c->positionChanged = false;
                } else {
                    // The driver has traced why; a channel that cannot be queued cannot play.
                    releaseChannel(c);
                }
            } catch (const rt::Error& e) {
                dropBroken(c, e.message());
            }
        }
        c = next;
    }
}

void Manager::updateSourceVolumes() {
    rt::Float base = hasMasterVolume ? 1 : masterVolume;
    for (Source* s : *sources) {
        Channel* c = s->channel;
        if (!c) continue;
        rt::Float v = base * c->currentVolume;
        if (v < 0) v = 0;
        if (v != s->volume) {
            s->volume = v;
            driver->setSourceVolume(s->handle, v);
            if (v > 1)
                std::printf("%s\n", (u"Could not set volume " + rt::String::ofFloat(v) + u" on " + c->sound->toString()).utf8());
        }
        if (!s->playing) {
            driver->playSource(s->handle);
            s->playing = true;
        }
        // The effects of the group and the channel are carried to the channel's source.
        for (Effect* e : *c->channelGroup->effects) bindEffect(c, e);
        for (Effect* e : *c->effects) bindEffect(c, e);
        for (rt::Int i = c->bindedEffects->length() - 1; i >= 0; i--) {
            Effect* e = (*c->bindedEffects)[i];
            if (!c->effects->contains(e) && !c->channelGroup->effects->contains(e)) unbindEffect(c, s, e);
        }
    }
}

void Manager::updateEffects() {
    // Gather every bound effect once, update each once, then apply them to their sources.
    Effect* gathered = nullptr;
    for (Source* s : *sources) {
        if (!s->channel) continue;
        for (Effect* e : *s->channel->bindedEffects) {
            bool seen = false;
            for (Effect* g = gathered; g; g = g->next)
                if (g == e) {
                    seen = true;
                    break;
                }
            if (seen) continue;
            e->next = gathered;
            gathered = e;
        }
    }
    gathered = mergeSort(gathered, [](const Effect* a, const Effect* b) { return a->priority > b->priority; });
    for (Effect* e = gathered; e; e = e->next)
        if (e->driver) e->driver->update(e);
    for (Source* s : *sources) {
        if (!s->channel) continue;
        for (Effect* e : *s->channel->bindedEffects)
            if (e->driver) e->driver->apply(e, s);
    }
}

void Manager::updateVirtualChannels(rt::Float t) {
    Channel* c = channels;
    while (c) {
        Channel* next = c->next;
        if (c->isVirtual && !c->pause && !c->isLoading) advanceVirtual(c, t);
        // A channel released during its end takes its links with it: go on from the saved one.
        c = c->manager ? c->next : next;
    }
}

void Manager::advanceVirtual(Channel* c, rt::Float t) {
    rt::Float elapsed = t - c->lastStamp;
    c->set_position(c->position + (elapsed > 0 ? elapsed : 0));
    c->lastStamp = t;
    while (c->position >= c->duration) {
        if (c->duration <= 0) {  // nothing to play: it could only end again forever
            releaseChannel(c);
            return;
        }
        c->position -= c->duration;
        if (c->onEnd) c->onEnd();
        if (!c->manager) return;
        if (!nextSound(c)) return;
    }
}

bool Manager::playSound(Channel* c, gcore::res::Sound* sound) {
    c->sound = sound;
    try {
        c->duration = durationOf(sound);
    } catch (const rt::Error& e) {
        dropBroken(c, e.message());
        return false;
    }
    return true;
}

bool Manager::nextSound(Channel* c) {
    if (!c->queue->isEmpty()) return playSound(c, c->queue->shift());
    if (c->loop) return true;
    releaseChannel(c);
    return false;
}

void Manager::trimCache() {
    if (soundBufferCount < SOUND_BUFFER_CACHE_SIZE) return;
    rt::Float t = clock();
    rt::Array<rt::String>* keys = soundBufferKeys->copy();
    for (const rt::String& key : *keys) {
        Buffer* b = soundBufferMap->get(key);
        if (b && b->refs <= 0 && b->lastStop + STREAM_DURATION <= t) disposeBuffer(key, b);
    }
}

// -- buffers --

bool Manager::queueBuffer(Source* s, gcore::res::Sound* sound, rt::Int start) {
    Data* data = sound->getData();
    bool first = s->buffers->isEmpty();
    if (data->get_duration() <= STREAM_DURATION) {
        Buffer* b = getSoundBuffer(sound, s->channel->soundGroup);
        // The whole sound is one buffer starting at sample 0: a channel bound later than its
        // start seeks into it, so that it resumes where its position says.
        rt::Int seek = start;
        if (seek >= b->samples) seek = b->samples - 1;
        if (seek < 0) seek = 0;
        if (!driver->queueBuffer(s->handle, b->handle, seek, true)) {
            if (--b->refs == 0) b->lastStop = clock();
            return false;
        }
        if (first) s->start = 0;
        s->buffers->push(b);
        return true;
    }
    if (!first && !progressiveDecodeBuffer(s, sound, start)) return false;
    if (start > data->samples) start = data->samples;
    Buffer* b = getStreamBuffer(s, sound, s->channel->soundGroup, start);
    // A stream buffer begins at its own start: a stopped source plays it from its first sample.
    if (!driver->queueBuffer(s->handle, b->handle, 0, b->isEnd)) {
        freeStreamBuffers->unshift(b);
        return false;
    }
    s->buffers->push(b);
    return true;
}

bool Manager::progressiveDecodeBuffer(Source* s, gcore::res::Sound* sound, rt::Int start) {
    const rt::Int slice = (STREAM_BUFFER_SAMPLE_COUNT + BUFFER_STREAM_SPLIT - 1) / BUFFER_STREAM_SPLIT;
    if (s->streamSound != sound || s->streamStart != start) {
        s->streamSound = sound;
        s->streamStart = start;
        s->streamPos = start;
    }
    rt::Int end = start + STREAM_BUFFER_SAMPLE_COUNT;
    if (s->streamPos >= end) return true;
    Data* data = sound->getData();
    rt::Int bpp = data->getBytesPerSample();
    if (!s->streamBuffer || s->streamBuffer->length() < STREAM_BUFFER_SAMPLE_COUNT * bpp) {
        s->streamBuffer = rt::Bytes::alloc(STREAM_BUFFER_SAMPLE_COUNT * bpp);
        s->streamPos = start;
    }
    rt::Int n = end - s->streamPos;
    if (n > slice) n = slice;
    data->decode(s->streamBuffer, (s->streamPos - start) * bpp, s->streamPos, n);
    s->streamPos += n;
    return s->streamPos >= end;
}

Buffer* Manager::getSoundBuffer(gcore::res::Sound* sound, SoundGroup* soundGroup) {
    Data* data = sound->getData();
    rt::String key = sound->toString();
    if (soundGroup->mono && data->channels > 1) key += u"mono";
    if (Buffer* b = soundBufferMap->get(key)) {
        b->refs++;
        return b;
    }
    Buffer* b = new Buffer(driver);
    b->isEnd = true;
    b->isStream = false;
    b->sound = sound;
    try {
        fillSoundBuffer(b, data, soundGroup->mono);
    } catch (...) {
        driver->destroyBuffer(b->handle);  // never cached: nobody else would let it go
        throw;
    }
    soundBufferMap->set(key, b);
    soundBufferKeys->push(key);
    soundBufferCount++;
    b->refs++;
    return b;
}

void Manager::fillSoundBuffer(Buffer* b, Data* data, bool forceMono) {
    Data* src = checkTargetFormat(data, forceMono) ? data : data->resample(targetRate, targetFormat, targetChannels);
    rt::Int size = src->samples * src->getBytesPerSample();
    rt::Bytes* bytes = getTmpBytes(size);
    src->decode(bytes, 0, 0, src->samples);
    driver->setBufferData(b->handle, bytes, size, src->sampleFormat, src->channels, src->samplingRate);
    b->sampleRate = data->samplingRate;
    b->samples = data->samples;
}

Buffer* Manager::getStreamBuffer(Source* s, gcore::res::Sound* sound, SoundGroup* soundGroup, rt::Int start) {
    Buffer* b = freeStreamBuffers->isEmpty() ? nullptr : freeStreamBuffers->shift();
    if (!b) {
        b = new Buffer(driver);
        b->isStream = true;
    }
    Data* data = sound->getData();
    b->isEnd = start + STREAM_BUFFER_SAMPLE_COUNT >= data->samples;
    b->samples = b->isEnd ? data->samples - start : STREAM_BUFFER_SAMPLE_COUNT;
    b->start = start;
    b->sound = sound;
    try {
        fillStreamBuffer(b, s, data, soundGroup->mono);
    } catch (...) {
        freeStreamBuffers->unshift(b);
        throw;
    }
    return b;
}

void Manager::fillStreamBuffer(Buffer* b, Source* s, Data* data, bool forceMono) {
    gcore::res::Sound* sound = b->sound;
    rt::Int start = b->start;
    bool same = checkTargetFormat(data, forceMono);
    rt::Int bpp = data->getBytesPerSample();
    rt::Bytes* bytes = nullptr;
    if (s->streamSound == sound && s->streamStart == start && s->streamBuffer) {
        while (!progressiveDecodeBuffer(s, sound, start)) {
        }
        bytes = s->streamBuffer;
    } else {
        bytes = getTmpBytes(b->samples * bpp);
        data->decode(bytes, 0, start, b->samples);
    }
    if (same) {
        driver->setBufferData(b->handle, bytes, b->samples * bpp, data->sampleFormat, data->channels, data->samplingRate);
    } else {
        rt::Int count = static_cast<rt::Int>(std::ceil(static_cast<rt::Float>(targetRate) / data->samplingRate * b->samples));
        rt::Int size = count * Data::formatBytes(targetFormat) * targetChannels;
        rt::Bytes* out = getResampleBytes(size);
        data->resampleBuffer(out, 0, bytes, 0, targetRate, targetFormat, targetChannels, b->samples);
        driver->setBufferData(b->handle, out, size, targetFormat, targetChannels, targetRate);
    }
    b->sampleRate = targetRate;
}

bool Manager::checkTargetFormat(Data* data, bool forceMono) {
    targetRate = data->samplingRate;
    targetChannels = (forceMono || data->channels == 1) ? 1 : 2;
    targetFormat = data->sampleFormat == SampleFormat::UI8 ? SampleFormat::UI8 : SampleFormat::I16;
    return targetChannels == data->channels && targetFormat == data->sampleFormat;
}

Buffer* Manager::unqueueBuffer(Source* s) {
    Buffer* b = s->buffers->shift();
    if (!b) return nullptr;
    bool ok = driver->unqueueBuffer(s->handle, b->handle);
    // Whatever the driver answered, the buffer has left the source: keep the counts true so
    // the cache can drop it and the stream pool can reuse it.
    if (b->isStream) {
        freeStreamBuffers->unshift(b);
    } else if (--b->refs == 0) {
        b->lastStop = clock();
    }
    if (!ok) {
        Trace::write(u"failed to unqueue buffer - isStream ? " + rt::String::ofBool(b->isStream) + u" - refs " +
                     rt::String::ofInt(b->refs) + u" - source " + s->toString());
        return nullptr;
    }
    return b;
}

void Manager::releaseSource(Source* s) {
    if (Channel* c = s->channel) {
        while (!c->bindedEffects->isEmpty()) unbindEffect(c, s, c->bindedEffects->last());
        c->source = nullptr;
        s->channel = nullptr;
    }
    if (s->playing) {
        driver->stopSource(s->handle);
        s->playing = false;
        s->volume = -1;
    }
    while (!s->buffers->isEmpty()) unqueueBuffer(s);
}

void Manager::bindEffect(Channel* c, Effect* e) {
    if (c->bindedEffects->contains(e)) return;
    c->bindedEffects->push(e);
    e->refs++;
    effectGC->remove(e);
}

void Manager::unbindEffect(Channel* c, Source* s, Effect* e) {
    if (e->driver) e->driver->unbind(e, s);
    c->bindedEffects->remove(e);
    if (--e->refs == 0) {
        e->lastStamp = now;
        effectGC->push(e);
    }
}

void Manager::disposeBuffer(const rt::String& key, Buffer* b) {
    soundBufferMap->remove(key);
    soundBufferKeys->remove(key);
    soundBufferCount--;
    b->dispose();
}

void Manager::dropBroken(Channel* c, const rt::String& message) {
    Trace::write((c->sound ? c->sound->toString() : rt::String(u"?")) + u": " + message);
    releaseChannel(c);
}

// -- scratch memory --

rt::Bytes* Manager::getTmpBytes(rt::Int size) {
    if (cachedBytes->length() < size) cachedBytes = rt::Bytes::alloc(size);
    return cachedBytes;
}

rt::Bytes* Manager::getResampleBytes(rt::Int size) {
    if (resampleBytes->length() < size) resampleBytes = rt::Bytes::alloc(size);
    return resampleBytes;
}

}  // namespace gcore::snd
