#include "g3d/impl/TextureCache.h"

#include "g3d/mat/DepthBuffer.h"
#include "g3d/mat/Texture.h"

namespace g3d::impl {

TextureCache::TextureCache(RenderContext* ctx)
    : defaultDepthBuffer(mat::DepthBuffer::getDefault()), ctx(ctx), defaultFormat(mat::Texture::nativeFormat) {}

void TextureCache::begin() {
    while (cache->length() > position) cache->pop()->dispose();
    position = 0;
}

mat::Texture* TextureCache::allocTarget(rt::String name, rt::Int width, rt::Int height, bool defaultDepth,
                                        std::optional<gcore::PixelFormat> format,
                                        rt::Array<mat::TextureFlags>* flags) {
    gcore::PixelFormat fmt = format.value_or(defaultFormat);
    mat::Texture* t = cache->get(position);
    if (!t || t->isDisposed() || t->width != width || t->height != height || t->format != fmt) {
        if (t) t->dispose();
        t = flags ? new mat::Texture(width, height, flags, fmt)
                  : new mat::Texture(width, height, {mat::TextureFlags::Target}, fmt);
        cache->set(position, t);
    }
    t->depthBuffer = defaultDepth ? defaultDepthBuffer : nullptr;
    t->setName(name);
    position++;
    return t;
}

void TextureCache::dispose() {
    for (mat::Texture* t : *cache) t->dispose();
    cache->clear();
    position = 0;
}

}  // namespace g3d::impl
