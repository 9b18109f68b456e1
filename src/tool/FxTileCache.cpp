#include "tool/FxTileCache.h"

#include "libs/gfx/slib/LibGroup.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "rt/Error.h"
#include "tool/FxTile.h"

namespace tool {

namespace {

#define VV_FX_TILE_NAME(name) u"" #name,
const char16_t* const NAMES[] = {VV_FX_TILE_LISTS(VV_FX_TILE_NAME)};
#undef VV_FX_TILE_NAME
static_assert(sizeof(NAMES) / sizeof(NAMES[0]) == FxTileCache::COUNT);

rt::Array<FxTile*>* cut(libs::gfx::slib::SpriteLib* library, rt::Int id) {
    rt::String g = FxTileCache::groupName(id);
    if (!library->hasFrames(g)) throw rt::Error(u"Unknown group " + g);
    rt::Array<libs::gfx::slib::FrameData*>* frames = library->lookupGroup(g)->frames;
    auto* out = new rt::Array<FxTile*>();
    for (rt::Int f = 0; f < frames->length(); f++) out->push(new FxTile(id, library->getTile(g, f)));
    return out;
}

}  // namespace

FxTileCache::FxTileCache(libs::gfx::slib::SpriteLib* library) {
    rt::Int id = 0;
#define VV_FX_TILE_CUT(name)         \
    _##name = cut(library, id++);    \
    lists->push(_##name);
    VV_FX_TILE_LISTS(VV_FX_TILE_CUT)
#undef VV_FX_TILE_CUT
}

rt::String FxTileCache::groupName(rt::Int i) { return rt::String::fromUnits(NAMES[i]); }

}  // namespace tool
