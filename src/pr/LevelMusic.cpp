// The level's music (its loop and intro from the level's row, the boss fight's music from the
// boss's row) and the reverb of its biome. The minimap of the level is rebuilt with the HUD.
#include "Audio.h"
#include "en/Mob.h"
#include "gcore/res/Sound.h"
#include "gcore/snd/effect/ReverbPreset.h"
#include "level/LevelMap.h"
#include "pr/Level.h"
#include "rt/Dyn.h"
#include "tool/MusicManager.h"

namespace pr {

namespace {

// A text field of a row's "props"; none when absent or empty.
rt::String propText(rt::DynRecord* row, const rt::String& name) {
    if (!row || !row->exists(u"props")) return rt::String();
    rt::Dyn props = row->get(u"props");
    if (props.kind() != rt::Dyn::Kind::Record || !props.asRecord()->exists(name)) return rt::String();
    rt::Dyn v = props.asRecord()->get(name);
    if (v.kind() != rt::Dyn::Kind::String) return rt::String();
    rt::String s = v.asString();
    return s.length() == 0 ? rt::String() : s;
}

}  // namespace

void Level::playMusic() {
    rt::String loopName = map ? propText(map->infos, u"musicLoop") : rt::String();
    if (!loopName.isNull() && !tool::MusicManager::isCurrentMusic(loopName)) {
        gcore::res::Sound* loop = tool::MusicManager::get(loopName);
        rt::String introName = propText(map->infos, u"musicIntro");
        gcore::res::Sound* intro = introName.isNull() ? nullptr : tool::MusicManager::get(introName);
        // The loop follows the intro on the same channel: its data must be ready when it ends.
        if (intro && loop) loop->getData();
        rt::DynRecord* bossRow = boss ? boss->get_infos() : nullptr;
        rt::String combat = propText(bossRow, u"combatMusic");
        if (!combat.isNull()) {
            tool::MusicManager::preload(combat);
            tool::MusicManager::preload(propText(bossRow, u"combatMusicIntro"));
        }
        if (Audio::ME && loop) Audio::ME->playMusic(loop, intro);
        // A boss already fighting when the music starts (alive, not destroyed, ready) overrides
        // it at once with its fight music: that test waits for the boss framework's `ready`.
    }
    onMusicInitialized();
}

void Level::loadReverb() {
    if (!Audio::ME) return;
    rt::DynRecord* biome = map ? map->biome : nullptr;
    rt::Dyn kind = biome && biome->exists(u"reverbKind") ? biome->get(u"reverbKind") : rt::Dyn();
    if (!kind.isNumber()) {
        Audio::ME->setReverb(nullptr);
        return;
    }
    Audio::ME->setReverb(getReverbPreset(kind.asInt()));
    rt::Dyn mix = biome->exists(u"reverbMix") ? biome->get(u"reverbMix") : rt::Dyn();
    Audio::ME->set_reverbMix(mix.isNumber() ? mix.asFloat() : 0.5);
}

const gcore::snd::effect::ReverbPreset* Level::getReverbPreset(rt::Int kind) {
    // The engine's list starts with its default preset, which no biome names.
    if (kind < 0 || kind > 112) return nullptr;
    return gcore::snd::effect::ReverbPreset::all(kind + 1);
}

// Each resume also rebuilds the level's minimap, once the HUD's minimap exists:
//   if (minimap && needMapFow) mapFow = Pixels::toPNG(minimap->getFowPixels());
//   minimap = ui::HUD::ME->initMap(this, mapFow);   // checks mapFow's size against the map
//   minimap->renderRooms(false); minimap->renderWorldMap();
//   for (Entity* e : *entities) e->minimapTracking();

}  // namespace pr
