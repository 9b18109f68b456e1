#include "g3d/scene/Mesh.h"

#include "g3d/mat/Material.h"
#include "g3d/mat/MaterialSetup.h"
#include "g3d/mat/Pass.h"
#include "g3d/pass/Object.h"
#include "g3d/prim/Primitive.h"
#include "g3d/scene/RenderContext.h"

namespace g3d::scene {

Mesh::Mesh(prim::Primitive* primitive, mat::Material* material, Object* parent)
    : Object(parent), primitive(primitive), material(material) {
    if (!this->material) {
        this->material = mat::MaterialSetup::get_current()->createMaterial();
        this->material->props = this->material->getDefaultProps();
        this->material->refreshProps();
    }
}

void Mesh::draw(RenderContext* ctx) { primitive->render(ctx->engine); }

void Mesh::emit(RenderContext* ctx) {
    for (mat::Pass* p = material->passes; p; p = p->nextPass) ctx->emitPass(p, this)->index = 0;
}

}  // namespace g3d::scene
