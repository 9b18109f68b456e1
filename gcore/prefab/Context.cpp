#include "gcore/prefab/Context.h"

#include "g2d/Object.h"
#include "g3d/prim/ModelCache.h"
#include "g3d/scene/Object.h"

namespace gcore::prefab {

ContextShared::ContextShared() {
    root2d = new g2d::Object();
    root3d = new g3d::scene::Object();
    contexts = new rt::Map<Prefab*, Context*>();
    references = new rt::Map<Prefab*, rt::Object*>();
    cache = new g3d::prim::ModelCache();
    shaderCache = new rt::Map<rt::String, rt::Object*>();
}

void Context::init() {
    if (!shared) shared = new ContextShared();
    local2d = shared->root2d;
    local3d = shared->root3d;
}

}  // namespace gcore::prefab
