#include "libs/gfx/MultiTileObject_g2d_QuadTileGroup.h"

namespace libs::gfx {

void MultiTileObject_g2d_QuadTileGroup::addShader(gsl::Shader* shader) {
    for (const auto& e : *objectsByTextureId) e.value->addShader(shader);
}

void MultiTileObject_g2d_QuadTileGroup::setAlpha(rt::Float alpha) {
    for (const auto& e : *objectsByTextureId) e.value->alpha = alpha;
}

void MultiTileObject_g2d_QuadTileGroup::setVisibility(bool visible) {
    // The visibility setter changes nothing and tells no one when the value is the same.
    for (const auto& e : *objectsByTextureId) e.value->set_visible(visible);
}

}  // namespace libs::gfx
