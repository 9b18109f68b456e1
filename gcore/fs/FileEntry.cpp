#include "gcore/fs/FileEntry.h"

#include "gcore/BitmapData.h"
#include "rt/Error.h"

namespace gcore::fs {

gcore::BitmapData* LoadedBitmap::toBitmap() {
    auto* b = new gcore::BitmapData(-101, -102);  // an empty shell that allocates nothing
    b->data = data;
    return b;
}

rt::Int FileEntry::getSign() { return 0; }

const rt::Bytes* FileEntry::getBytes() { return nullptr; }

void FileEntry::open() {}

void FileEntry::skip(rt::Int) {}

rt::Int FileEntry::readByte() { return 0; }

void FileEntry::read(rt::Bytes*, rt::Int, rt::Int) {}

void FileEntry::close() {}

void FileEntry::load(rt::Fn<void()> onReady) {
    if (!get_isAvailable()) throw rt::Error(u"load() not implemented");
    if (onReady) onReady();
}

void FileEntry::loadBitmap(rt::Fn<void(LoadedBitmap*)>) { throw rt::Error(u"loadBitmap() not implemented"); }

void FileEntry::watch(rt::Fn<void()>) {}

bool FileEntry::get_isAvailable() { return true; }

bool FileEntry::get_isDirectory() { return false; }

rt::String FileEntry::get_path() { throw rt::Error(u"path() not implemented"); }

rt::String FileEntry::getText() {
    const rt::Bytes* b = getBytes();
    if (!b) rt::throwNull(u"No bytes");
    return b->toText();
}

rt::String FileEntry::get_directory() {
    rt::String p = get_path();
    rt::Int i = p.lastIndexOf(u"/");
    return i < 0 ? rt::String::empty() : p.substring(0, i);
}

rt::String FileEntry::get_extension() {
    rt::Int i = name.lastIndexOf(u".");
    return i < 0 ? rt::String::empty() : name.substr(i + 1).toLowerCase();
}

}  // namespace gcore::fs
