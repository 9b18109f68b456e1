#pragma once
// How a vertex buffer is placed and used; a buffer keeps them as a bit set (bit = index).
#include "rt/Types.h"

namespace g3d {

// Constructor order is the index stored in bit sets and state words.
enum class BufferFlag : rt::Int {
    Dynamic,  // contents change often
    Triangles,  // a triangle list: splitting keeps whole triangles
    Quads,  // quads of 4 vertices
    Managed,  // shares a large GPU buffer with other buffers of the same stride
    RawFormat,  // attributes laid out exactly in program order
    NoAlloc,  // not placed at construction
    UniformBuffer,  // used as a shader uniform block
};

// The bit of a flag in a flag set.
constexpr rt::Int flagBit(BufferFlag f) { return 1 << static_cast<rt::Int>(f); }

}  // namespace g3d
