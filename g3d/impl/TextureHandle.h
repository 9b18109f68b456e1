#pragma once
// A texture's GPU side, handed out by the driver and kept in the texture's `t`.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d::impl {

class TextureHandle : public rt::Object {
public:
    rt::UInt t = 0;            // GL texture object
    rt::Int width = 0;
    rt::Int height = 0;
    rt::Int internalFmt = 0;   // GL internal format
    rt::Int pixelFmt = 0;      // GL data type of uploads
    rt::Int bits = -1;         // sampler state last applied; -1 none yet
    rt::Int bind = 0;          // GL bind target
};

}  // namespace g3d::impl
