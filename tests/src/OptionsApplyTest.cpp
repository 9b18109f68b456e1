// What applying the options reaches beyond the options themselves: the sound, the running level.
#include <gtest/gtest.h>

#include "Audio.h"
#include "Entity.h"
#include "Main.h"
#include "Options.h"
#include "g2d/Bitmap.h"
#include "g2d/Tile.h"
#include "g3d/Engine.h"
#include "g3d/RecordingDriver.h"
#include "g3d/mat/Texture.h"
#include "gcore/Window.h"
#include "gcore/snd/ChannelGroup.h"
#include "gcore/snd/Manager.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "src/SaveDirFixture.h"

namespace {

class OptionsApply : public fixture::SaveDir {
protected:
    void SetUp() override {
        fixture::SaveDir::SetUp();
        makeController();
        Options::keyLayout = u"qwerty";
    }
    void TearDown() override {
        g3d::Engine::CURRENT = nullptr;
        gcore::Window::inst = nullptr;
        fixture::SaveDir::TearDown();
    }
    static rt::Float master() { return gcore::snd::Manager::get()->masterVolume; }
};

// An entity that counts how often the options reached it.
class CountingEntity : public Entity {
public:
    void onApplyOptions() override { applied++; }
    int applied = 0;
};

}  // namespace

TEST_F(OptionsApply, VolumesReachTheSoundManagerAndTheAudioGroups) {
    // Before the audio exists only the master volume can be set.
    Options* o = Options::load();
    o->masterVolume = 0.6;
    o->apply(true);
    EXPECT_EQ(master(), 0.6);
    o->mute = true;
    o->apply(true);
    EXPECT_EQ(master(), 0);

    Main* m = Main::create();
    Audio* a = m->audio;
    o = m->options;
    struct Case {
        bool mute;
        double music, sfx, ambient, act, enm, weap;
        double wantMaster, wantMusic, wantSfx, wantAmbient, wantAct, wantEnm, wantWeap;
    };
    for (Case c : {Case{false, 0.8, 0.8, 0.8, 1, 1, 1, 1, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8},
                   Case{false, 0.3, 0.5, 0.2, 0.5, 0.25, 2, 1, 0.3, 0.5, 0.2, 0.25, 0.125, 1},
                   Case{true, 0.3, 0.5, 0.2, 0.5, 0.25, 2, 0, 0, 0, 0, 0, 0, 0}}) {
        o->mute = c.mute;
        o->masterVolume = 1;
        o->musicVolume = c.music;
        o->sfxVolume = c.sfx;
        o->ambientVolume = c.ambient;
        o->sfxActVolume = c.act;
        o->sfxEnmVolume = c.enm;
        o->sfxWeapVolume = c.weap;
        o->apply(true);
        EXPECT_EQ(master(), c.wantMaster) << c.mute;
        EXPECT_DOUBLE_EQ(a->musicChanGroup->volume, c.wantMusic) << c.mute;
        // Jingles and the interface follow the effects volume.
        for (gcore::snd::ChannelGroup* g : {a->sfxChanGroup, a->jingleChanGroup, a->uiChanGroup})
            EXPECT_DOUBLE_EQ(g->volume, c.wantSfx) << g->name.utf8();
        EXPECT_DOUBLE_EQ(a->ambientChanGroup->volume, c.wantAmbient);
        EXPECT_DOUBLE_EQ(a->sfxActiveChanGroup->volume, c.wantAct);
        EXPECT_DOUBLE_EQ(a->sfxEnmChanGroup->volume, c.wantEnm);
        EXPECT_DOUBLE_EQ(a->sfxWeaponChanGroup->volume, c.wantWeap);
        EXPECT_DOUBLE_EQ(a->sfxHeroChanGroup->volume, c.wantSfx) << "its own option is 1";
    }

    // A volume set by the options replaces a fade under way.
    o->mute = false;
    a->musicChanGroup->fadeTo(0, 5);
    a->sfxNpcChanGroup->fadeTo(0, 5);
    ASSERT_NE(a->musicChanGroup->currentFade, nullptr);
    o->apply(true);
    EXPECT_EQ(a->musicChanGroup->currentFade, nullptr);
    EXPECT_EQ(a->sfxNpcChanGroup->currentFade, nullptr);
    EXPECT_DOUBLE_EQ(a->musicChanGroup->volume, 0.3);
}

TEST_F(OptionsApply, TheRunningLevelTakesTheDarkenerAndPassesTheOptionsToItsEntities) {
    g3d::test::EngineFixture engine;
    Main* m = Main::create();
    Options* o = m->options;
    auto* level = new pr::Level();
    level->bgDarkener = new g2d::Bitmap(g2d::Tile::fromColor(0x808080, 1, 1, 0.5)->center());
    auto* ready = new CountingEntity();
    ready->initDone = true;
    auto* gone = new CountingEntity();
    gone->initDone = true;
    gone->destroyed = true;
    auto* unready = new CountingEntity();
    for (Entity* e : {static_cast<Entity*>(ready), static_cast<Entity*>(gone), static_cast<Entity*>(unready)})
        level->entities->push(e);

    // No game: the level is not reached.
    o->backgroundDarkenerShow = true;
    o->apply(true);
    EXPECT_EQ(ready->applied, 0);

    // A game between two levels has none to reach.
    pr::Game::ME = new pr::Game();
    o->apply(true);
    pr::Game::ME->curLevel = level;
    struct Case {
        bool show;
        double alpha;
        rt::Int color;
        bool visible;
    };
    int runs = 0;
    for (Case c : {Case{true, 0.5, 0x102030, true}, Case{true, 0, 0x102030, false}, Case{false, 0.7, 0x102030, false},
                   Case{true, 0.7, 0xFF0000, true}}) {
        o->backgroundDarkenerShow = c.show;
        o->backgroundDarkenerAlpha = c.alpha;
        o->backgroundDarkenerColor = c.color;
        o->apply(true);
        runs++;
        EXPECT_EQ(level->bgDarkener->visible, c.visible) << c.show << " " << c.alpha;
        if (c.visible) {
            g2d::Tile* t = level->bgDarkener->tile;
            EXPECT_EQ(t->innerTex, g3d::mat::Texture::fromColor(c.color, c.alpha)) << "made again in the new colour";
            EXPECT_EQ(t->width, 1);
        }
        EXPECT_EQ(ready->applied, runs);
    }
    EXPECT_EQ(gone->applied, 0) << "destroyed";
    EXPECT_EQ(unready->applied, 0) << "not set up yet";
}
