#pragma once
// Files and folders: saves, options, logs and resources on disk. Paths are text of the system
// and cross to UTF-8 at the OS. Every failure throws rt::Error naming the path and the
// system's reason; saves replace a file in one step, so a crash never leaves half a file.
#include "rt/String.h"
#include "rt/Types.h"

namespace rt {

class Bytes;

// What File::stat tells about a file or folder.
struct FileStat {
    Float size = 0;   // bytes
    Float mtime = 0;  // last modification, ms since 1970-01-01 UTC (see rt::Date::fromTime)
    bool isDirectory = false;
    bool isFile = false;  // a regular file (not a directory, device, pipe or socket)
};

class File {
public:
    // -- asking --
    // False for a missing path and for a path that cannot be reached; never throws for those.
    static bool exists(const String& path);
    static bool isDirectory(const String& path);
    static FileStat stat(const String& path);
    // Entry names (no "." or ".."), sorted by code units so the order does not depend on the
    // file system.
    static Array<String>* readDirectory(const String& path);

    // -- reading --
    static Bytes* getBytes(const String& path);
    // The file read as UTF-8; a leading byte-order mark is skipped.
    static String getText(const String& path);

    // -- writing --
    // Written to a temporary file beside the target, flushed to disk, then renamed over the
    // target: readers and crashes see either the old content or the new, never a mix. An
    // existing target keeps its permissions.
    static void saveBytes(const String& path, const Bytes* bytes);
    static void saveText(const String& path, const String& text);  // UTF-8, no byte-order mark
    // Adds the bytes at the end of the file, creating it when missing. Not atomic: for logs,
    // where a cut last line is acceptable and rewriting the whole file each time is not.
    static void appendBytes(const String& path, const Bytes* bytes);
    static void deleteFile(const String& path);
    static void rename(const String& from, const String& to);  // replaces an existing file `to`

    // -- folders --
    // Creates the folder and every missing parent; an existing folder is fine.
    static void createDirectory(const String& path);
    // Only an empty folder can be deleted.
    static void deleteDirectory(const String& path);
};

}  // namespace rt
