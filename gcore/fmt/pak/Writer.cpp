#include "gcore/fmt/pak/Writer.h"

#include <cstring>

#include "gcore/fmt/pak/File.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Zlib.h"

namespace gcore::fmt::pak {

namespace {

// Grows a byte list in collected memory.
class Out {
public:
    void byte(rt::Int v) { buf->push(static_cast<std::uint8_t>(v)); }
    void int32(rt::Int v) {
        for (int k = 0; k < 4; k++) byte(static_cast<rt::Int>(static_cast<rt::UInt>(v) >> (8 * k)) & 0xFF);
    }
    void dbl(rt::Float d) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, 8);
        for (int k = 0; k < 8; k++) byte(static_cast<rt::Int>((bits >> (8 * k)) & 0xFF));
    }
    void text(const rt::String& s) {
        rt::Bytes* u = rt::Bytes::ofText(s);
        for (rt::Int i = 0; i < u->length(); i++) byte(u->data()[i]);
    }
    rt::Array<std::uint8_t>* buf = new rt::Array<std::uint8_t>();
};

rt::Int utf8Length(const rt::String& s) { return rt::Bytes::ofText(s)->length(); }

void writeRecord(Out& o, File* f, bool doubles) {
    rt::Int n = utf8Length(f->name);
    if (n > 255) throw rt::Error(rt::String(u"Name too long for an archive: ") + f->name);
    o.byte(n);
    o.text(f->name);
    if (f->isDirectory) {
        o.byte(1);
        o.int32(f->content->length());
        for (File* c : *f->content) writeRecord(o, c, doubles);
    } else {
        o.byte(doubles ? 2 : 0);
        if (doubles)
            o.dbl(f->dataPosition);
        else
            o.int32(static_cast<rt::Int>(f->dataPosition));
        o.int32(f->dataSize);
        o.int32(f->checksum);
    }
}

}  // namespace

Writer::Writer() {
    root = new File();
    root->isDirectory = true;
    root->content = new rt::Array<File*>();
    order = new rt::Array<File*>();
    data = new rt::Array<const rt::Bytes*>();
}

File* Writer::dirAt(const rt::String& path) {
    File* dir = root;
    if (path.length() == 0) return dir;
    for (const rt::String& part : *path.split(u"/")) {
        if (part.length() == 0) throw rt::Error(rt::String(u"Empty path segment in ") + path);
        File* next = nullptr;
        for (File* c : *dir->content)
            if (c->name == part) next = c;
        if (next && !next->isDirectory) throw rt::Error(rt::String(u"A file is in the way of ") + path);
        if (!next) {
            next = new File();
            next->name = part;
            next->isDirectory = true;
            next->content = new rt::Array<File*>();
            dir->content->push(next);
        }
        dir = next;
    }
    return dir;
}

void Writer::addDirectory(const rt::String& path) { dirAt(path); }

void Writer::addFile(const rt::String& path, const rt::Bytes* bytes) {
    rt::Int slash = path.lastIndexOf(u"/");
    File* dir = dirAt(slash < 0 ? rt::String::empty() : path.substring(0, slash));
    rt::String name = slash < 0 ? path : path.substr(slash + 1);
    if (name.length() == 0) throw rt::Error(rt::String(u"Empty file name in ") + path);
    for (File* c : *dir->content) {
        if (c->name != name) continue;
        if (c->isDirectory) throw rt::Error(rt::String(u"A directory is in the way of ") + path);
        data->set(order->indexOf(c), bytes);
        return;
    }
    auto* f = new File();
    f->name = name;
    dir->content->push(f);
    order->push(f);
    data->push(bytes);
}

void Writer::addFolder(const rt::String& folder) { addFolderRec(folder, rt::String::empty()); }

void Writer::addFolderRec(const rt::String& folder, const rt::String& prefix) {
    for (const rt::String& name : *rt::File::readDirectory(folder)) {
        rt::String full = folder + u"/" + name;
        rt::String path = prefix.length() ? prefix + u"/" + name : name;
        if (rt::File::isDirectory(full)) {
            addDirectory(path);
            addFolderRec(full, path);
        } else {
            addFile(path, rt::File::getBytes(full));
        }
    }
}

rt::Bytes* Writer::build() {
    rt::Float pos = 0;
    for (rt::Int k = 0; k < order->length(); k++) {
        File* f = (*order)[k];
        const rt::Bytes* b = (*data)[k];
        f->dataPosition = pos;
        f->dataSize = b->length();
        f->checksum = static_cast<rt::Int>(rt::Zlib::crc32(b));
        pos += b->length();
    }
    if (pos > 0x7FFFFFFF) throw rt::Error(u"Archive data above 2 GiB");
    root->name = rootName;
    Out dir;
    writeRecord(dir, root, doublePositions);
    rt::Int headerSize = 16 + dir.buf->length();
    rt::Int dataSize = static_cast<rt::Int>(pos);

    Out o;
    o.text(u"PAK");
    o.byte(version);
    o.int32(headerSize);
    o.int32(dataSize);
    rt::Bytes* out = rt::Bytes::alloc(headerSize + dataSize);
    std::memcpy(out->data(), o.buf->begin(), 12);
    std::memcpy(out->data() + 12, dir.buf->begin(), static_cast<std::size_t>(dir.buf->length()));
    std::memcpy(out->data() + headerSize - 4, "DATA", 4);
    rt::Int at = headerSize;
    for (const rt::Bytes* b : *data) {
        if (b->length()) std::memcpy(out->data() + at, b->data(), static_cast<std::size_t>(b->length()));
        at += b->length();
    }
    return out;
}

}  // namespace gcore::fmt::pak
