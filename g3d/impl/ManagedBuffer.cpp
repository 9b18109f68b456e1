#include "g3d/impl/ManagedBuffer.h"

#include "g3d/Buffer.h"
#include "g3d/BufferFlag.h"
#include "g3d/Engine.h"
#include "g3d/impl/Driver.h"
#include "g3d/impl/MemoryManager.h"
#include "rt/Error.h"

namespace g3d::impl {

ManagedBuffer::ManagedBuffer(rt::Int stride, rt::Int size, rt::Int flags)
    : mem(Engine::CURRENT->mem), stride(stride), size(size), flags(flags), freeList(new FreeCell(0, size, nullptr)) {
    mem->allocManaged(this);
}

void ManagedBuffer::dispose() { mem->freeManaged(this); }

rt::Int ManagedBuffer::allocPosition(rt::Int nvert, rt::Int align) {
    for (FreeCell* f = freeList; f; f = f->next) {
        if (f->count < nvert) continue;
        rt::Int pad = (align - f->pos % align) % align;
        if (pad == 0) {
            rt::Int pos = f->pos;
            f->pos += nvert;
            f->count -= nvert;
            return pos;
        }
        if (f->count < nvert + pad) continue;
        // Keep the padding as its own cell and take the block from a cell right after it.
        auto* n = new FreeCell(f->pos + pad, f->count - pad, f->next);
        f->count = pad;
        f->next = n;
        rt::Int pos = n->pos;
        n->pos += nvert;
        n->count -= nvert;
        return pos;
    }
    return -1;
}

bool ManagedBuffer::allocBuffer(Buffer* b) {
    rt::Int align = b->hasFlag(BufferFlag::Quads) ? 4 : b->hasFlag(BufferFlag::Triangles) ? 3 : 1;
    rt::Int pos = allocPosition(b->vertices, align);
    if (pos < 0) return false;
    b->position = pos;
    b->buffer = this;
    return true;
}

void ManagedBuffer::freeBuffer(Buffer* b) {
    rt::Int start = b->position;
    rt::Int n = b->vertices;
    rt::Int end = start + n;
    FreeCell* prev = nullptr;
    bool done = false;
    for (FreeCell* f = freeList; f; prev = f, f = f->next) {
        if (f->pos == end) {
            // Grow the cell downwards over the range, then join the previous one if they meet.
            f->pos -= n;
            f->count += n;
            if (prev && prev->pos + prev->count == f->pos) {
                prev->count += f->count;
                prev->next = f->next;
            }
            done = true;
            break;
        }
        if (f->pos > end) {
            if (prev && prev->pos + prev->count == start)
                prev->count += n;
            else if (prev)
                prev->next = new FreeCell(start, n, f);
            else
                freeList = new FreeCell(start, n, f);
            done = true;
            break;
        }
    }
    if (!done && n != 0) throw rt::Error(u"assert");
    if (freeList->pos == 0 && freeList->count == size && !(flags & flagBit(BufferFlag::Managed))) dispose();
}

void ManagedBuffer::uploadVertexBuffer(rt::Int start, rt::Int vertices, rt::Array<float>* buf, rt::Int bufPos) {
    // The driver copies raw memory: a range outside either side is our own bug.
    if (start < 0 || vertices < 0 || start + vertices > size) rt::throwOutOfRange(start + vertices, size);
    if (bufPos < 0 || bufPos + vertices * stride > buf->length())
        rt::throwOutOfRange(bufPos + vertices * stride, buf->length());
    // Without a GPU buffer (the context was lost while it was made) there is nothing to fill.
    if (vbuf) mem->driver->uploadVertexBuffer(vbuf, start, vertices, buf, bufPos);
}

}  // namespace g3d::impl
