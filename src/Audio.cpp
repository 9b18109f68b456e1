#include "Audio.h"

#include "Main.h"
#include "Options.h"
#include "SfxPrioPreset.h"
#include "gcore/snd/ChannelGroup.h"
#include "gcore/snd/Manager.h"
#include "rt/Error.h"

Audio* Audio::ME = nullptr;

namespace {

Options* rootOptions() {
    if (!Main::ME || !Main::ME->options) rt::throwNull(u"The audio needs the root process's options");
    return Main::ME->options;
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
    return this;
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
