#include "AssetsLibManager.h"

#include "g3d/mat/Texture.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"

using libs::gfx::slib::SpriteLib;

namespace {

bool released(SpriteLib* lib) { return !lib->pages || lib->pages->isEmpty(); }

}  // namespace

AssetsLibManager::AssetsLibManager() = default;

SpriteLib* AssetsLibManager::get(const rt::String& path) {
    if (!path.isNull()) {
        if (CacheEntry* e = cache->get(path)) {
            if (!released(e->lib)) {
                e->used = true;
                return e->lib;
            }
            // Released elsewhere while still cached: load it again under the same path.
            cache->remove(path);
        }
    }
    auto* e = new CacheEntry();
    e->used = true;
    e->lib = libs::gfx::slib::assets::Atlas::load(path);
    cache->set(path, e);
    acache->push(e->lib);
    return e->lib;
}

AssetsLibManager::LevelEntry* AssetsLibManager::getLevel(const rt::String& name, rt::Fn<void()> onReload) {
    (void)onReload;
    rt::String key = name.substr(0, 1).toLowerCase() + name.substr(1);
    if (LevelEntry* e = levelCache->get(key)) {
        e->used = true;
        return e;
    }
    auto* e = new LevelEntry();
    e->slib = libs::gfx::slib::assets::Atlas::load(u"atlas/" + key + u".atlas");
    e->used = true;
    levelCache->set(key, e);
    acache->push(e->slib);
    return e;
}

void AssetsLibManager::resetUsed() {
    for (const auto& kv : *cache) kv.value->used = false;
    for (const auto& kv : *levelCache) kv.value->used = false;
    shouldLoad = true;
}

void AssetsLibManager::flushCache() {
    for (const rt::String& key : *cache->keys()) {
        CacheEntry* e = cache->get(key);
        if (e->used) {
            e->lib->ensureTexturesAllocated();
        } else {
            e->lib->destroy();
            cache->remove(key);
            acache->remove(e->lib);
        }
    }
    for (const rt::String& key : *levelCache->keys()) {
        LevelEntry* e = levelCache->get(key);
        if (e->used) {
            e->slib->ensureTexturesAllocated();
        } else {
            e->slib->destroy();
            if (e->norm) e->norm->dispose();
            levelCache->remove(key);
            acache->remove(e->slib);
        }
    }
    shouldLoad = false;
}
