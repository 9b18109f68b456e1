#pragma once
// An index buffer on the GPU; 16-bit unless made 32-bit.
#include <cstdint>

#include "g3d/impl/IndexBufferHandle.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d {

namespace impl {
class MemoryManager;
}

class Indexes : public rt::Object {
public:
    // -- life cycle --
    // Allocated at once by the current engine's memory manager.
    Indexes(rt::Int count, bool is32 = false);
    // A 16-bit index buffer holding `length` indices of i from startPos (length < 0: the rest).
    static Indexes* alloc(rt::Array<std::uint16_t>* i, rt::Int startPos = 0, rt::Int length = -1);
    void dispose();
    bool isDisposed() const { return ibuf == nullptr; }

    // -- contents --
    // Writes count indices at index pos, taken from indexes at bufferPos.
    void upload(rt::Array<std::uint16_t>* indexes, rt::Int pos, rt::Int count, rt::Int bufferPos = 0);

    impl::MemoryManager* mem = nullptr;
    impl::IndexBufferHandle* ibuf = nullptr;  // null when released or refused by the GPU
    bool is32 = false;
    rt::Int count = 0;  // indices
};

}  // namespace g3d
