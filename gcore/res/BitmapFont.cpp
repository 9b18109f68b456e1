#include "gcore/res/BitmapFont.h"

#include "gcore/Res.h"
#include "gcore/fmt/bfnt/FontParser.h"
#include "gcore/fs/FileEntry.h"
#include "gcore/res/Any.h"
#include "gcore/res/Loader.h"

namespace gcore::res {

BitmapFont::BitmapFont(gcore::fs::FileEntry* entry) : Resource(entry), loader(Loader::currentInstance) {}

g2d::Font* BitmapFont::toFont() {
    if (font) return font;
    font = gcore::fmt::bfnt::FontParser::parse(entry->getBytes(), entry->get_path(),
                                               [this](const rt::String& path) { return resolveTile(path); });
    return font;
}

g2d::Tile* BitmapFont::resolveTile(const rt::String& path) {
    Loader* l = loader ? loader : gcore::Res::get_loader();
    rt::Int dot = path.indexOf(u".");
    rt::String ktx = (dot < 0 ? path : path.substring(0, dot)) + u".ktx";
    return l->load(l->exists(ktx) ? ktx : path)->toTile();
}

}  // namespace gcore::res
