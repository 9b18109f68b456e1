#pragma once
// A depth (and stencil) renderbuffer that render-target textures of the same size may share.
#include "g3d/impl/DepthHandle.h"
#include "g3d/mat/DepthFormat.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d::mat {

class DepthBuffer : public rt::Object {
public:
    // -- life cycle --
    // Allocated at once when width >= 1; a zero-size depth buffer stays empty.
    DepthBuffer(rt::Int width, rt::Int height);
    // The driver's screen-sized depth buffer.
    static DepthBuffer* getDefault();
    void alloc();
    void dispose();
    bool isDisposed() const { return b == nullptr; }
    bool hasStencil() const { return format == DepthFormat::Depth24Stencil8; }

    impl::DepthHandle* b = nullptr;
    rt::Int width = 0;
    rt::Int height = 0;
    DepthFormat format = DepthFormat::Depth24;
};

}  // namespace g3d::mat
