#include "g3d/prim/Primitive.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "g3d/Buffer.h"
#include "g3d/Engine.h"
#include "g3d/Indexes.h"
#include "g3d/impl/MemoryManager.h"
#include "rt/Error.h"

namespace g3d::prim {

col::Bounds* Primitive::getBounds() { throw rt::Error(u"not implemented for " + toString()); }

void Primitive::alloc(Engine* engine) { throw rt::Error(u"not implemented"); }

void Primitive::render(Engine* engine) {
    if (!buffer || buffer->isDisposed()) alloc(engine);
    if (indexes) {
        engine->renderIndexed(buffer, indexes);
    } else if (buffer->hasFlag(BufferFlag::Quads)) {
        engine->renderBuffer(buffer, engine->mem->quadIndexes, 2);
    } else {
        engine->renderBuffer(buffer, engine->mem->triIndexes, 3);
    }
}

void Primitive::dispose() {
    if (buffer) {
        buffer->dispose();
        buffer = nullptr;
    }
    if (indexes) {
        indexes->dispose();
        indexes = nullptr;
    }
}

rt::String Primitive::toString() const {
    // The demangled class name ("g3d::prim::RawPrimitive") after its last "::".
    int status = 0;
    char* full = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    if (status != 0 || !full) return u"Primitive";
    rt::String name = rt::String::fromUtf8(full);
    std::free(full);
    rt::Int colon = name.lastIndexOf(u"::");
    return colon < 0 ? name : name.substr(colon + 2);
}

}  // namespace g3d::prim
