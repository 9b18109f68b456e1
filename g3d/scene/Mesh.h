#pragma once
// A scene object that draws a primitive with a material: it emits one pass object per pass of
// the material, and draws the primitive when a pass reaches it.
#include "g3d/scene/Object.h"

namespace g3d::mat {
class Material;
}
namespace g3d::prim {
class Primitive;
}

namespace g3d::scene {

class Mesh : public Object {
public:
    // Without a material, the current material setup makes one with the default properties.
    explicit Mesh(prim::Primitive* primitive, mat::Material* material = nullptr, Object* parent = nullptr);

    void draw(RenderContext* ctx) override;
    void emit(RenderContext* ctx) override;

    prim::Primitive* primitive = nullptr;
    mat::Material* material = nullptr;
};

}  // namespace g3d::scene
