#pragma once
// A node of the shader cache's search tree: the path from the root follows the instance ids of
// a draw's shaders, one level per shader, to the runtime shader linked from them.
#include "rt/Map.h"
#include "rt/Object.h"

namespace gsl {

class RuntimeShader;

class SearchMap : public rt::Object {
public:
    // The child under an instance id, made when missing.
    SearchMap* child(rt::Int instanceId);

    RuntimeShader* linked = nullptr;
    rt::Map<rt::Int, SearchMap*>* next = nullptr;  // made on first use
};

}  // namespace gsl
