#include "g3d/mat/Texture.h"

#include "g3d/Engine.h"
#include "g3d/impl/Driver.h"
#include "g3d/impl/MemoryManager.h"
#include "gcore/BitmapData.h"
#include "gcore/Pixels.h"
#include "gcore/fmt/ktx/Data.h"
#include "rt/Error.h"
#include "rt/Map.h"
#include "rt/Num.h"

namespace g3d::mat {

namespace {

rt::Int alphaByte(rt::Float alpha) {
    rt::Int a = rt::toInt(alpha * 255);
    return a < 0 ? 0 : a > 255 ? 255 : a;
}

}  // namespace

Texture::Texture(rt::Int width, rt::Int height, rt::Array<TextureFlags>* flags,
                 std::optional<gcore::PixelFormat> format)
    : width(width), height(height) {
    rt::Int bits = 0;
    if (flags)
        for (TextureFlags f : *flags) bits |= flagBit(f);
    setup(bits, format);
}

Texture::Texture(rt::Int width, rt::Int height, std::initializer_list<TextureFlags> flags,
                 std::optional<gcore::PixelFormat> format)
    : width(width), height(height) {
    rt::Int bits = 0;
    for (TextureFlags f : flags) bits |= flagBit(f);
    setup(bits, format);
}

void Texture::setup(rt::Int flagBits, std::optional<gcore::PixelFormat> format) {
    mem = Engine::CURRENT ? Engine::CURRENT->mem : nullptr;
    this->format = format.value_or(nativeFormat);
    id = ++UID;
    flags = flagBits;
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height)) flags |= flagBit(TextureFlags::IsNPOT);
    // A render target's content is simply drawn again after it was lost.
    if (hasFlag(TextureFlags::Target)) realloc = [] {};
    mipMap = hasFlag(TextureFlags::MipMapped) ? MipMap::Nearest : MipMap::None;
    filter = Filter::Linear;
    wrap = Wrap::Clamp;
    bits = static_cast<rt::Int>(mipMap) | static_cast<rt::Int>(filter) << 3 | static_cast<rt::Int>(wrap) << 6;
    if (!hasFlag(TextureFlags::NoAlloc)) alloc();
}

void Texture::alloc() {
    if (t) return;
    if (hasFlag(TextureFlags::CompressedTexture))
        mem->allocCompressedTexture(this);
    else
        mem->allocTexture(this);
}

void Texture::dispose() {
    if (t) mem->deleteTexture(this);
}

void Texture::resize(rt::Int width, rt::Int height) {
    dispose();
    flags &= ~flagBit(TextureFlags::IsNPOT);
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height)) flags |= flagBit(TextureFlags::IsNPOT);
    this->width = width;
    this->height = height;
    if (!hasFlag(TextureFlags::NoAlloc)) alloc();
}

void Texture::preventAutoDispose() { lastFrame = 0x7FFFFFFF; }

bool Texture::isSRGB() const {
    return format == gcore::PixelFormat::SRGB || format == gcore::PixelFormat::SRGB_ALPHA;
}

rt::String Texture::toString() const {
    rt::String n = name.isNull() ? u"Texture_" + rt::String::ofInt(id) : name;
    return n + u"(" + rt::String::ofInt(width) + u"x" + rt::String::ofInt(height) + u")";
}

void Texture::set_mipMap(MipMap m) {
    mipMap = m;
    bits = (bits & ~(3 << 0)) | static_cast<rt::Int>(m) << 0;
}

void Texture::set_filter(Filter f) {
    filter = f;
    bits = (bits & ~(3 << 3)) | static_cast<rt::Int>(f) << 3;
}

void Texture::set_wrap(Wrap w) {
    wrap = w;
    bits = (bits & ~(3 << 6)) | static_cast<rt::Int>(w) << 6;
}

void Texture::clear(rt::Int color, rt::Float alpha, rt::Int layer) {
    alloc();
    if (width == 1 && height == 1) {
        // One pixel is cheaper to upload than to render into.
        rt::Int r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
        auto* bytes = rt::Bytes::alloc(4);
        switch (nativeFormat) {
            case gcore::PixelFormat::RGBA:
                bytes->set(0, r), bytes->set(1, g), bytes->set(2, b);
                break;
            case gcore::PixelFormat::BGRA:
                bytes->set(0, b), bytes->set(1, g), bytes->set(2, r);
                break;
            default:
                throw rt::Error(u"TODO");
        }
        bytes->set(3, alphaByte(alpha));
        auto* pixels = new gcore::Pixels(1, 1, bytes, nativeFormat);
        if (layer < 0) {
            for (rt::Int i = 0; i < get_layerCount(); i++) uploadPixels(pixels, 0, i);
        } else {
            uploadPixels(pixels, 0, layer);
        }
        return;
    }
    rt::Float a = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha;
    rt::Int argb = color | rt::toInt(a * 255) << 24;
    Engine* engine = Engine::CURRENT;
    rt::Int first = layer < 0 ? 0 : layer;
    rt::Int last = layer < 0 ? get_layerCount() - 1 : layer;
    for (rt::Int i = first; i <= last; i++) {
        engine->pushTarget(this, i);
        engine->clear(argb);
        engine->popTarget();
    }
}

void Texture::checkSize(rt::Int dataWidth, rt::Int dataHeight, rt::Int mipLevel) const {
    if (dataWidth == 1 && dataHeight == 1) return;
    rt::Int w = width >> mipLevel, h = height >> mipLevel;
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    if (dataWidth != w || dataHeight != h)
        throw rt::Error(u"Invalid upload size : " + rt::String::ofInt(dataWidth) + u"x" + rt::String::ofInt(dataHeight) +
                        u" should be " + rt::String::ofInt(w) + u"x" + rt::String::ofInt(h));
}

void Texture::uploadPixels(gcore::Pixels* pixels, rt::Int mipLevel, rt::Int side) {
    alloc();
    checkSize(pixels->width, pixels->height, mipLevel);
    // Without a GPU texture (the context is lost) there is nothing to fill.
    if (!t) return;
    mem->driver->uploadTexturePixels(this, pixels, mipLevel, side);
    flags |= flagBit(TextureFlags::WasCleared);
    checkMipMapGen(mipLevel, side);
}

void Texture::uploadBitmap(gcore::BitmapData* bmp, rt::Int mipLevel, rt::Int side) {
    alloc();
    checkSize(bmp->data->width, bmp->data->height, mipLevel);
    if (!t) return;
    mem->driver->uploadTextureBitmap(this, bmp, mipLevel, side);
    flags |= flagBit(TextureFlags::WasCleared);
    checkMipMapGen(mipLevel, side);
}

void Texture::uploadCompressedData(rt::Bytes* bytes, rt::Int width, rt::Int height, rt::Int mipLevel,
                                   rt::Int side) {
    alloc();
    checkSize(width, height, mipLevel);
    if (!t) return;
    mem->driver->uploadTextureCompressed(this, bytes, width, height, mipLevel, side);
    flags |= flagBit(TextureFlags::WasCleared);
    checkMipMapGen(mipLevel, side);
}

void Texture::uploadKTX(gcore::fmt::ktx::Data* ktx, rt::Int side) {
    for (rt::Int level = 0; level < ktx->numberOfMipmapLevels; level++) {
        gcore::fmt::ktx::Mip* mip = (*ktx->mips)[level];
        uploadCompressedData((*mip->faces)[0], mip->width, mip->height, level, side);
    }
}

void Texture::asKTX(gcore::fmt::ktx::Data* ktx) {
    format = ktx->format;
    for (TextureFlags f : *ktx->flags) flags |= flagBit(f);
    if (width != ktx->width || height != ktx->height) resize(ktx->width, ktx->height);
}

void Texture::checkMipMapGen(rt::Int mipLevel, rt::Int side) {
    if (mipLevel != 0 || !hasFlag(TextureFlags::MipMapped) || hasFlag(TextureFlags::ManualMipMapGen)) return;
    // A cube is complete only once its last face is uploaded.
    if (hasFlag(TextureFlags::Cube) && side != 5) return;
    mem->driver->generateMipMaps(this);
}

gcore::Pixels* Texture::capturePixels(rt::Int face, rt::Int mipLevel) {
    // Pinned while read back, so that an eviction cannot take it.
    rt::Int old = lastFrame;
    lastFrame = 0x7FFFFFFF;
    gcore::Pixels* pixels = nullptr;
    try {
        pixels = mem->driver->capturePixels(this, face, mipLevel);
    } catch (...) {
        lastFrame = old;
        throw;
    }
    lastFrame = old;
    return pixels;
}

Texture* Texture::fromPixels(gcore::Pixels* pixels) {
    auto* t = new Texture(pixels->width, pixels->height);
    t->uploadPixels(pixels);
    return t;
}

Texture* Texture::fromColor(rt::Int color, rt::Float alpha) {
    rt::Int key = alphaByte(alpha) << 24 | (color & 0xFFFFFF);
    Engine* engine = Engine::CURRENT;
    if (Texture* cached = engine->textureColorCache->get(key)) return cached;
    auto* t = new Texture(1, 1);
    t->clear(color, alpha);
    t->realloc = [t, color, alpha] { t->clear(color, alpha); };
    engine->textureColorCache->set(key, t);
    return t;
}

Texture* Texture::defaultCubeTexture() {
    static const rt::String KEY = u"g3d.mat.Texture";
    Engine* engine = Engine::CURRENT;
    if (auto* cached = static_cast<Texture*>(engine->resCache->get(KEY))) return cached;
    auto* t = new Texture(1, 1, {TextureFlags::Cube});
    t->clear(0x202020);
    t->realloc = [t] { t->clear(0x202020); };
    engine->resCache->set(KEY, t);
    return t;
}

}  // namespace g3d::mat
