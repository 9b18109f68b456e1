#pragma once
// The packed archives overlaid into one tree of paths: archives added later replace the paths
// they share with earlier ones (res1.pak overrides res.pak), directories of the same path merge.
// Whole files are read with one seek and one read and served from memory; closing an entry
// keeps its contents in a small least-recently-used cache, so re-opening a small resource does
// not touch the disk.
#include "gcore/fs/FileEntry.h"
#include "gcore/fs/FileSystem.h"
#include "rt/Array.h"
#include "rt/Input.h"
#include "rt/Map.h"

namespace gcore::fmt::pak {

class File;
class FileSystem;

// One path of the overlaid archives.
class PakEntry : public gcore::fs::FileEntry {
public:
    PakEntry(FileSystem* fs, PakEntry* parent, File* file, rt::Input* pak);

    rt::Int getSign() override;
    // The cached contents when cached (shared: never change them), else a fresh read that is
    // not cached.
    const rt::Bytes* getBytes() override;
    // Reads the whole file into memory (or takes it from the cache); opening an open entry
    // only rewinds it.
    void open() override;
    // "Invalid skip" when count is negative or would pass the end of the file.
    void skip(rt::Int count) override;
    // 0 past the end of the file.
    rt::Int readByte() override;
    void read(rt::Bytes* buffer, rt::Int position, rt::Int length) override;
    // Hands the contents to the cache and forgets them.
    void close() override;
    void loadBitmap(rt::Fn<void(gcore::fs::LoadedBitmap*)> onLoaded) override;
    bool get_isDirectory() override;
    rt::String get_path() override;

    FileSystem* fs = nullptr;
    PakEntry* parent = nullptr;
    File* file = nullptr;  // the record providing this path now
    rt::Input* pak = nullptr;
    rt::Array<PakEntry*>* subs = nullptr;  // directories only, in registration order
    const rt::Bytes* openedBytes = nullptr;
    const rt::Bytes* cachedBytes = nullptr;
    rt::Int bytesPosition = 0;

private:
    const rt::Bytes* readWhole();
    void mustBeOpen() const;
};

class FileSystem : public gcore::fs::FileSystem {
public:
    FileSystem();

    // -- archives --
    // Opens the archive file and adds it; "Can't open " + path when it cannot be opened.
    void loadPak(const rt::String& path);
    // Parses one archive and overlays it on what is already there.
    void addPak(rt::Input* input);

    // -- paths --
    gcore::fs::FileEntry* getRoot() override;
    gcore::fs::FileEntry* get(const rt::String& path) override;
    bool exists(const rt::String& path) override;

    // -- read cache --
    const rt::Bytes* getCached(PakEntry* entry);
    void saveCached(PakEntry* entry);

    void addRec(PakEntry* parent, const rt::String& path, File* file, rt::Input* input, rt::Int delta);

    PakEntry* root = nullptr;
    rt::Map<rt::String, PakEntry*>* dict = nullptr;
    rt::Array<rt::Input*>* files = nullptr;
    rt::Array<PakEntry*>* readCache = nullptr;  // least recently used first
    rt::Int currentCacheSize = 0;
    rt::Int readCacheSize = 8388608;  // bytes; 0 turns caching off
    rt::Int totalReadBytes = 0;
    rt::Int totalReadCount = 0;
};

}  // namespace gcore::fmt::pak
