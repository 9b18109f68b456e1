#pragma once
// Flags of a GPU texture, in their fixed constructor order; a texture's `flags` holds them as
// bits by constructor index.
#include "rt/Types.h"

namespace g3d::mat {

enum class TextureFlags : rt::Int {
    Target,
    Cube,
    MipMapped,
    ManualMipMapGen,
    IsNPOT,
    NoAlloc,
    CompressedTexture,
    Dynamic,
    AlphaPremultiplied,
    WasCleared,
    Loading,
    Serialize,
    IsArray,
};

}  // namespace g3d::mat
