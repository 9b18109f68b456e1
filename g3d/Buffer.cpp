#include "g3d/Buffer.h"

#include "g3d/Engine.h"
#include "g3d/impl/ManagedBuffer.h"
#include "g3d/impl/MemoryManager.h"
#include "rt/Error.h"

namespace g3d {

Buffer::Buffer(rt::Int vertices, rt::Int stride, rt::Array<BufferFlag>* flags) : id(GUID++), vertices(vertices) {
    if (flags)
        for (BufferFlag f : *flags) this->flags |= flagBit(f);
    place(stride);
}

Buffer::Buffer(rt::Int vertices, rt::Int stride, std::initializer_list<BufferFlag> flags)
    : id(GUID++), vertices(vertices) {
    for (BufferFlag f : flags) this->flags |= flagBit(f);
    place(stride);
}

void Buffer::place(rt::Int stride) {
    if (!hasFlag(BufferFlag::NoAlloc)) Engine::CURRENT->mem->allocBuffer(this, stride);
}

Buffer* Buffer::ofFloats(rt::Array<float>* v, rt::Int stride, rt::Array<BufferFlag>* flags) {
    rt::Int nvert = v->length() / stride;
    auto* b = new Buffer(nvert, stride, flags);
    b->uploadVector(v, 0, nvert);
    return b;
}

Buffer* Buffer::ofFloats(rt::Array<float>* v, rt::Int stride, std::initializer_list<BufferFlag> flags) {
    rt::Int nvert = v->length() / stride;
    auto* b = new Buffer(nvert, stride, flags);
    b->uploadVector(v, 0, nvert);
    return b;
}

Buffer* Buffer::ofSubFloats(rt::Array<float>* v, rt::Int stride, rt::Int vertices, rt::Array<BufferFlag>* flags) {
    auto* b = new Buffer(vertices, stride, flags);
    b->uploadVector(v, 0, vertices);
    return b;
}

Buffer* Buffer::ofSubFloats(rt::Array<float>* v, rt::Int stride, rt::Int vertices,
                            std::initializer_list<BufferFlag> flags) {
    auto* b = new Buffer(vertices, stride, flags);
    b->uploadVector(v, 0, vertices);
    return b;
}

void Buffer::dispose() {
    for (Buffer* b = this; b && b->buffer; b = b->next) {
        b->buffer->freeBuffer(b);
        b->buffer = nullptr;
    }
}

bool Buffer::isDisposed() const { return !buffer || !buffer->vbuf; }

rt::Int Buffer::totalVertices() const {
    rt::Int n = 0;
    for (const Buffer* b = this; b; b = b->next) n += b->vertices;
    return n;
}

void Buffer::uploadVector(rt::Array<float>* buf, rt::Int bufPos, rt::Int vertices, rt::Int startVertice) {
    Buffer* cur = this;
    while (cur && startVertice >= cur->vertices) {
        startVertice -= cur->vertices;
        cur = cur->next;
    }
    // A released buffer has no managed buffer to write into, nor a stride to step with.
    if (!buffer) rt::throwNull();
    rt::Int stride = buffer->stride;
    while (vertices > 0) {
        if (!cur) throw rt::Error(u"Too many vertices");
        if (!cur->buffer) rt::throwNull();
        rt::Int n = cur->vertices - startVertice;
        if (vertices < n) n = vertices;
        cur->buffer->uploadVertexBuffer(cur->position + startVertice, n, buf, bufPos);
        startVertice = 0;
        vertices -= n;
        bufPos += n * stride;
        cur = cur->next;
    }
}

}  // namespace g3d
