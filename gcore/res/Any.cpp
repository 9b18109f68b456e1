#include "gcore/res/Any.h"

#include "gcore/fs/FileEntry.h"
#include "gcore/res/Image.h"
#include "gcore/res/Sound.h"

namespace gcore::res {

Image* Any::toImage() { return loader->loadCache<Image>(path()); }

g3d::mat::Texture* Any::toTexture() { return toImage()->toTexture(); }

g2d::Tile* Any::toTile() { return toImage()->toTile(); }

rt::String Any::toText() { return entry->getText(); }

Sound* Any::toSound() { return loader->loadCache<Sound>(path()); }

rt::String Any::path() { return entry->get_path(); }

}  // namespace gcore::res
