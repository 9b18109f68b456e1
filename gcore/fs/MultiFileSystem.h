#pragma once
// Several file systems stacked into one, highest priority first: a file path is served by the
// first system that has it; a directory present in several systems is one combined entry.
#include "gcore/fs/FileEntry.h"
#include "gcore/fs/FileSystem.h"
#include "rt/Array.h"
#include "rt/Map.h"

namespace gcore::fs {

class MultiFileSystem;

// The entries found for one path in the stacked systems; the first one answers.
class MultiFileEntry : public FileEntry {
public:
    MultiFileEntry(MultiFileSystem* fs, rt::Array<FileEntry*>* el);

    rt::Int getSign() override;
    const rt::Bytes* getBytes() override;
    void open() override;
    void skip(rt::Int count) override;
    rt::Int readByte() override;
    void read(rt::Bytes* buffer, rt::Int position, rt::Int length) override;
    void close() override;
    void load(rt::Fn<void()> onReady = nullptr) override;
    void loadBitmap(rt::Fn<void(LoadedBitmap*)> onLoaded) override;
    // Every element is watched: a change in any layer is a change of the combined entry.
    void watch(rt::Fn<void()> onChanged) override;
    bool get_isAvailable() override;
    bool get_isDirectory() override;
    rt::String get_path() override;

    MultiFileSystem* fs = nullptr;
    rt::Array<FileEntry*>* el = nullptr;
};

class MultiFileSystem : public FileSystem {
public:
    explicit MultiFileSystem(rt::Array<FileSystem*>* systems);

    FileEntry* getRoot() override;
    FileEntry* get(const rt::String& path) override;
    bool exists(const rt::String& path) override;

    rt::Map<rt::String, MultiFileEntry*>* cache = nullptr;
    MultiFileEntry* root = nullptr;
    rt::Array<FileSystem*>* fs = nullptr;
};

}  // namespace gcore::fs
