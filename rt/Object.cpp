#include "rt/Object.h"

#include "rt/Gc.h"

namespace rt {

void* Object::operator new(std::size_t bytes) { return gcAlloc(bytes); }

}  // namespace rt
