#include "g3d/impl/Driver.h"

#include "rt/Error.h"

namespace g3d::impl {

void Driver::generateMipMaps(mat::Texture* texture) {
    throw rt::Error(u"Mipmaps auto generation is not supported on this platform");
}

gcore::Pixels* Driver::capturePixels(mat::Texture* tex, rt::Int layer, rt::Int mipLevel) {
    throw rt::Error(u"Can't capture pixels on this platform");
}

rt::Bytes* Driver::captureRenderBuffer(rt::Int width, rt::Int height) {
    throw rt::Error(u"Can't capture pixels on this platform");
}

}  // namespace g3d::impl
