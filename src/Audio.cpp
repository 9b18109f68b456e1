#include "Audio.h"

#include <cmath>

#include "Main.h"
#include "Options.h"
#include "SfxPrioPreset.h"
#include "gcore/fs/FileEntry.h"
#include "gcore/res/Sound.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/ChannelGroup.h"
#include "gcore/snd/Manager.h"
#include "gcore/snd/SoundGroup.h"
#include "gcore/snd/effect/LowPass.h"
#include "gcore/snd/effect/Pitch.h"
#include "gcore/snd/effect/Reverb.h"
#include "libs/Delayer.h"
#include "libs/misc/Tweenie.h"
#include "rt/Error.h"
#include "rt/Random.h"

Audio* Audio::ME = nullptr;

namespace {

Options* rootOptions() {
    if (!Main::ME || !Main::ME->options) rt::throwNull(u"The audio needs the root process's options");
    return Main::ME->options;
}

gcore::res::Sound* required(gcore::res::Sound* snd) {
    if (!snd) rt::throwNull(u"No sound to play");
    return snd;
}

gcore::snd::SoundGroup* soundGroup(const rt::String& name, rt::Int maxAudible, bool mono) {
    auto* g = new gcore::snd::SoundGroup(name);
    g->volume = 1;
    g->maxAudible = maxAudible;
    g->mono = mono;
    return g;
}

// Fades a channel to silence, then lets it go.
void fadeOutAndStop(gcore::snd::Channel* c, rt::Float time) {
    c->fadeTo(0, time, [c] { c->stop(); });
}

}  // namespace

// -- life cycle --

Audio* Audio::create(libs::Process* parent) { return (new Audio())->construct(parent); }

Audio* Audio::construct(libs::Process* parent) {
    Process::construct(parent);
    name = u"Audio";
    ME = this;
    gcore::snd::Manager::get();
    using gcore::snd::ChannelGroup;
    musicChanGroup = new ChannelGroup(u"music");
    jingleChanGroup = new ChannelGroup(u"jingle");
    uiChanGroup = new ChannelGroup(u"ui");
    sfxChanGroup = new ChannelGroup(u"sfx");
    ambientChanGroup = new ChannelGroup(u"ambient");
    // The order in which the manager gives up channels when too many want to be heard.
    musicChanGroup->priority = 100;
    uiChanGroup->priority = 90;
    jingleChanGroup->priority = 85;
    sfxChanGroup->priority = 80;
    ambientChanGroup->priority = 10;
    sfxActiveChanGroup = new ChannelGroup(u"sfx_act");
    sfxEnmChanGroup = new ChannelGroup(u"sfx_enm");
    sfxEnvChanGroup = new ChannelGroup(u"sfx_env");
    sfxHeroChanGroup = new ChannelGroup(u"sfx_hero");
    sfxInterChanGroup = new ChannelGroup(u"sfx_inter");
    sfxNpcChanGroup = new ChannelGroup(u"sfx_npc");
    sfxWeaponChanGroup = new ChannelGroup(u"sfx_weap");
    rootOptions()->applyVolumes();
    updatePriorities();

    ambientSoundGroup = soundGroup(u"ambient", 3, true);
    localEventSoundGroup = soundGroup(u"spatializedEvent", -1, true);
    speechEventSoundGroup = soundGroup(u"speechEvent", 4, false);
    reverbChanGroups = new rt::Array<gcore::snd::ChannelGroup*>();
    set_reverbMix(0.5);
    levelFilter = new gcore::snd::effect::LowPass();
    levelFilter->priority = 100;
    levelFilter->gainHF = 1;
    musicFilter = new gcore::snd::effect::LowPass();
    musicFilter->priority = 100;
    musicFilter->gainHF = 1;
    modalEffectMix = jingleEffectMix = timeEffectMix = 0;
    musicVolumeOverride = 1;

    stopMusic();
    setReverb(nullptr);
    return this;
}

void Audio::reset() {
    // A mix still fading would carry on away from rest.
    for (rt::Float Audio::*mix :
         {&Audio::modalEffectMix, &Audio::jingleEffectMix, &Audio::timeEffectMix, &Audio::musicVolumeOverride})
        tw->terminate_([this, mix] { return this->*mix; }, nullptr, false);
    modalEffectMix = jingleEffectMix = timeEffectMix = 0;
    musicVolumeOverride = 1;
    stopMusic();
    setReverb(nullptr);
}

// -- main music --

gcore::snd::Channel* Audio::playMusic(gcore::res::Sound* snd, gcore::res::Sound* intro) {
    required(snd);
    if (music) music->stop();
    music = startTrack(snd, intro, 1);
    currentMusicName = snd->entry->get_path();
    return music;
}

void Audio::stopMusic(rt::Float fadeTime) {
    currentMusicName = rt::String();
    for (gcore::snd::Channel* c : {music, musicOverride}) {
        if (!c) continue;
        if (fadeTime <= 0)
            c->stop();
        else
            fadeOutAndStop(c, fadeTime);
    }
    music = nullptr;
    musicOverride = nullptr;
}

void Audio::fadeMainMusicToVolume(rt::Float volume) { fadeMainMusicToVolume(-1, nullptr, volume); }
void Audio::fadeMainMusicToVolume(rt::Float time, rt::Float volume) { fadeMainMusicToVolume(time, nullptr, volume); }
void Audio::fadeMainMusicToVolume(rt::Float time, rt::Fn<void()> onEnd, rt::Float volume) {
    fadeTrack(music, time, onEnd, volume);
}

void Audio::fadeOverrideMusicToVolume(rt::Float volume) { fadeOverrideMusicToVolume(-1, nullptr, volume); }
void Audio::fadeOverrideMusicToVolume(rt::Float time, rt::Float volume) {
    fadeOverrideMusicToVolume(time, nullptr, volume);
}
void Audio::fadeOverrideMusicToVolume(rt::Float time, rt::Fn<void()> onEnd, rt::Float volume) {
    fadeTrack(musicOverride, time, onEnd, volume);
}

void Audio::fadeMusicToVolume(rt::Float volume) { fadeMusicToVolume(-1, nullptr, volume); }
void Audio::fadeMusicToVolume(rt::Float time, rt::Float volume) { fadeMusicToVolume(time, nullptr, volume); }
void Audio::fadeMusicToVolume(rt::Float time, rt::Fn<void()> onEnd, rt::Float volume) {
    fadeMainMusicToVolume(time, onEnd, volume);
    fadeOverrideMusicToVolume(time, onEnd, volume);
}

// -- override music --

void Audio::overrideMusic(gcore::res::Sound* snd, gcore::res::Sound* intro, rt::Float fadeTime) {
    required(snd);
    if (musicOverride) musicOverride->stop();
    musicOverride = startTrack(snd, intro, 0);
    // The main music goes on silently underneath, ready to come back.
    if (music) music->fadeTo(0, fadeTime);
    musicOverride->fadeTo(1, fadeTime);
}

void Audio::stopOverrideMusic(rt::Float fadeTime) {
    if (!musicOverride) return;
    if (music) music->fadeTo(1, fadeTime);
    fadeOutAndStop(musicOverride, fadeTime);
    musicOverride = nullptr;
}

void Audio::setOverrideMusicPosition(rt::Float pos) {
    if (!musicOverride) return;
    rt::Float d = musicOverride->duration;
    if (d > 0 && pos > d) pos -= d * std::floor(pos / d);
    musicOverride->set_position(pos < 0 ? 0 : pos > d ? d : pos);
}

rt::Float Audio::getOverrideMusicPosition() { return musicOverride ? musicOverride->position : 0; }

// -- sounds --

gcore::snd::Channel* Audio::playUIEvent(gcore::res::Sound* snd, rt::Float volume) {
    return required(snd)->play(false, volume, uiChanGroup);
}

gcore::snd::Channel* Audio::playSpeechEvent(gcore::res::Sound* snd, rt::Float volume, std::optional<rt::Float> pitch) {
    gcore::snd::Channel* c = required(snd)->play(false, volume, sfxNpcChanGroup, speechEventSoundGroup);
    if (pitch != 1.0) c->addEffect(new gcore::snd::effect::Pitch(pitch ? *pitch : 0.95 + 0.1 * rt::Random::float01()));
    return c;
}

gcore::snd::Channel* Audio::playJingle(gcore::res::Sound* snd, rt::Float delay, rt::Float fadeIn, rt::Float fadeOut) {
    gcore::snd::Channel* c = required(snd)->play(false, 1, jingleChanGroup);
    fadeMix(&Audio::jingleEffectMix, fadeIn, 1);
    delayer->addS(rt::String(), [this, fadeOut] { fadeMix(&Audio::jingleEffectMix, fadeOut, 0); }, delay);
    return c;
}

// -- mixes --

void Audio::fadeModalEffect(rt::Float target) { fadeModalEffect(DEFAULT_EFFECT_FADE, target); }
void Audio::fadeModalEffect(rt::Float duration, rt::Float target) { fadeMix(&Audio::modalEffectMix, duration, target); }

void Audio::fadeTimeDistortEffect(rt::Float target) { fadeTimeDistortEffect(DEFAULT_EFFECT_FADE, target); }
void Audio::fadeTimeDistortEffect(rt::Float duration, rt::Float target) {
    fadeMix(&Audio::timeEffectMix, duration, target);
}

void Audio::overrideMusicVolume(rt::Float target) { overrideMusicVolume(DEFAULT_EFFECT_FADE, target); }
void Audio::overrideMusicVolume(rt::Float duration, rt::Float target) {
    fadeMix(&Audio::musicVolumeOverride, duration, target);
}

// -- reverb --

void Audio::setReverb(const gcore::snd::effect::ReverbPreset* preset) {
    if (preset) {
        if (!reverb) {
            reverb = new gcore::snd::effect::Reverb();
            reverb->wetDryMix = 100;
        }
        reverb->loadPreset(*preset);
        reverb->wetDryMix = reverbMix * 100;
        return;
    }
    for (gcore::snd::ChannelGroup* g : *reverbChanGroups)
        if (auto* r = g->getEffect<gcore::snd::effect::Reverb>()) g->removeEffect(r);
    reverb = nullptr;
}

rt::Float Audio::set_reverbMix(rt::Float value) {
    if (reverb) reverb->wetDryMix = value * 100;
    return reverbMix = value;
}

// -- per frame --

void Audio::update() {
    Options* o = rootOptions();
    rt::Float m = modalEffectMix, j = jingleEffectMix, t = timeEffectMix;
    rt::Float e = 1 - 0.25 * m;
    // Muting silences the option volumes; a category's own share is relative to the effects'.
    auto opt = [o](rt::Float v) { return o->mute ? 0 : v; };
    rt::Float sfx = opt(o->sfxVolume);
    ambientChanGroup->set_volume(e * opt(o->ambientVolume));
    musicChanGroup->set_volume(musicVolumeOverride * (1 - 0.25 * j) * e * opt(o->musicVolume));
    sfxChanGroup->set_volume(e * sfx);
    struct Category {
        gcore::snd::ChannelGroup* group;
        rt::Float share;
    };
    const Category categories[] = {{sfxActiveChanGroup, o->sfxActVolume}, {sfxEnmChanGroup, o->sfxEnmVolume},
                                   {sfxEnvChanGroup, o->sfxEnvVolume},    {sfxHeroChanGroup, o->sfxHeroVolume},
                                   {sfxInterChanGroup, o->sfxInterVolume}, {sfxNpcChanGroup, o->sfxNpcVolume},
                                   {sfxWeaponChanGroup, o->sfxWeapVolume}};
    if (keyFrameCineMute) sfxChanGroup->set_volume(0);
    for (const Category& c : categories) c.group->set_volume(keyFrameCineMute ? 0 : e * (c.share * sfx));
    levelFilter->gainHF = (1 - 0.95 * m) * (1 - 0.98 * t);
    musicFilter->gainHF = (1 - 0.95 * m) * (1 - 0.98 * j) * (1 - 0.98 * t);
    updatePriorities();
}

// -- priorities --

void Audio::updatePriorities() {
    Options* o = rootOptions();
    gcore::snd::ChannelGroup* const groups[7] = {sfxActiveChanGroup, sfxEnmChanGroup,   sfxEnvChanGroup,
                                                 sfxHeroChanGroup,   sfxInterChanGroup, sfxNpcChanGroup,
                                                 sfxWeaponChanGroup};
    if (o->sfxThreshold == -1) {
        for (gcore::snd::ChannelGroup* g : groups) g->priority = sfxChanGroup->priority;
        return;
    }
    SfxPrioPreset* p = o->sfxPrioPresets->get(o->sfxPrioPresetId);
    if (!p) throw rt::Error(u"No sound priority preset " + rt::String::ofInt(o->sfxPrioPresetId));
    // Between the ambience and the effects, both excluded.
    rt::Float lo = ambientChanGroup->priority + 1;
    rt::Float span = sfxChanGroup->priority - 1 - lo;
    const rt::Float weights[] = {p->sfxActPriority,   p->sfxEnmPriority, p->sfxEnvPriority, p->sfxHeroPriority,
                                 p->sfxInterPriority, p->sfxNpcPriority, p->sfxWeapPriority};
    for (int i = 0; i < 7; i++) groups[i]->priority = lo + span * weights[i];
}

// -- helpers --

void Audio::fadeMix(rt::Float Audio::*mix, rt::Float duration, rt::Float target) {
    tw->create(this, mix, std::nullopt, target, std::nullopt, duration * 1000);
}

void Audio::fadeTrack(gcore::snd::Channel* c, rt::Float time, rt::Fn<void()> onEnd, rt::Float volume) {
    if (!c) return;
    if (time > 0)
        c->fadeTo(volume, time, onEnd);
    else
        c->set_volume(volume);
}

gcore::snd::Channel* Audio::startTrack(gcore::res::Sound* snd, gcore::res::Sound* intro, rt::Float volume) {
    required(snd);
    // The channel's loop applies to the last sound of its queue: the intro plays once.
    gcore::snd::Channel* c = (intro ? intro : snd)->play(true, volume, musicChanGroup);
    if (intro) c->queueSound(snd);
    return c;
}
