#include "gcore/fmt/pak/FileSystem.h"

#include <cstring>

#include "gcore/fmt/pak/Data.h"
#include "gcore/fmt/pak/File.h"
#include "gcore/fmt/pak/FileSeek.h"
#include "gcore/fmt/pak/Reader.h"
#include "gcore/fs/NotFound.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/FileInput.h"

namespace gcore::fmt::pak {

PakEntry::PakEntry(FileSystem* fs, PakEntry* parent, File* file, rt::Input* pak)
    : fs(fs), parent(parent), file(file), pak(pak) {
    name = file->name;
    if (file->isDirectory) subs = new rt::Array<PakEntry*>();
}

const rt::Bytes* PakEntry::readWhole() {
    fs->totalReadBytes += file->dataSize;
    fs->totalReadCount += 1;
    rt::Bytes* b = rt::Bytes::alloc(file->dataSize);
    if (file->dataSize == 0) return b;
    FileSeek::seek(pak, file->dataPosition);
    pak->readFullBytes(b, 0, file->dataSize);
    return b;
}

rt::Int PakEntry::getSign() {
    rt::Int n = file->dataSize < 4 ? file->dataSize : 4;  // never read into the next file
    fs->totalReadBytes += 4;
    fs->totalReadCount += 1;
    if (n <= 0) return 0;
    FileSeek::seek(pak, file->dataPosition);
    rt::Bytes* b = rt::Bytes::alloc(4);
    pak->readFullBytes(b, 0, n);
    return b->getInt32(0);
}

const rt::Bytes* PakEntry::getBytes() {
    if (cachedBytes) return cachedBytes;
    return readWhole();
}

void PakEntry::open() {
    if (!openedBytes) {
        openedBytes = fs->getCached(this);
        if (!openedBytes) openedBytes = readWhole();
    }
    bytesPosition = 0;
}

void PakEntry::mustBeOpen() const {
    if (!openedBytes) rt::throwNull(u"Entry not open");
}

void PakEntry::skip(rt::Int count) {
    if (count < 0 || bytesPosition + count > file->dataSize) throw rt::Error(u"Invalid skip");
    bytesPosition += count;
}

rt::Int PakEntry::readByte() {
    mustBeOpen();
    if (bytesPosition >= openedBytes->length()) return 0;
    return openedBytes->data()[bytesPosition++];
}

void PakEntry::read(rt::Bytes* buffer, rt::Int position, rt::Int length) {
    mustBeOpen();
    if (position < 0 || length < 0 || position > buffer->length() - length) rt::throwOutOfRange(position, buffer->length());
    if (length > openedBytes->length() - bytesPosition) rt::throwOutOfRange(bytesPosition + length, openedBytes->length());
    std::memcpy(buffer->data() + position, openedBytes->data() + bytesPosition, static_cast<std::size_t>(length));
    bytesPosition += length;
}

void PakEntry::close() {
    if (!openedBytes) return;
    fs->saveCached(this);
    openedBytes = nullptr;
}

void PakEntry::loadBitmap(rt::Fn<void(gcore::fs::LoadedBitmap*)>) { throw rt::Error(u"loadBitmap() not implemented"); }

bool PakEntry::get_isDirectory() { return file->isDirectory; }

rt::String PakEntry::get_path() {
    if (!parent) return rt::String(u"<root>");
    if (!parent->parent) return name;
    return parent->get_path() + u"/" + name;
}

FileSystem::FileSystem() {
    auto* rootFile = new File();
    rootFile->name = u"<root>";
    rootFile->isDirectory = true;
    rootFile->content = new rt::Array<File*>();
    root = new PakEntry(this, nullptr, rootFile, nullptr);
    dict = new rt::Map<rt::String, PakEntry*>();
    files = new rt::Array<rt::Input*>();
    readCache = new rt::Array<PakEntry*>();
}

void FileSystem::loadPak(const rt::String& path) {
    rt::Input* input = nullptr;
    try {
        input = rt::FileInput::open(path);
    } catch (const rt::Error&) {
        throw rt::Error(rt::String(u"Can't open ") + path);
    }
    addPak(input);
}

void FileSystem::addPak(rt::Input* input) {
    Reader* r = new Reader(input);
    Data* d = r->readHeader();
    // The root record's own name is never part of a path.
    if (d->root->isDirectory) {
        for (File* child : *d->root->content) addRec(root, child->name, child, input, d->headerSize);
    } else {
        addRec(root, d->root->name, d->root, input, d->headerSize);
    }
    files->push(input);
}

gcore::fs::FileEntry* FileSystem::getRoot() { return root; }

gcore::fs::FileEntry* FileSystem::get(const rt::String& path) {
    PakEntry* e = dict->get(path);
    if (!e) gcore::fs::NotFound::raise(path);
    return e;
}

bool FileSystem::exists(const rt::String& path) { return dict->exists(path); }

const rt::Bytes* FileSystem::getCached(PakEntry* entry) {
    if (readCacheSize == 0) return nullptr;
    rt::Int i = readCache->indexOf(entry);
    if (i < 0) return nullptr;
    if (i != readCache->length() - 1) {
        readCache->removeAt(i);
        readCache->push(entry);
    }
    return entry->cachedBytes;
}

void FileSystem::saveCached(PakEntry* entry) {
    if (readCacheSize == 0) return;
    if (!readCache->contains(entry)) {
        // A file larger than the whole cache is never cached.
        if (entry->openedBytes->length() > readCacheSize) return;
        readCache->push(entry);
        entry->cachedBytes = entry->openedBytes;
        currentCacheSize += entry->openedBytes->length();
    }
    while (currentCacheSize > readCacheSize) {
        PakEntry* old = readCache->shift();
        currentCacheSize -= old->cachedBytes->length();
        old->cachedBytes = nullptr;
    }
}

void FileSystem::addRec(PakEntry* parent, const rt::String& path, File* file, rt::Input* input, rt::Int delta) {
    PakEntry* e = dict->get(path);
    if (e) {
        // The entry keeps its identity: resources holding it see the new contents next time.
        e->file = file;
        e->pak = input;
        if (e->cachedBytes) {  // the cached contents are the replaced record's
            readCache->remove(e);
            currentCacheSize -= e->cachedBytes->length();
            e->cachedBytes = nullptr;
        }
        if (file->isDirectory && !e->subs) e->subs = new rt::Array<PakEntry*>();
    } else {
        e = new PakEntry(this, parent, file, input);
        dict->set(path, e);
        parent->subs->push(e);
    }
    if (file->isDirectory) {
        for (File* child : *file->content) addRec(e, path + u"/" + child->name, child, input, delta);
    } else {
        file->dataPosition += delta;
    }
}

}  // namespace gcore::fmt::pak
