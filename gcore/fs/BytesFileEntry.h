#pragma once
// A file held in memory rather than in a file system: a picture downloaded for the news panel
// is wrapped in one and loaded like any image resource.
#include "gcore/fs/FileEntry.h"

namespace gcore::fs {

class BytesFileEntry : public FileEntry {
public:
    BytesFileEntry(const rt::String& path, const rt::Bytes* bytes);

    rt::Int getSign() override;
    const rt::Bytes* getBytes() override;
    void open() override;
    void skip(rt::Int count) override;
    rt::Int readByte() override;
    void read(rt::Bytes* buffer, rt::Int position, rt::Int length) override;
    void close() override;
    // Calls back from the main loop after 1 ms, never inside the call.
    void load(rt::Fn<void()> onReady = nullptr) override;
    void loadBitmap(rt::Fn<void(LoadedBitmap*)> onLoaded) override;
    rt::String get_path() override;

    rt::String fullPath;
    const rt::Bytes* bytes = nullptr;
    rt::Int pos = 0;
};

}  // namespace gcore::fs
