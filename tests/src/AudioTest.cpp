#include "Audio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Main.h"
#include "Options.h"
#include "SfxPrioPreset.h"
#include "gcore/snd/ChannelGroup.h"
#include "gcore/snd/Manager.h"
#include "rt/Error.h"
#include "src/SaveDirFixture.h"

namespace {

class AudioDesk : public fixture::SaveDir {
protected:
    void SetUp() override {
        fixture::SaveDir::SetUp();
        makeController();
        Options::keyLayout = u"qwerty";
        Main::create();
    }
    Options* options() { return Main::ME->options; }
    // The seven effect categories, in the presets' order.
    static rt::Array<gcore::snd::ChannelGroup*>* subGroups(Audio* a) {
        return rt::Array<gcore::snd::ChannelGroup*>::of({a->sfxActiveChanGroup, a->sfxEnmChanGroup,
                                                         a->sfxEnvChanGroup, a->sfxHeroChanGroup,
                                                         a->sfxInterChanGroup, a->sfxNpcChanGroup,
                                                         a->sfxWeaponChanGroup});
    }
};

}  // namespace

TEST_F(AudioDesk, MakesItsGroupsUnderTheRootWithTheOptionsVolumesAndPriorities) {
    EXPECT_EQ(Main::ME->audio, Audio::ME) << "the root process makes the audio";
    EXPECT_EQ(Audio::ME->parent, Main::ME);
    options()->musicVolume = 0.25;
    options()->sfxVolume = 0.5;
    options()->sfxHeroVolume = 0.5;
    Audio* a = Audio::create(Main::ME);
    EXPECT_EQ(Audio::ME, a);
    EXPECT_EQ(a->name.toStdString(), "Audio");
    struct Group {
        gcore::snd::ChannelGroup* group;
        const char* name;
        double priority, volume;
    };
    for (Group g : {Group{a->musicChanGroup, "music", 100, 0.25}, Group{a->uiChanGroup, "ui", 90, 0.5},
                    Group{a->jingleChanGroup, "jingle", 85, 0.5}, Group{a->sfxChanGroup, "sfx", 80, 0.5},
                    Group{a->ambientChanGroup, "ambient", 10, 0.8}, Group{a->sfxActiveChanGroup, "sfx_act", 80, 0.5},
                    Group{a->sfxEnmChanGroup, "sfx_enm", 80, 0.5}, Group{a->sfxEnvChanGroup, "sfx_env", 80, 0.5},
                    Group{a->sfxHeroChanGroup, "sfx_hero", 80, 0.25}, Group{a->sfxInterChanGroup, "sfx_inter", 80, 0.5},
                    Group{a->sfxNpcChanGroup, "sfx_npc", 80, 0.5}, Group{a->sfxWeaponChanGroup, "sfx_weap", 80, 0.5}}) {
        EXPECT_EQ(g.group->name.toStdString(), g.name);
        EXPECT_EQ(g.group->priority, g.priority) << g.name;
        EXPECT_EQ(g.group->volume, g.volume) << g.name;
    }
    Main::ME->options = nullptr;
    EXPECT_THROW(Audio::create(Main::ME), rt::Error) << "it needs the options";
}

TEST_F(AudioDesk, EffectCategoriesSitBetweenAmbienceAndEffectsByThePreset) {
    Audio* a = Main::ME->audio;
    // Between ambience + 1 (11) and effects - 1 (79).
    options()->sfxThreshold = 0;
    a->updatePriorities();
    const double defaults[7] = {0.5, 0.6, 0.3, 0.4, 0.9, 0.8, 0.7};
    for (int i = 0; i < 7; i++) EXPECT_DOUBLE_EQ((*subGroups(a))[i]->priority, 11 + 68 * defaults[i]) << i;

    SfxPrioPreset* second = options()->sfxPrioPresets->get(1);
    second->sfxEnvPriority = 1;
    second->sfxHeroPriority = 0;
    options()->sfxPrioPresetId = 1;
    a->updatePriorities();
    EXPECT_DOUBLE_EQ(a->sfxEnvChanGroup->priority, 79);
    EXPECT_DOUBLE_EQ(a->sfxHeroChanGroup->priority, 11);
    EXPECT_DOUBLE_EQ(a->sfxEnmChanGroup->priority, 11 + 68 * 0.6) << "the rest of the preset keeps its defaults";

    // The band follows the main groups' priorities.
    a->sfxChanGroup->priority = 50;
    a->updatePriorities();
    EXPECT_DOUBLE_EQ(a->sfxEnvChanGroup->priority, 49);

    options()->sfxThreshold = -1;
    a->updatePriorities();
    for (int i = 0; i < 7; i++) EXPECT_EQ((*subGroups(a))[i]->priority, 50) << "switched off: the effects' priority";

    options()->sfxThreshold = 3;
    options()->sfxPrioPresetId = 2;
    EXPECT_THROW(a->updatePriorities(), rt::Error) << "no third preset";
}
