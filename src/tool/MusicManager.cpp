#include "tool/MusicManager.h"

#include "Data.h"
#include "Main.h"
#include "Options.h"
#include "cdb/Row.h"
#include "gcore/Res.h"
#include "gcore/res/Loader.h"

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

}  // namespace tool
