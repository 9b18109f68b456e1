#include "gcore/fs/FileInput.h"

#include "gcore/fs/FileEntry.h"

namespace gcore::fs {

FileInput::FileInput(FileEntry* entry) : f(entry) { f->open(); }

rt::Int FileInput::readByte() { return f->readByte(); }

rt::Int FileInput::readBytes(rt::Bytes* buffer, rt::Int position, rt::Int length) {
    f->read(buffer, position, length);
    return length;
}

void FileInput::skip(rt::Int n) { f->skip(n); }

void FileInput::close() { f->close(); }

}  // namespace gcore::fs
