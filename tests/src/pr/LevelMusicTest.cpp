// The level's music from its row and the reverb of its biome, on the real audio over the sample
// pack's tunes.
#include <gtest/gtest.h>

#include "Audio.h"
#include "gcore/snd/effect/Reverb.h"
#include "gcore/snd/effect/ReverbPreset.h"
#include "level/LevelMap.h"
#include "pr/Level.h"
#include "rt/Dyn.h"
#include "src/MusicOnLoopbackFixture.h"
#include "tool/MusicManager.h"

using gcore::snd::effect::ReverbPreset;

namespace {

class pr_LevelMusic : public fixture::MusicOnLoopback {
protected:
    // A level whose row names the given loop and intro (none for a null pointer) and whose
    // biome row holds the given reverb columns.
    pr::Level* levelWith(const char16_t* loop, const char16_t* intro, rt::Dyn reverbKind = rt::Dyn(),
                         rt::Dyn reverbMix = rt::Dyn()) {
        auto* props = new rt::DynRecord();
        if (loop) props->set(u"musicLoop", rt::Dyn(text(loop)));
        if (intro) props->set(u"musicIntro", rt::Dyn(text(intro)));
        auto* map = new level::LevelMap();
        map->infos = new rt::DynRecord();
        map->infos->set(u"props", rt::Dyn(props));
        map->biome = new rt::DynRecord();
        if (!reverbKind.isNull()) map->biome->set(u"reverbKind", reverbKind);
        if (!reverbMix.isNull()) map->biome->set(u"reverbMix", reverbMix);
        pr::Level* l = pr::Level::create();
        l->map = map;
        l->onMusicInitialized = [this] { initialized++; };
        return l;
    }
    rt::Int initialized = 0;
};

}  // namespace

TEST_F(pr_LevelMusic, TheLevelsLoopStartsUnlessItAlreadyPlays) {
    levelWith(u"prison_loop", u"prison_intro")->playMusic();
    ASSERT_NE(audio->music, nullptr);
    EXPECT_TRUE(tool::MusicManager::isCurrentMusic(u"prison_loop"));
    EXPECT_EQ(initialized, 1);
    gcore::snd::Channel* playing = audio->music;

    // The next level with the same loop: no restart, the callback still runs.
    levelWith(u"prison_loop", nullptr)->playMusic();
    EXPECT_EQ(audio->music, playing);
    EXPECT_EQ(initialized, 2);

    // A level without a loop (or with an empty one) leaves the music as it is.
    levelWith(nullptr, nullptr)->playMusic();
    levelWith(u"", u"")->playMusic();
    EXPECT_EQ(audio->music, playing);
    EXPECT_EQ(initialized, 4);

    levelWith(u"training_loop", u"")->playMusic();
    EXPECT_TRUE(tool::MusicManager::isCurrentMusic(u"training_loop"));
    EXPECT_NE(audio->music, playing);
}

TEST_F(pr_LevelMusic, TheBiomesReverbAndItsMix) {
    levelWith(nullptr, nullptr, rt::Dyn(rt::Int(8)))->loadReverb();
    ASSERT_NE(audio->reverb, nullptr);
    EXPECT_DOUBLE_EQ(audio->get_reverbMix(), 0.5) << "no mix in the row: half";
    EXPECT_DOUBLE_EQ(audio->reverb->wetDryMix, 50);

    levelWith(nullptr, nullptr, rt::Dyn(rt::Int(3)), rt::Dyn(0.25))->loadReverb();
    EXPECT_DOUBLE_EQ(audio->get_reverbMix(), 0.25);
    EXPECT_DOUBLE_EQ(audio->reverb->wetDryMix, 25);

    levelWith(nullptr, nullptr)->loadReverb();
    EXPECT_EQ(audio->reverb, nullptr) << "a biome without reverb switches it off";
    levelWith(nullptr, nullptr, rt::Dyn(rt::Int(113)))->loadReverb();
    EXPECT_EQ(audio->reverb, nullptr) << "an unknown preset sets none";
}

TEST(pr_LevelReverbPresets, KindsNameTheStandardPresetsFromTheGenericOne) {
    EXPECT_EQ(pr::Level::getReverbPreset(0), &ReverbPreset::GENERIC);
    EXPECT_EQ(pr::Level::getReverbPreset(8), &ReverbPreset::CAVE);
    EXPECT_EQ(pr::Level::getReverbPreset(25), &ReverbPreset::PSYCHOTIC);
    EXPECT_EQ(pr::Level::getReverbPreset(112), &ReverbPreset::SMALLWATERROOM);
    EXPECT_EQ(pr::Level::getReverbPreset(113), nullptr);
    EXPECT_EQ(pr::Level::getReverbPreset(-1), nullptr);
}
