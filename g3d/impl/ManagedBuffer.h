#pragma once
// One GPU vertex buffer of a fixed stride, handed out in ranges to g3d::Buffer pieces. Free
// space is a first-fit list ordered by position; adjacent free ranges merge when returned.
#include "g3d/impl/VertexBufferHandle.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d {
class Buffer;
}

namespace g3d::impl {

class MemoryManager;

class ManagedBuffer : public rt::Object {
public:
    // A free range of vertices. The list never overlaps, and its last cell always ends at the
    // buffer's end (its count may be 0); cells whose count reaches 0 stay in the list.
    struct FreeCell : rt::Object {
        FreeCell(rt::Int pos, rt::Int count, FreeCell* next) : pos(pos), count(count), next(next) {}
        rt::Int pos = 0;    // first free vertex
        rt::Int count = 0;  // free vertices
        FreeCell* next = nullptr;
    };

    // -- life cycle --
    // Takes its GPU buffer from the current engine's memory manager at once.
    ManagedBuffer(rt::Int stride, rt::Int size, rt::Int flags = 0);
    // Releases the GPU buffer (the ranges stay as they are).
    void dispose();

    // -- ranges --
    // First fit of nvert vertices starting at a multiple of align; -1 when nothing fits.
    rt::Int allocPosition(rt::Int nvert, rt::Int align);
    // Places b (aligned to its primitive: 4 for quads, 3 for triangles); false when it does not fit.
    bool allocBuffer(Buffer* b);
    // Returns b's range. A private buffer left entirely free releases its GPU buffer at once.
    void freeBuffer(Buffer* b);

    // -- contents --
    void uploadVertexBuffer(rt::Int start, rt::Int vertices, rt::Array<float>* buf, rt::Int bufPos = 0);

    MemoryManager* mem = nullptr;
    rt::Int stride = 0;  // floats per vertex
    rt::Int size = 0;    // vertices
    rt::Int flags = 0;   // bit set of g3d::BufferFlag
    VertexBufferHandle* vbuf = nullptr;  // null until allocated and after release
    FreeCell* freeList = nullptr;
    ManagedBuffer* next = nullptr;  // next managed buffer of the same list
};

}  // namespace g3d::impl
