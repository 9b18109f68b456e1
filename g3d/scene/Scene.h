#pragma once
// The 3D scene of the application, drawn before the 2D scene. The game draws nothing in 3D: the
// scene stays empty, and rendering it only moves its context's time on.
#include "rt/Object.h"

namespace g3d {
class Engine;
}
namespace g3d::impl {
class RenderContext;
}

namespace g3d::scene {

class Scene : public rt::Object {
public:
    Scene();
    void render(Engine* engine);

    impl::RenderContext* ctx = nullptr;
};

}  // namespace g3d::scene
