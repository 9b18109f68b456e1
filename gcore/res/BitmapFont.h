#pragma once
// A bitmap font file ("fonts/exported/cyrillic_adys_12.fnt") as a resource: on first use it
// reads the file into a g2d::Font (gcore::fmt::bfnt::FontParser), its glyphs cut from the page
// image, which is taken as KTX when the archive has one of the same base name.
#include "gcore/res/Resource.h"

namespace g2d {
class Font;
class Tile;
}  // namespace g2d

namespace gcore::res {

class Loader;

class BitmapFont : public Resource {
public:
    // Keeps the loader that is making it, to find its page images later.
    explicit BitmapFont(gcore::fs::FileEntry* entry);
    static constexpr const char16_t* NAME = u"gcore.res.BitmapFont";
    rt::String className() const override { return rt::String::fromUnits(NAME); }

    // Parsed on the first call, the same font afterwards.
    g2d::Font* toFont();
    // The page image's tile: path up to its first "." + ".ktx" when the loader has that file,
    // else path itself.
    g2d::Tile* resolveTile(const rt::String& path);

    Loader* loader = nullptr;
    g2d::Font* font = nullptr;
};

}  // namespace gcore::res
