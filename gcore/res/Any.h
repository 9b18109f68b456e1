#pragma once
// The untyped handle of a plain load: it turns itself into a typed resource on request, through
// its loader's cache, keyed by the entry's path.
#include "gcore/res/Loader.h"
#include "gcore/res/Resource.h"

namespace gcore::res {

class Image;
class Sound;
}  // namespace gcore::res
namespace g3d::mat {
class Texture;
}
namespace g2d {
class Tile;
}
namespace gcore::res {

class Any : public Resource {
public:
    Any(Loader* loader, gcore::fs::FileEntry* entry) : Resource(entry), loader(loader) {}
    static constexpr const char16_t* NAME = u"gcore.res.Any";
    rt::String className() const override { return rt::String::fromUnits(NAME); }

    Image* toImage();
    // The image's texture (made on the first request for the path).
    g3d::mat::Texture* toTexture();
    // A new tile over the whole image each call, sharing the image's one texture.
    g2d::Tile* toTile();
    // The whole file as UTF-8, read each call.
    rt::String toText();
    Sound* toSound();
    template <class T>
    T* to() {
        return loader->loadCache<T>(path());
    }

    Loader* loader = nullptr;

private:
    rt::String path();
};

}  // namespace gcore::res
