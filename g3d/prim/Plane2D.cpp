#include "g3d/prim/Plane2D.h"

#include "g3d/Buffer.h"
#include "g3d/Engine.h"
#include "g3d/impl/MemoryManager.h"
#include "rt/Map.h"

namespace g3d::prim {

Plane2D* Plane2D::get() {
    static const rt::String KEY = u"g3d.prim.Plane2D";
    Engine* engine = Engine::CURRENT;
    if (auto* p = static_cast<Plane2D*>(engine->resCache->get(KEY))) return p;
    auto* p = new Plane2D();
    engine->resCache->set(KEY, p);
    return p;
}

void Plane2D::alloc(Engine* engine) {
    // (x, y, u, v) of the four corners in the order the shared quad indexes expect.
    auto* v = rt::Array<float>::of({-1, -1, 0, 1, -1, 1, 0, 0, 1, -1, 1, 1, 1, 1, 1, 0});
    buffer = Buffer::ofFloats(v, 4, {BufferFlag::Quads, BufferFlag::RawFormat});
}

void Plane2D::render(Engine* engine) {
    if (!buffer || buffer->isDisposed()) alloc(engine);
    engine->renderBuffer(buffer, engine->mem->quadIndexes, 2);
}

}  // namespace g3d::prim
