#pragma once
// A GPU texture: size, pixel format, flags, sampler settings and the GPU handle, which the
// memory manager allocates on demand. A texture with a re-creation function (`realloc`) can
// be evicted and survives a lost context: it is re-allocated empty and refilled on next use.
#include <initializer_list>
#include <optional>

#include "g3d/impl/TextureHandle.h"
#include "g3d/mat/Filter.h"
#include "g3d/mat/MipMap.h"
#include "g3d/mat/TextureFlags.h"
#include "g3d/mat/Wrap.h"
#include "gcore/PixelFormat.h"
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace gcore {
class BitmapData;
class Pixels;
}  // namespace gcore
namespace gcore::fmt::ktx {
class Data;
}
namespace g3d::impl {
class MemoryManager;
}

namespace g3d::mat {

class DepthBuffer;

class Texture : public rt::Object {
public:
    // -- life cycle --
    // Allocated at once unless NoAlloc; format defaults to nativeFormat.
    Texture(rt::Int width, rt::Int height, rt::Array<TextureFlags>* flags = nullptr,
            std::optional<gcore::PixelFormat> format = std::nullopt);
    Texture(rt::Int width, rt::Int height, std::initializer_list<TextureFlags> flags,
            std::optional<gcore::PixelFormat> format = std::nullopt);
    // Allocates the GPU texture when there is none.
    void alloc();
    // Frees the GPU texture; the object stays usable.
    void dispose();
    // No GPU texture and no way to re-create one.
    bool isDisposed() const { return t == nullptr && !realloc; }
    // Frees the GPU texture, takes the new size and allocates again unless NoAlloc.
    void resize(rt::Int width, rt::Int height);
    // Sorts last for eviction.
    void preventAutoDispose();

    // -- description --
    rt::Int get_layerCount() const { return hasFlag(TextureFlags::Cube) ? 6 : 1; }
    bool isSRGB() const;
    bool hasFlag(TextureFlags f) const { return (flags & flagBit(f)) != 0; }
    void setName(rt::String name) { this->name = name; }
    // The name (or "Texture_" + id) and the size: "Texture_3(64x32)".
    rt::String toString() const;

    // -- sampler (kept in step with bits) --
    void set_mipMap(MipMap m);
    void set_filter(Filter f);
    void set_wrap(Wrap w);

    // -- contents --
    // Fills with 0xRRGGBB and alpha; every layer when layer < 0.
    void clear(rt::Int color, rt::Float alpha = 1.0, rt::Int layer = -1);
    // The data's size must be the texture's at that mip level (1 x 1 data always fits).
    void uploadPixels(gcore::Pixels* pixels, rt::Int mipLevel = 0, rt::Int side = 0);
    void uploadBitmap(gcore::BitmapData* bmp, rt::Int mipLevel = 0, rt::Int side = 0);
    void uploadCompressedData(rt::Bytes* bytes, rt::Int width, rt::Int height, rt::Int mipLevel = 0,
                              rt::Int side = 0);
    // Every mip level of a KTX texture (face 0 of each), as layer `side`.
    void uploadKTX(gcore::fmt::ktx::Data* ktx, rt::Int side = 0);
    // Takes the KTX texture's format, flags and size.
    void asKTX(gcore::fmt::ktx::Data* ktx);
    // Builds the mip chain after level 0 was uploaded (after the last face of a cube).
    void checkMipMapGen(rt::Int mipLevel, rt::Int side);
    gcore::Pixels* capturePixels(rt::Int face = 0, rt::Int mipLevel = 0);

    // -- shared textures --
    static Texture* fromPixels(gcore::Pixels* pixels);
    // A 1 x 1 texture of a colour, one per colour and alpha for the current engine.
    static Texture* fromColor(rt::Int color, rt::Float alpha = 1.0);
    // A 1 x 1 cube of 0x202020, one per engine.
    static Texture* defaultCubeTexture();

    static inline rt::Int UID = 0;
    static inline gcore::PixelFormat nativeFormat = gcore::PixelFormat::RGBA;

    impl::TextureHandle* t = nullptr;  // null when not allocated
    impl::MemoryManager* mem = nullptr;
    rt::Int id = 0;
    rt::String name;
    rt::Int width = 0;
    rt::Int height = 0;
    rt::Int flags = 0;  // bit set of TextureFlags
    gcore::PixelFormat format = gcore::PixelFormat::RGBA;
    rt::Int lastFrame = 0;  // frame of last use, the eviction clock; 0x7FFFFFFF pins it
    // Sampler state: mipMap index in bits 0-1, filter in bits 3-4, wrap in bits 6-7.
    rt::Int bits = 0;
    rt::Array<rt::Fn<void()>>* waitLoads = nullptr;  // callbacks waiting for an asynchronous load
    MipMap mipMap = MipMap::None;
    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Clamp;
    rt::Fn<void()> realloc;  // re-creation: called after the texture was re-allocated empty
    DepthBuffer* depthBuffer = nullptr;  // attached when rendering into it

private:
    void setup(rt::Int flagBits, std::optional<gcore::PixelFormat> format);
    void checkSize(rt::Int dataWidth, rt::Int dataHeight, rt::Int mipLevel) const;
    static bool isPowerOfTwo(rt::Int v) { return (v & (v - 1)) == 0; }
};

}  // namespace g3d::mat
