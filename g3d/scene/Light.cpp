#include "g3d/scene/Light.h"

#include "g3d/scene/RenderContext.h"

namespace g3d::scene {

Light::Light(gsl::Shader* shader, Object* parent) : Object(parent), shader(shader) {}

void Light::emit(RenderContext* ctx) { ctx->emitLight(this); }

}  // namespace g3d::scene
