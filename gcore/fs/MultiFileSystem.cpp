#include "gcore/fs/MultiFileSystem.h"

#include "gcore/fs/NotFound.h"

namespace gcore::fs {

MultiFileEntry::MultiFileEntry(MultiFileSystem* fs, rt::Array<FileEntry*>* el) : fs(fs), el(el) {
    if (!el->isEmpty()) name = (*el)[0]->name;
}

rt::Int MultiFileEntry::getSign() { return (*el)[0]->getSign(); }

const rt::Bytes* MultiFileEntry::getBytes() { return (*el)[0]->getBytes(); }

void MultiFileEntry::open() { (*el)[0]->open(); }

void MultiFileEntry::skip(rt::Int count) { (*el)[0]->skip(count); }

rt::Int MultiFileEntry::readByte() { return (*el)[0]->readByte(); }

void MultiFileEntry::read(rt::Bytes* buffer, rt::Int position, rt::Int length) {
    (*el)[0]->read(buffer, position, length);
}

void MultiFileEntry::close() { (*el)[0]->close(); }

void MultiFileEntry::load(rt::Fn<void()> onReady) { (*el)[0]->load(onReady); }

void MultiFileEntry::loadBitmap(rt::Fn<void(LoadedBitmap*)> onLoaded) { (*el)[0]->loadBitmap(onLoaded); }

void MultiFileEntry::watch(rt::Fn<void()> onChanged) {
    for (FileEntry* e : *el) e->watch(onChanged);
}

bool MultiFileEntry::get_isAvailable() { return (*el)[0]->get_isAvailable(); }

bool MultiFileEntry::get_isDirectory() { return (*el)[0]->get_isDirectory(); }

rt::String MultiFileEntry::get_path() { return (*el)[0]->get_path(); }

MultiFileSystem::MultiFileSystem(rt::Array<FileSystem*>* systems) : fs(systems) {
    cache = new rt::Map<rt::String, MultiFileEntry*>();
    auto* roots = new rt::Array<FileEntry*>();
    for (FileSystem* s : *fs) roots->push(s->getRoot());
    root = new MultiFileEntry(this, roots);
}

FileEntry* MultiFileSystem::getRoot() { return root; }

FileEntry* MultiFileSystem::get(const rt::String& path) {
    if (MultiFileEntry* hit = cache->get(path)) return hit;
    auto* found = new rt::Array<FileEntry*>();
    for (FileSystem* s : *fs) {
        FileEntry* e = nullptr;
        try {
            e = s->get(path);
        } catch (const rt::Error& err) {
            if (!NotFound::of(err)) throw;
            continue;
        }
        found->push(e);
        if (!e->get_isDirectory()) break;  // the first file hides the others
    }
    if (found->isEmpty()) NotFound::raise(path);
    auto* entry = new MultiFileEntry(this, found);
    cache->set(path, entry);
    return entry;
}

bool MultiFileSystem::exists(const rt::String& path) {
    for (FileSystem* s : *fs)
        if (s->exists(path)) return true;
    return false;
}

}  // namespace gcore::fs
