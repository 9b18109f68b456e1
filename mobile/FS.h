#pragma once
// The two folders the game needs from the device: the read-only resources (the packed
// archives) and the player's documents (saves, options, logs). On Linux the launcher sets them
// from --res and --documents; otherwise resources come from the sample pack the build made and
// documents from $XDG_DATA_HOME/vevodo (~/.local/share/vevodo without it).
#include "rt/String.h"

namespace mobile {

class FS {
public:
    // The resource folder; null when there is none.
    static rt::String getResourcePath();
    // The documents folder, created on first use so that saves can be written at once.
    static rt::String getDocumentPath();

    // -- set by the launcher (and by tests) --
    static void setResourcePath(const rt::String& path);
    static void setDocumentPath(const rt::String& path);
};

}  // namespace mobile
