#include "g3d/Indexes.h"

#include "g3d/Engine.h"
#include "g3d/impl/Driver.h"
#include "g3d/impl/MemoryManager.h"

namespace g3d {

Indexes::Indexes(rt::Int count, bool is32) : mem(Engine::CURRENT->mem), is32(is32), count(count) {
    mem->allocIndexes(this);
}

Indexes* Indexes::alloc(rt::Array<std::uint16_t>* i, rt::Int startPos, rt::Int length) {
    if (length < 0) length = i->length() - startPos;
    auto* idx = new Indexes(length);
    idx->upload(i, 0, length, startPos);
    return idx;
}

void Indexes::dispose() {
    if (ibuf) mem->deleteIndexes(this);
}

void Indexes::upload(rt::Array<std::uint16_t>* indexes, rt::Int pos, rt::Int count, rt::Int bufferPos) {
    // The driver copies raw memory: a range outside either side is our own bug.
    if (pos < 0 || count < 0 || pos + count > this->count) rt::throwOutOfRange(pos + count, this->count);
    if (bufferPos < 0 || bufferPos + count > indexes->length()) rt::throwOutOfRange(bufferPos + count, indexes->length());
    if (ibuf) mem->driver->uploadIndexBuffer(ibuf, pos, count, indexes, bufferPos);
}

}  // namespace g3d
