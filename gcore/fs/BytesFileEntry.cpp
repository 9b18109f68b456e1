#include "gcore/fs/BytesFileEntry.h"

#include <cstring>

#include "gcore/MainLoop.h"
#include "rt/Error.h"

namespace gcore::fs {

BytesFileEntry::BytesFileEntry(const rt::String& path, const rt::Bytes* bytes) : fullPath(path), bytes(bytes) {
    rt::Int slash = path.lastIndexOf(u"/");
    name = slash < 0 ? path : path.substr(slash + 1);
}

rt::Int BytesFileEntry::getSign() {
    // Only the bytes that exist count: a 2-byte file 34 12 is 0x1234.
    rt::UInt v = 0;
    rt::Int n = bytes->length() < 4 ? bytes->length() : 4;
    for (rt::Int i = 0; i < n; i++) v |= static_cast<rt::UInt>(bytes->data()[i]) << (8 * i);
    return static_cast<rt::Int>(v);
}

const rt::Bytes* BytesFileEntry::getBytes() { return bytes; }

void BytesFileEntry::open() { pos = 0; }

void BytesFileEntry::skip(rt::Int count) { pos += count; }

rt::Int BytesFileEntry::readByte() {
    if (pos < 0 || pos >= bytes->length()) {
        pos++;
        return 0;
    }
    return bytes->data()[pos++];
}

void BytesFileEntry::read(rt::Bytes* buffer, rt::Int position, rt::Int length) {
    if (position < 0 || length < 0 || position > buffer->length() - length) rt::throwOutOfRange(position, buffer->length());
    if (pos < 0 || length > bytes->length() - pos) rt::throwOutOfRange(pos + length, bytes->length());
    std::memcpy(buffer->data() + position, bytes->data() + pos, static_cast<std::size_t>(length));
    pos += length;
}

void BytesFileEntry::close() {}

void BytesFileEntry::load(rt::Fn<void()> onReady) {
    gcore::MainLoop::delay([onReady] { if (onReady) onReady(); }, 1);
}

void BytesFileEntry::loadBitmap(rt::Fn<void(LoadedBitmap*)>) { throw rt::Error(u"Not implemented"); }

rt::String BytesFileEntry::get_path() { return fullPath; }

}  // namespace gcore::fs
