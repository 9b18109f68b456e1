#pragma once
// A depth buffer's GPU side, handed out by the driver.
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d::impl {

class DepthHandle : public rt::Object {
public:
    rt::UInt r = 0;  // GL renderbuffer object
};

}  // namespace g3d::impl
