#pragma once
// The 3D scene's per-frame drawing context: the camera and scene of the frame, the pass objects
// and lights emitted by the tree, the globals that passes publish for later passes (depth
// map, shadow data), and the pools that make a frame allocate nothing once warmed up: pass
// objects and shader-list nodes are handed out during the frame and all taken back by done().
#include "g3d/impl/RenderContext.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"

namespace gsl {
class Shader;
class ShaderList;
}  // namespace gsl
namespace g3d {
class Camera;
}
namespace g3d::mat {
class Pass;
}
namespace g3d::pass {
class Object;
}
namespace g3d::scene::_RenderContext {
class SharedGlobal;
}

namespace g3d::scene {

class Light;
class LightSystem;
class Object;
class Scene;

class RenderContext : public impl::RenderContext {
public:
    // -- per frame --
    void start();
    void done();
    // A pass object for obj drawn by pass, put at the head of passes (so the list is in reverse
    // emission order).
    pass::Object* emitPass(mat::Pass* pass, scene::Object* obj);
    void emitLight(Light* l);
    // A shader-list node from the frame's cache.
    gsl::ShaderList* allocShaderList(gsl::Shader* s, gsl::ShaderList* next);
    // Publishes a global for the passes drawn after.
    void setGlobalID(rt::Int gid, const rt::Dyn& value);

    Camera* camera = nullptr;
    Scene* scene = nullptr;
    pass::Object* drawPass = nullptr;
    bool computingStatic = false;
    rt::Array<_RenderContext::SharedGlobal*>* sharedGlobals = nullptr;
    LightSystem* lightSystem = nullptr;
    rt::Fn<void()> uploadParams;           // re-uploads the current draw's parameters
    gsl::ShaderList* extraShaders = nullptr;  // added to every pass object
    bool visibleFlag = true;               // false inside hidden subtrees during syncRec
    pass::Object* pool = nullptr;
    pass::Object* firstAlloc = nullptr;
    rt::Array<gsl::ShaderList*>* cachedShaderList = new rt::Array<gsl::ShaderList*>();
    rt::Int cachedPos = 0;
    pass::Object* passes = nullptr;
    Light* lights = nullptr;
};

}  // namespace g3d::scene
