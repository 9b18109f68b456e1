#pragma once
// A managed buffer's GPU vertex buffer, handed out by the driver.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d::impl {

class VertexBufferHandle : public rt::Object {
public:
    rt::UInt b = 0;       // GL buffer object
    rt::Int stride = 0;   // floats per vertex
};

}  // namespace g3d::impl
