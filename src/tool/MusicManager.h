#pragma once
// Music file paths: each music pack is a folder of "music/"; the player chooses the pack in the
// options, and a tune missing from the chosen pack is taken from the default one.
#include "rt/Array.h"
#include "rt/String.h"

namespace gcore::res {
class Sound;
}

namespace tool {

class MusicManager {
public:
    // The folder of the `musicPack` row "Default".
    static rt::String get_defaultFolder();
    // The options' folder when it is one of the packs' folders, otherwise the default folder.
    static rt::String getMusicFolder();
    // Every pack's folder, in sheet order.
    static rt::Array<rt::String>* getAllMusicFolders();
    // "music/" + folder (the chosen one when none is given) + "/" + name + ".ogg".
    static rt::String getMusicFilePath(const rt::String& name, const rt::String& folder = rt::String());
    // The file name of a path without its folders and from its first ".ogg" on.
    static rt::String extractMusicName(const rt::String& path);
    // The resource path of a tune: its name (taken from a path) in the folder (the chosen one
    // when none is given), or in the default folder when the resources lack it there; null for a
    // null name. The resource loader must be set up.
    static rt::String resolveMusicPath(const rt::String& name, const rt::String& folder = rt::String());
    // The sound at resolveMusicPath(name, folder); null for a null name.
    static gcore::res::Sound* get(const rt::String& name, const rt::String& folder = rt::String());
    // Whether the audio's current music is the tune of that name (or path); false for a null
    // name, and while there is no audio or no music.
    static bool isCurrentMusic(const rt::String& name);
    // Reads the tune of every pack into memory ahead of its first play; nothing for a null name.
    static void preload(const rt::String& name);
    // Plays the current music again from the pack the options name now, from where it was (the
    // new tune's end at most); nothing while no music is current.
    static void refreshMusic();
};

}  // namespace tool
