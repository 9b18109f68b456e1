#pragma once
// Every picture file as a resource: it recognises the format from the file's first bytes
// (JPEG, PNG, GIF, TGA, KTX), learns the size from the header alone, and decodes into a CPU
// pixel buffer on demand (libpng, TurboJPEG, giflib; TGA and KTX by our own readers). Pictures
// can come from outside (news downloads), so header walks are bounded by the data and decode
// sizes are checked before anything is allocated. The image owns the one texture made from its
// file, and refills it whenever the renderer loses its GPU memory.
#include <optional>

#include "g3d/mat/Filter.h"
#include "gcore/PixelFormat.h"
#include "gcore/res/Resource.h"
#include "rt/Bytes.h"
#include "rt/Fn.h"

namespace gcore {
class Pixels;
}
namespace gcore::fs {
class LoadedBitmap;
}
namespace g3d::mat {
class Texture;
}
namespace g2d {
class Tile;
}

namespace gcore::res {

// What the header tells: the size and the kind of file.
class ImageInfo : public rt::Object {
public:
    static constexpr rt::Int JPG = 0, PNG = 1, GIF = 2, TGA = 3, KTX = 4;
    rt::Int width = 0;
    rt::Int height = 0;
    rt::Int format = 0;  // one of the kinds above
};

class Image : public Resource {
public:
    explicit Image(gcore::fs::FileEntry* entry) : Resource(entry) {}
    static constexpr const char16_t* NAME = u"gcore.res.Image";
    rt::String className() const override { return rt::String::fromUnits(NAME); }

    // -- header --
    // Computed once, then kept. "Unsupported texture format " + path for an unknown file,
    // "Corrupted image header " + path for a header that runs out or makes no sense.
    ImageInfo* getSize();
    rt::Int getFormat() { return getSize()->format; }
    // The header walk over a whole file; extension decides TGA (no magic of its own), path only
    // names the file in errors.
    static ImageInfo* detect(const rt::Bytes* bytes, const rt::String& extension, const rt::String& path);

    // -- decoding --
    // The pixels in the given format (BGRA for JPEG and PNG when none is given), flipped when
    // asked.
    Pixels* getPixels(std::optional<PixelFormat> format = std::nullopt, std::optional<bool> flipY = std::nullopt);
    // nullptr when the data does not decode to exactly width x height.
    static Pixels* decodeJPG(const rt::Bytes* bytes, rt::Int width, rt::Int height, PixelFormat format, bool flipY);
    static Pixels* decodePNG(const rt::Bytes* bytes, rt::Int width, rt::Int height, PixelFormat format, bool flipY);
    // The first frame over the whole logical screen, BGRA; transparent outside the frame.
    static Pixels* decodeGIF(const rt::Bytes* bytes);
    // Uncompressed 32-bit true colour only, into ARGB.
    static Pixels* decodeTGA(const rt::Bytes* bytes);

    // -- the texture --
    // The image's texture: made and filled on the first call (sides raised to powers of two
    // unless ALLOW_NPOT), the same object afterwards.
    g3d::mat::Texture* toTexture();
    // A new tile over the image's texture, cut to the image's own size: a texture raised to
    // powers of two is larger than the picture, and its padding must not show.
    g2d::Tile* toTile();
    // (Re)fills the texture from the file; installed as the texture's reload hook.
    void loadTexture();
    // After the file changed: takes the new size and fills the texture again.
    void watchCallb();

    // -- filling textures --
    // Runs a texture fill; a failing fill waits 0.1 s and runs again, and after FILL_TRIES
    // failures the last error is raised instead of retrying for ever.
    static void retryFill(rt::Fn<void()> step);
    static constexpr rt::Int FILL_TRIES = 3;

    // Image textures may have sides that are not powers of two.
    static bool ALLOW_NPOT;
    static g3d::mat::Filter DEFAULT_FILTER;
    // Fill textures from the bitmap the entry's platform decodes (loadBitmap) instead of from our
    // own decoders: the texture is marked Loading until the bitmap arrives, then filled, and the
    // callbacks in its waitLoads run. Off in this program: none of its entries decodes bitmaps.
    static bool DEFAULT_ASYNC;
    static bool ENABLE_AUTO_WATCH;

    g3d::mat::Texture* tex = nullptr;
    ImageInfo* inf = nullptr;

private:
    // Fills the texture from a bitmap the entry decoded (the asynchronous path); a bitmap of
    // another size than the texture's is padded to it.
    void fillFromBitmap(gcore::fs::LoadedBitmap* loaded);
};

}  // namespace gcore::res
