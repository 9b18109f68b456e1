#include "libs/gfx/MultiTileObject_libs_gfx_slib_HSpriteBatch.h"

namespace libs::gfx {

void MultiTileObject_libs_gfx_slib_HSpriteBatch::remove() {
    for (const auto& e : *objectsByTextureId) e.value->remove();
}

}  // namespace libs::gfx
