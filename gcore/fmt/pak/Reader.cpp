#include "gcore/fmt/pak/Reader.h"

#include <cmath>

#include "gcore/fmt/pak/Data.h"
#include "gcore/fmt/pak/File.h"
#include "rt/BytesInput.h"
#include "rt/Error.h"

namespace gcore::fmt::pak {

Data* Reader::readHeader() {
    if (i->readString(3) != rt::String(u"PAK")) throw rt::Error(u"Invalid PAK file");
    auto* d = new Data();
    d->version = i->readByte();
    d->headerSize = i->readInt32();
    d->dataSize = i->readInt32();
    rt::Float length = i->length();
    if (d->headerSize < 16 || d->dataSize < 0 || (length >= 0 && d->headerSize > length)) corrupted();

    // The directory is parsed from memory; a record running past its block is damage.
    rt::Bytes* block = i->read(d->headerSize - 16);
    rt::Input* archive = i;
    i = new rt::BytesInput(block);
    try {
        d->root = readFileAt(0);
    } catch (const rt::Error&) {
        i = archive;  // the block ended inside a record, or a record was refused
        corrupted();
    }
    i = archive;
    if (i->readString(4) != rt::String(u"DATA")) corrupted();
    if (length >= 0) checkPlaces(d->root, d->headerSize, length);
    return d;
}

File* Reader::readFile() { return readFileAt(0); }

File* Reader::readFileAt(rt::Int depth) {
    if (depth > MAX_DEPTH) corrupted();
    auto* f = new File();
    f->name = i->readString(i->readByte());
    rt::Int flags = i->readByte();
    f->isDirectory = (flags & 1) != 0;
    if (f->isDirectory) {
        f->content = new rt::Array<File*>();
        rt::Int count = i->readInt32();
        for (rt::Int k = 0; k < count; k++) {
            File* child = readFileAt(depth + 1);
            // A child name is one path segment: a "/" in it would forge another path.
            if (child->name.length() == 0 || child->name.contains(u"/")) corrupted();
            f->content->push(child);
        }
    } else {
        f->dataPosition = (flags & 2) ? i->readDouble() : static_cast<rt::Float>(i->readInt32());
        f->dataSize = i->readInt32();
        f->checksum = i->readInt32();
    }
    return f;
}

void Reader::checkPlaces(File* f, rt::Int headerSize, rt::Float archiveLength) {
    if (f->isDirectory) {
        for (File* c : *f->content) checkPlaces(c, headerSize, archiveLength);
        return;
    }
    rt::Float p = f->dataPosition;
    if (!std::isfinite(p) || p < 0 || p != std::floor(p) || f->dataSize < 0 ||
        headerSize + p + f->dataSize > archiveLength)
        corrupted();
}

void Reader::corrupted() { throw rt::Error(u"Corrupted PAK header"); }

}  // namespace gcore::fmt::pak
