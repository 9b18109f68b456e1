#include "g3d/mat/DepthBuffer.h"

#include "g3d/Engine.h"
#include "g3d/impl/Driver.h"
#include "g3d/impl/MemoryManager.h"

namespace g3d::mat {

DepthBuffer::DepthBuffer(rt::Int width, rt::Int height) : width(width), height(height) {
    if (width >= 1) alloc();
}

DepthBuffer* DepthBuffer::getDefault() {
    return Engine::CURRENT ? Engine::CURRENT->driver->getDefaultDepthBuffer() : nullptr;
}

void DepthBuffer::alloc() {
    if (!b) Engine::CURRENT->mem->allocDepth(this);
}

void DepthBuffer::dispose() {
    if (b) Engine::CURRENT->mem->deleteDepth(this);
    b = nullptr;
}

}  // namespace g3d::mat
