#pragma once
// A global published by an earlier pass of the frame (the depth map, the shadow data) for the
// passes that follow.
#include "rt/Dyn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d::scene::_RenderContext {

class SharedGlobal : public rt::Object {
public:
    SharedGlobal(rt::Int gid, const rt::Dyn& value) : gid(gid), value(value) {}
    rt::Int gid = 0;  // the global's id
    rt::Dyn value;
};

}  // namespace g3d::scene::_RenderContext
