#pragma once
// What a texture is and how it is filled; a texture keeps them as a bit set (bit = index).
#include "rt/Types.h"

namespace g3d::mat {

// Constructor order is the index stored in bit sets and state words.
enum class TextureFlags : rt::Int {
    Target,  // can be rendered into
    Cube,  // six faces
    MipMapped,  // has a mip chain
    ManualMipMapGen,  // mip levels are uploaded by the caller
    IsNPOT,  // a side is not a power of two (set automatically)
    NoAlloc,  // not allocated at construction
    CompressedTexture,  // GPU-compressed data
    Dynamic,  // contents change often
    AlphaPremultiplied,  // colours are premultiplied by alpha
    WasCleared,  // content defined: uploaded, cleared or rendered since allocation
    Loading,  // an asynchronous load is pending
    Serialize,  // saved with its owner
    IsArray,  // a 2D texture array
};

// The bit of a flag in a flag set.
constexpr rt::Int flagBit(TextureFlags f) { return 1 << static_cast<rt::Int>(f); }

}  // namespace g3d::mat
