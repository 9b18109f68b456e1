#pragma once
// The game's mixing desk: a process under the root process, alive for the whole run, that owns
// the channel groups every sound of the game is played into (music, jingles, interface, effects
// by category, ambience), the sound groups that cap how many ambient, positioned and speech
// sounds are heard at once, the main music and the override music (a second track faded in over
// the main one for bosses and special rooms), a reverb and two low-pass filters.
//
// Three mixes between 0 and 1 colour the whole sound: `modalEffectMix` while a modal pause holds
// the game, `jingleEffectMix` while a jingle plays, `timeEffectMix` while time is slowed. They
// move only through fades (tweens of this process), and every frame `update` turns them, with
// the player's volume options, into the groups' volumes and the filters' strength: a modal pause
// takes a quarter off the ambience, effects and music and muffles everything, a jingle takes a
// quarter off the music and muffles it, slowed time muffles everything. The effect categories
// are ranked between the ambience and the effects by the options' priority presets.
//
// Durations are seconds. Calls where the game leaves out a leading optional argument (a fade's
// duration before its target) are overloads: `fadeModalEffect(1)` is the target alone.
#include <optional>

#include "libs/Process.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/String.h"

namespace gcore::res {
class Sound;
}
namespace gcore::snd {
class Channel;
class ChannelBase;
class ChannelGroup;
class SoundGroup;
}  // namespace gcore::snd
namespace gcore::snd::effect {
class LowPass;
class Reverb;
class ReverbPreset;
}  // namespace gcore::snd::effect

class Audio : public libs::Process {
public:
    static constexpr rt::Float DEFAULT_OVERRIDE_FADE = 0.75;  // seconds
    static constexpr rt::Float DEFAULT_EFFECT_FADE = 0.25;    // seconds

    // -- life cycle --
    // Under the root process, whose options set the groups' volumes and priorities at once.
    static Audio* create(libs::Process* parent);
    // The mixes back at rest (their running fades dropped), the music stopped at once, no reverb.
    void reset();

    // -- main music --
    // Stops the main music at once and loops `snd` on the music group; with an intro, the intro
    // plays first and `snd` follows it on the same channel, looping. `snd` becomes the current
    // music. The channel of a track still fading out from stopMusic is left to finish.
    gcore::snd::Channel* playMusic(gcore::res::Sound* snd, gcore::res::Sound* intro = nullptr);
    // Forgets the current music and stops the main and override tracks: at once for a time of
    // 0 or less, else each fades to silence over that time and stops at the end.
    void stopMusic(rt::Float fadeTime = -1);
    // Fades the main music (when there is one) to `volume` over `time` and calls onEnd at the end;
    // with no time (or 0 or less) the volume is set at once, any fade is dropped and onEnd is not
    // called.
    void fadeMainMusicToVolume(rt::Float volume);
    void fadeMainMusicToVolume(rt::Float time, rt::Float volume);
    void fadeMainMusicToVolume(rt::Float time, rt::Fn<void()> onEnd, rt::Float volume);
    // The same for the override music.
    void fadeOverrideMusicToVolume(rt::Float volume);
    void fadeOverrideMusicToVolume(rt::Float time, rt::Float volume);
    void fadeOverrideMusicToVolume(rt::Float time, rt::Fn<void()> onEnd, rt::Float volume);
    // Both, the main music first (each calls onEnd).
    void fadeMusicToVolume(rt::Float volume);
    void fadeMusicToVolume(rt::Float time, rt::Float volume);
    void fadeMusicToVolume(rt::Float time, rt::Fn<void()> onEnd, rt::Float volume);

    // -- override music --
    // Stops the override at once, starts `snd` (after its intro, when given) looping at volume 0,
    // then fades it in while the main music, which goes on underneath, fades out.
    void overrideMusic(gcore::res::Sound* snd, gcore::res::Sound* intro = nullptr,
                       rt::Float fadeTime = DEFAULT_OVERRIDE_FADE);
    // Fades the main music back in and the override out (stopped at the end of its fade);
    // nothing without an override.
    void stopOverrideMusic(rt::Float fadeTime = DEFAULT_OVERRIDE_FADE);
    // Moves the override to `pos` seconds, wrapped into the track's length.
    void setOverrideMusicPosition(rt::Float pos = 0);
    // The override's position in seconds; 0 without one.
    rt::Float getOverrideMusicPosition();

    // -- sounds --
    // Once on the interface group.
    gcore::snd::Channel* playUIEvent(gcore::res::Sound* snd, rt::Float volume = 1);
    // Once on the non-player characters' group, within the speech cap. A pitch of exactly 1
    // leaves the voice alone; without one the voice is pitched at random by up to 5 %.
    gcore::snd::Channel* playSpeechEvent(gcore::res::Sound* snd, rt::Float volume = 1,
                                         std::optional<rt::Float> pitch = std::nullopt);
    // Once on the jingle group; the jingle mix rises over fadeIn and, `delay` seconds later,
    // falls back over fadeOut.
    gcore::snd::Channel* playJingle(gcore::res::Sound* snd, rt::Float delay = 1, rt::Float fadeIn = 0.25,
                                    rt::Float fadeOut = 4);

    // -- mixes (a new fade of a mix replaces the one running) --
    void fadeModalEffect(rt::Float target);
    void fadeModalEffect(rt::Float duration, rt::Float target);
    void fadeTimeDistortEffect(rt::Float target);
    void fadeTimeDistortEffect(rt::Float duration, rt::Float target);
    // Fades the extra factor on the music volume.
    void overrideMusicVolume(rt::Float target);
    void overrideMusicVolume(rt::Float duration, rt::Float target);

    // -- reverb --
    // With a preset: the reverb (made the first time) takes it, mixed by `reverbMix`. Without:
    // the reverb leaves every group of `reverbChanGroups` and is forgotten.
    void setReverb(const gcore::snd::effect::ReverbPreset* preset);
    rt::Float get_reverbMix() const { return reverbMix; }
    // Also the reverb's wet/dry mix (value × 100) when there is a reverb.
    rt::Float set_reverbMix(rt::Float value);

    // -- per frame --
    // Group volumes from the options and the mixes, the filters' strength, the priorities.
    void update() override;

    // -- priorities --
    // Places the seven effect categories between the ambience and the effects from the
    // options' chosen preset, or gives them all the effects' priority when the options'
    // `sfxThreshold` is -1.
    void updatePriorities();

    static Audio* ME;

    gcore::snd::ChannelGroup* musicChanGroup = nullptr;   // main and override music
    gcore::snd::ChannelGroup* jingleChanGroup = nullptr;
    gcore::snd::ChannelGroup* uiChanGroup = nullptr;
    gcore::snd::ChannelGroup* sfxChanGroup = nullptr;
    gcore::snd::ChannelGroup* ambientChanGroup = nullptr;
    gcore::snd::ChannelGroup* sfxActiveChanGroup = nullptr;  // active skills
    gcore::snd::ChannelGroup* sfxEnmChanGroup = nullptr;     // enemies
    gcore::snd::ChannelGroup* sfxEnvChanGroup = nullptr;     // environment
    gcore::snd::ChannelGroup* sfxHeroChanGroup = nullptr;
    gcore::snd::ChannelGroup* sfxInterChanGroup = nullptr;   // interactive objects
    gcore::snd::ChannelGroup* sfxNpcChanGroup = nullptr;     // non-player characters, speech included
    gcore::snd::ChannelGroup* sfxWeaponChanGroup = nullptr;
    gcore::snd::SoundGroup* ambientSoundGroup = nullptr;       // at most 3 heard, mono
    gcore::snd::SoundGroup* localEventSoundGroup = nullptr;    // positioned sounds, no cap, mono
    gcore::snd::SoundGroup* speechEventSoundGroup = nullptr;   // at most 4 heard
    // The resource path of the main music last started; null once the music is stopped. Lets the
    // music code leave a tune playing rather than restart it.
    rt::String currentMusicName;
    bool keyFrameCineMute = false;  // a keyframe cinematic silences every effect group
    gcore::snd::Channel* music = nullptr;
    gcore::snd::Channel* musicOverride = nullptr;
    rt::Array<gcore::snd::ChannelGroup*>* reverbChanGroups = nullptr;  // where the reverb was put
    gcore::snd::effect::Reverb* reverb = nullptr;
    gcore::snd::effect::LowPass* levelFilter = nullptr;
    gcore::snd::effect::LowPass* musicFilter = nullptr;
    rt::Float modalEffectMix = 0;
    rt::Float jingleEffectMix = 0;
    rt::Float timeEffectMix = 0;
    rt::Float musicVolumeOverride = 1;

protected:
    Audio* construct(libs::Process* parent);

private:
    // A tween of one of the mixes toward target over `duration` seconds.
    void fadeMix(rt::Float Audio::*mix, rt::Float duration, rt::Float target);
    // Fades a music channel (when there is one), or sets its volume at once.
    static void fadeTrack(gcore::snd::Channel* c, rt::Float time, rt::Fn<void()> onEnd, rt::Float volume);
    // A new looping channel on the music group playing intro then snd, or snd alone.
    gcore::snd::Channel* startTrack(gcore::res::Sound* snd, gcore::res::Sound* intro, rt::Float volume);

    rt::Float reverbMix = 0.5;  // wet/dry share of the reverb, 0 to 1
};
