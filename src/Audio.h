#pragma once
// The game's mixing desk: a process under the root process, alive for the whole run, that owns
// the channel groups every sound of the game is played into (music, jingles, interface, effects
// by category, ambience). The player's volume options reach the groups through
// `Options::applyVolumes`; the effect categories are ranked between the ambience and the
// effects by the options' priority presets. Music, mixes and filters come with the rest of it.
#include "libs/Process.h"

namespace gcore::snd {
class ChannelGroup;
}

class Audio : public libs::Process {
public:
    // -- life cycle --
    // Under the root process, whose options set the groups' volumes and priorities at once.
    static Audio* create(libs::Process* parent);

    // -- priorities --
    // Places the seven effect categories between the ambience and the effects from the
    // options' chosen preset, or gives them all the effects' priority when the options'
    // `sfxThreshold` is -1.
    void updatePriorities();

    static Audio* ME;

    gcore::snd::ChannelGroup* musicChanGroup = nullptr;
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

protected:
    Audio* construct(libs::Process* parent);
};
