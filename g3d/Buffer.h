#pragma once
// A run of vertices that drawing code holds: placed by the memory manager inside shared or
// private GPU buffers, and split into a chain of pieces (linked by `next`) when it is too long
// for 16-bit indices. Each piece has its own managed buffer and position.
#include <initializer_list>

#include "g3d/BufferFlag.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d {

namespace impl {
class ManagedBuffer;
}

class Buffer : public rt::Object {
public:
    // -- life cycle --
    // Placed by the current engine's memory manager unless NoAlloc.
    Buffer(rt::Int vertices, rt::Int stride, rt::Array<BufferFlag>* flags = nullptr);
    Buffer(rt::Int vertices, rt::Int stride, std::initializer_list<BufferFlag> flags);
    // A buffer of int(v.length / stride) vertices filled from v.
    static Buffer* ofFloats(rt::Array<float>* v, rt::Int stride, rt::Array<BufferFlag>* flags = nullptr);
    static Buffer* ofFloats(rt::Array<float>* v, rt::Int stride, std::initializer_list<BufferFlag> flags);
    // A buffer of the given number of vertices filled from the start of v.
    static Buffer* ofSubFloats(rt::Array<float>* v, rt::Int stride, rt::Int vertices,
                               rt::Array<BufferFlag>* flags = nullptr);
    static Buffer* ofSubFloats(rt::Array<float>* v, rt::Int stride, rt::Int vertices,
                               std::initializer_list<BufferFlag> flags);
    // Returns every piece's vertices to its managed buffer.
    void dispose();
    // No managed buffer, or its GPU buffer is gone: the owner must place a new buffer.
    bool isDisposed() const;

    // -- contents --
    rt::Int totalVertices() const;
    // Copies vertices from buf (from float bufPos) to the chain from vertex startVertice on,
    // crossing pieces as needed.
    void uploadVector(rt::Array<float>* buf, rt::Int bufPos, rt::Int vertices, rt::Int startVertice = 0);

    bool hasFlag(BufferFlag f) const { return (flags & flagBit(f)) != 0; }

    static inline rt::Int GUID = 0;

    rt::Int id = 0;
    impl::ManagedBuffer* buffer = nullptr;  // null once released
    rt::Int position = 0;                   // first vertex inside the managed buffer
    rt::Int vertices = 0;                   // of this piece
    Buffer* next = nullptr;                 // next piece of a split buffer
    rt::Int flags = 0;                      // bit set of BufferFlag

private:
    void place(rt::Int stride);
};

}  // namespace g3d
