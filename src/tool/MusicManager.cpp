#include "tool/MusicManager.h"

#include "Audio.h"
#include "Data.h"
#include "Main.h"
#include "Options.h"
#include "cdb/Row.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "gcore/res/Loader.h"
#include "gcore/res/Sound.h"
#include "gcore/snd/Channel.h"

namespace tool {

rt::String MusicManager::get_defaultFolder() {
    return cdb::Row::getString(Data::musicPack->resolve(u"Default"), u"folderName");
}

rt::String MusicManager::getMusicFolder() {
    rt::String chosen = Main::ME && Main::ME->options ? Main::ME->options->musicFolder : rt::String();
    if (!chosen.isNull() && getAllMusicFolders()->contains(chosen)) return chosen;
    return get_defaultFolder();
}

rt::Array<rt::String>* MusicManager::getAllMusicFolders() {
    auto* folders = new rt::Array<rt::String>();
    for (rt::DynRecord* row : *Data::musicPack->byIndex) folders->push(cdb::Row::getString(row, u"folderName"));
    return folders;
}

rt::String MusicManager::getMusicFilePath(const rt::String& name, const rt::String& folder) {
    return u"music/" + (folder.isNull() ? getMusicFolder() : folder) + u"/" + name + u".ogg";
}

rt::String MusicManager::extractMusicName(const rt::String& path) {
    rt::String name = path.substr(path.lastIndexOf(u"/") + 1);
    rt::Int ogg = name.indexOf(u".ogg");
    return ogg >= 0 ? name.substr(0, ogg) : name;
}

rt::String MusicManager::resolveMusicPath(const rt::String& name, const rt::String& folder) {
    if (name.isNull()) return rt::String();
    rt::String n = extractMusicName(name);
    rt::String path = getMusicFilePath(n, folder);
    if (!gcore::Res::get_loader()->exists(path)) path = getMusicFilePath(n, get_defaultFolder());
    return path;
}

gcore::res::Sound* MusicManager::get(const rt::String& name, const rt::String& folder) {
    if (name.isNull()) return nullptr;
    return gcore::Res::load(resolveMusicPath(name, folder))->toSound();
}

bool MusicManager::isCurrentMusic(const rt::String& name) {
    Audio* a = Audio::ME;
    if (name.isNull() || !a || !a->music || a->currentMusicName.isNull()) return false;
    return extractMusicName(a->currentMusicName) == extractMusicName(name);
}

void MusicManager::preload(const rt::String& name) {
    if (name.isNull()) return;
    rt::String n = extractMusicName(name);
    for (const rt::String& folder : *getAllMusicFolders()) get(n, folder)->getData();
}

void MusicManager::refreshMusic() {
    Audio* a = Audio::ME;
    if (!a || a->currentMusicName.isNull()) return;
    rt::Float position = a->music ? a->music->position : 0;
    // The name is the old pack's path; its tune is looked up again in the pack chosen now.
    gcore::snd::Channel* c = a->playMusic(get(a->currentMusicName));
    c->set_position(position < 0 ? 0 : position > c->duration ? c->duration : position);
}

}  // namespace tool
