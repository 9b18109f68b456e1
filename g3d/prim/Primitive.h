#pragma once
// Base of drawable geometry: a vertex buffer and an optional index buffer, (re-)allocated on
// demand and drawn through the engine. Quad and triangle-list primitives have no index buffer
// of their own: they draw over the memory manager's shared ones.
#include "rt/Object.h"
#include "rt/String.h"

namespace g3d {
class Buffer;
class Engine;
class Indexes;
}  // namespace g3d
namespace g3d::col {
class Bounds;
}

namespace g3d::prim {

class Primitive : public rt::Object {
public:
    virtual col::Bounds* getBounds();
    // Builds the buffers; called again after they were lost.
    virtual void alloc(Engine* engine);
    virtual void render(Engine* engine);
    // Returns the vertex buffer chain and releases the index buffer.
    virtual void dispose();
    // The class name without its package: "RawPrimitive".
    rt::String toString() const;

    Buffer* buffer = nullptr;
    Indexes* indexes = nullptr;  // null for quads and triangle lists
};

}  // namespace g3d::prim
