#pragma once
// An index buffer's GPU side, handed out by the driver.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d::impl {

class IndexBufferHandle : public rt::Object {
public:
    rt::UInt b = 0;     // GL buffer object
    bool is32 = false;  // 32-bit indices
};

}  // namespace g3d::impl
