#pragma once
// The sound scene of one running level, a process under the level. Two jobs:
//  - ambient loops started while the level is built, heard everywhere or attached to a point, a
//    segment or a zone of the level, whose loudness follows the listener through the sound
//    engine's spatial effect;
//  - sound events of the level's entities, effects and cinematics: a request only queues an
//    Event; once a frame the queue is resolved: events of one sound family (group) requested in
//    the same frame become one sound at the loudest volume and the averaged position, each sound
//    goes to the channel group of its folder ("sfx/enm/..." to the enemies' group), a global
//    limit may refuse it, and sounds that follow an entity or carry a hold condition are
//    tracked frame by frame until they end.
// Callers give positions in level pixels; the sound engine works in 24-pixel grid cells.
#include <optional>

#include "libs/Process.h"
#include "rt/Array.h"
#include "rt/String.h"

class Entity;
namespace gcore::res {
class Sound;
}
namespace gcore::snd {
class Channel;
class ChannelGroup;
}  // namespace gcore::snd
namespace gcore::snd::effect {
class Spatialization;
}

namespace level {

namespace _LevelAudio {
class Event;
class Spatializer;
}  // namespace _LevelAudio

class LevelAudio : public libs::Process {
public:
    // The spatial parameters of event sounds, in grid cells.
    class SpatialParams : public rt::Object {
    public:
        rt::Float zPosition = -16;
        rt::Float refDistance = 32;
        rt::Float maxDistance = 36;
        rt::Float rollOffFactor = 8;
        rt::Float fadeDistance = 8;
    };

    // -- life cycle --
    static LevelAudio* create(libs::Process* parent) { return (new LevelAudio())->construct(parent); }
    void postUpdate() override;
    void onDispose() override;
    // Pause and resume the ambient loops and the tracked sounds; merged group sounds play on.
    void pause() override;
    void resume() override;

    // -- parameters --
    void setSpatializationParams(rt::Float zPosition, rt::Float refDistance, rt::Float maxDistance,
                                 rt::Float rollOffFactor, rt::Float fadeDistance);
    gcore::snd::effect::Spatialization* createAmbientSpace();
    // At (0, 0, zPosition) with the event parameters of this moment; the caller sets x and y.
    gcore::snd::effect::Spatialization* createEventSpace();

    // -- ambient loops --
    gcore::snd::Channel* addAmbientLoop(gcore::res::Sound* snd, rt::Float volume = 1);
    gcore::snd::Channel* addAmbientPoint(gcore::res::Sound* snd, rt::Float x, rt::Float y, rt::Float volume = 1);
    // A vertical segment is the line x = ref from y = from to y = to; a horizontal one the line
    // y = ref. Pixels; an absent bound leaves that end open.
    gcore::snd::Channel* addAmbientSegment(gcore::res::Sound* snd, bool vertical, rt::Float ref, rt::Float volume = 1,
                                           std::optional<rt::Float> from = std::nullopt,
                                           std::optional<rt::Float> to = std::nullopt);
    // Grid cells.
    gcore::snd::Channel* addAmbientZone(gcore::res::Sound* snd, rt::Float cxMin, rt::Float cyMin, rt::Float cxMax,
                                        rt::Float cyMax, rt::Float volume = 1);

    // -- sound events: queued, played at the end of the frame --
    // Without a pitch, a random one in [0.9, 1.1); without a group, the sound's cleaned name.
    _LevelAudio::Event* playEvent(gcore::res::Sound* snd, rt::Float volume = 1,
                                  std::optional<rt::Float> pitch = std::nullopt,
                                  const rt::String& group = rt::String());
    _LevelAudio::Event* playEventAt(gcore::res::Sound* snd, rt::Float x, rt::Float y, rt::Float volume = 1,
                                    std::optional<rt::Float> pitch = std::nullopt,
                                    const rt::String& group = rt::String());
    _LevelAudio::Event* playEventOn(gcore::res::Sound* snd, Entity* entity, rt::Float volume = 1,
                                    std::optional<rt::Float> pitch = std::nullopt,
                                    const rt::String& group = rt::String());

    // -- resolution --
    // By group (ordinal), then groupable events before individual ones.
    static rt::Int compareEvent(_LevelAudio::Event* a, _LevelAudio::Event* b);
    // The channel group of the innermost folder of the sound's file.
    gcore::snd::ChannelGroup* getSfxChannelGroup(_LevelAudio::Event* event);
    // Whether fewer than the options' sfxThreshold unpaused, unmuted channels of groups of higher
    // priority play (always for the general effect group, or without a threshold).
    bool canPlaySfxOn(gcore::snd::ChannelGroup* group);

    rt::Array<gcore::snd::Channel*>* ambientChannels = nullptr;
    rt::Array<_LevelAudio::Spatializer*>* ambientSpatializer = nullptr;
    _LevelAudio::Event* newEvents = nullptr;     // newest first
    _LevelAudio::Event* onHoldEvents = nullptr;
    SpatialParams* spParams = nullptr;

protected:
    LevelAudio* construct(libs::Process* parent);

private:
    _LevelAudio::Event* makeEvent(gcore::res::Sound* snd, rt::Float volume, std::optional<rt::Float> pitch,
                                  const rt::String& group);
    static _LevelAudio::Event* sortEvents(_LevelAudio::Event* list);
    void playSingle(_LevelAudio::Event* e);
    void holdPass();
    // The centre of an entity in grid cells, half its height above its feet.
    static void centreOf(Entity* e, rt::Float& x, rt::Float& y);
};

}  // namespace level
