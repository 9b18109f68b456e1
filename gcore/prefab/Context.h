#pragma once
// Where prefab nodes build their part of a scene: the local 2D and 3D parents and the context
// shared by a whole instance.
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace g2d {
class Object;
}
namespace g3d::scene {
class Object;
}
namespace g3d::prim {
class ModelCache;
}

namespace gcore::prefab {

class Prefab;
class Context;

class ContextShared : public rt::Object {
public:
    ContextShared();

    g2d::Object* root2d = nullptr;
    g3d::scene::Object* root3d = nullptr;
    rt::Map<Prefab*, Context*>* contexts = nullptr;
    rt::Map<Prefab*, rt::Object*>* references = nullptr;
    g3d::prim::ModelCache* cache = nullptr;
    rt::Map<rt::String, rt::Object*>* shaderCache = nullptr;
};

class Context : public rt::Object {
public:
    // Makes the shared context when absent and takes its roots as the local parents.
    void init();

    g2d::Object* local2d = nullptr;
    g3d::scene::Object* local3d = nullptr;
    ContextShared* shared = nullptr;
};

}  // namespace gcore::prefab
