#pragma once
// The game's side of the cloud copies of its save directory: every written or deleted file of
// it is passed on to the platform's cloud store while the player is signed in to the game
// service and cloud storage is available; otherwise nothing happens. Each file is one value of
// the key-value store, known by its path relative to the documents folder ("save/" + name).
#include "rt/Bytes.h"
#include "rt/String.h"

namespace pl {

class CloudSave {
public:
    // The path without every occurrence of the documents folder + "/".
    static rt::String simplifyPath(const rt::String& path);
    // Uploads the bytes under an already relative path.
    static void saveBytes(const rt::String& path, const rt::Bytes* bytes);
    // Uploads the bytes under a full path.
    static void save(const rt::String& path, const rt::Bytes* bytes);
    // Removes the cloud copy of a full path. ("delete" is a C++ keyword.)
    static void delete_(const rt::String& path);

    static constexpr char16_t RECORD_TYPE[] = u"save";
};

}  // namespace pl
