#pragma once
// The sprite libraries game objects ask for by atlas path: every entity of a kind shares one
// library and one set of page textures, and the libraries are released in bulk when a main level
// is loaded (resetUsed, then flushCache, before the new level asks for its own). One instance
// exists, Assets::lib.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace g3d::mat {
class Texture;
}
namespace libs::gfx::slib {
class SpriteLib;
}

class AssetsLibManager : public rt::Object {
public:
    // A library kept by atlas path.
    struct CacheEntry : rt::Object {
        libs::gfx::slib::SpriteLib* lib = nullptr;
        bool used = false;  // asked for since the last resetUsed
    };
    // A level's library, kept by atlas name.
    struct LevelEntry : rt::Object {
        g3d::mat::Texture* norm = nullptr;  // disposed with the entry when set
        libs::gfx::slib::SpriteLib* slib = nullptr;
        bool used = false;
    };

    // -- life cycle --
    AssetsLibManager();

    // -- libraries --
    // The library of the atlas resource at path ("atlas/zombie.atlas"), loaded on the first
    // request and again when someone destroyed it meanwhile. A missing atlas is the loader's error.
    libs::gfx::slib::SpriteLib* get(const rt::String& path);
    // The entry of the level atlas "atlas/" + name + ".atlas", name's first character lower-cased
    // ("PrisonStart" and "prisonStart" share one entry). onReload is for a reload of the atlas,
    // which the atlas loader never notifies: it is not called.
    LevelEntry* getLevel(const rt::String& name, rt::Fn<void()> onReload = nullptr);

    // -- bulk release at a main-level change --
    // Marks every entry unused; the next flushCache releases those nobody asked for again.
    void resetUsed();
    // Destroys the unused libraries (and the normal texture of an unused level entry) and drops
    // their entries; the used ones get back any page texture that lost its GPU copy.
    void flushCache();

    rt::Map<rt::String, CacheEntry*>* cache = new rt::Map<rt::String, CacheEntry*>();
    rt::Map<rt::String, LevelEntry*>* levelCache = new rt::Map<rt::String, LevelEntry*>();
    // Every library put into either map, in loading order.
    rt::Array<libs::gfx::slib::SpriteLib*>* acache = new rt::Array<libs::gfx::slib::SpriteLib*>();
    bool shouldLoad = true;  // true after construction and resetUsed, false after flushCache
};
