#pragma once
// Turns a texture atlas into a sprite library: entry names give groups and frame numbers
// ("walk_3" is frame 3 of walk, "coin3" also a group of its own), a "_mobiScale@0.5" suffix
// scales a picture, ".tag" suffixes choose between variants of one picture, the atlas pages
// become the library's pages, every group gets its default play order and names with a folder
// get a short alias. Large atlases take a while: the loading screen's tick is called between
// steps.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace gcore::res {
class Atlas;
}

namespace libs::gfx::slib {
class SpriteLib;
}

namespace libs::gfx::slib::assets {

class Atlas {
public:
    // oneBased: groups whose entry names count frames from 1; tagOrder: tag words, most
    // wanted first. Fails as the resource loader does for a missing or unreadable atlas.
    static SpriteLib* load(const rt::String& path, rt::Array<rt::String>* oneBased = nullptr,
                           rt::Array<rt::String>* tagOrder = nullptr);
    // path only names the atlas in warnings.
    static SpriteLib* convertToSlib(gcore::res::Atlas* atlas, rt::Map<rt::String, bool>* oneBasedSet,
                                    rt::Map<rt::String, rt::Int>* tagPriority, const rt::String& path);
    // The loading screen's tick, when one is set.
    static void ltick();

    // Play order [0 .. n - 1] by frame count n, shared by every library (counts up to 255).
    static inline rt::Array<rt::Array<rt::Int>*>* CACHE_ANIMS = new rt::Array<rt::Array<rt::Int>*>();
    static inline rt::Fn<void()> LOADING_TICK_FUN;
};

}  // namespace libs::gfx::slib::assets
