#pragma once
// The renderer the scene gets by default: the shadow, depth and normal groups into their own
// targets first (each only when present), then into the current target the opaque "default"
// group nearest first, the "alpha" group farthest first and the "additive" group as emitted.
#include "g3d/scene/Renderer.h"

namespace g3d::pass {
class DefaultShadowMap;
}

namespace g3d::scene {

class DefaultRenderer : public Renderer {
public:
    DefaultRenderer();

    void render() override;
    void renderPass(pass::Base* p, pass::Object* list);

    pass::Base* depth = nullptr;
    pass::Base* normal = nullptr;
    pass::DefaultShadowMap* shadow = nullptr;
};

}  // namespace g3d::scene
