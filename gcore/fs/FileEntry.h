#pragma once
// A file or directory of a resource file system. Two ways to read one: whole (getBytes,
// getText, and getSign to peek at a format's magic) or as a stream (open, then any mix of
// readByte, read and skip, then close). The base class answers "nothing"; each file system's
// entries override what they can do.
#include "rt/Bytes.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace gcore {
class BitmapData;
class BitmapInnerDataImpl;
}  // namespace gcore

namespace gcore::fs {

// What a loadBitmap callback receives: a picture the platform decoded by itself. No entry of
// this program produces one (images are decoded from bytes by gcore::res::Image), but an entry
// type of a platform with its own image decoder hands these out.
class LoadedBitmap : public rt::Object {
public:
    explicit LoadedBitmap(gcore::BitmapInnerDataImpl* data) : data(data) {}
    // The engine's bitmap over the same pixels: nothing is copied.
    gcore::BitmapData* toBitmap();

    gcore::BitmapInnerDataImpl* data = nullptr;
};

class FileEntry : public rt::Object {
public:
    // -- whole-file access --
    // The first 4 bytes as a little-endian integer (0 in the base).
    virtual rt::Int getSign();
    // The whole file, or nullptr in the base. The buffer may be shared with a cache: never
    // change it, copy it first.
    virtual const rt::Bytes* getBytes();

    // -- sequential reading --
    virtual void open();
    virtual void skip(rt::Int count);
    // The next byte, 0..255 (0 in the base).
    virtual rt::Int readByte();
    // Copies length bytes into buffer at position.
    virtual void read(rt::Bytes* buffer, rt::Int position, rt::Int length);
    virtual void close();

    // -- loading and watching --
    // Calls onReady (when given) at once when the entry is available.
    virtual void load(rt::Fn<void()> onReady = nullptr);
    virtual void loadBitmap(rt::Fn<void(LoadedBitmap*)> onLoaded);
    // No entry of this program reports changes.
    virtual void watch(rt::Fn<void()> onChanged);

    // -- properties --
    virtual bool get_isAvailable();
    virtual bool get_isDirectory();
    virtual rt::String get_path();

    // The whole file decoded as UTF-8.
    rt::String getText();
    // The path without its last segment ("" for a top-level entry).
    rt::String get_directory();
    // The text after the last "." of the name, lower-cased; "" without a dot.
    rt::String get_extension();

    rt::String name;  // the last path segment
};

}  // namespace gcore::fs
