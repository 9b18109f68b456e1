#pragma once
// The one gateway through which the game reads and writes its own files: save slots, options,
// custom-game settings. Every name is relative to the save directory. Writes replace a file in
// one step (a crash or a full disk mid-write leaves the previous file), and are mirrored to the
// cloud unless the caller says otherwise; deletes remove the cloud copy as well.
#include "rt/Bytes.h"
#include "rt/String.h"
#include "tool/PosInfos.h"

namespace tool {

class File {
public:
    // -- asking --
    // False for a missing file and for any error of the file system.
    static bool exists(const rt::String& name);
    // The whole file, or null after logging "Could not read save file." (missing file included).
    static rt::Bytes* getBytes(const rt::String& name);

    // -- changing --
    // Creates the save directory when missing, then writes the file. A write that fails is
    // logged and leaves the previous file as it was; the answer says whether the new content is
    // in place. Written files are handed to the cloud unless noCloud is set or the file is the
    // older options file, which never leaves the device.
    static bool saveBytes(const rt::String& name, const rt::Bytes* bytes, bool noCloud = false);
    // Removes the cloud copy (unless noCloud), then the file; a missing file is no error.
    // ("delete" is a C++ keyword.)
    static void delete_(const rt::String& name, bool noCloud = false);

    // The file's full path.
    static rt::String pathOf(const rt::String& name);

    // The save directory: the documents folder + "/save"; set at program initialisation.
    static rt::String PATH;
};

}  // namespace tool
