#pragma once
// Resources by path: game code asks for "atlas/hero.atlas" or a sound and gets the typed object
// made for that path, the same object on every later request, with whatever it has decoded.
// The loader resolves paths through a file system (the packed archives in this program).
#include "gcore/fs/FileSystem.h"
#include "gcore/res/Resource.h"
#include "rt/Error.h"
#include "rt/Map.h"

namespace gcore::res {

class Any;

class Loader : public rt::Object {
public:
    explicit Loader(gcore::fs::FileSystem* fs);

    bool exists(const rt::String& path);
    // A new untyped handle each call (not cached); the not-found error for a missing path.
    Any* load(const rt::String& path);
    // The one object of kind T made for path. A path already made as another kind fails with
    // path + " has been reintrepreted from " + class + " to " + kind, leaving the cached object.
    template <class T>
    T* loadCache(const rt::String& path) {
        if (Resource* hit = cache->get(path)) {
            if (T* typed = dynamic_cast<T*>(hit)) return typed;
            reinterpreted(path, hit, T::NAME);
        }
        gcore::fs::FileEntry* entry = fs->get(path);
        // Constructors that need "their" loader (bitmap fonts) read currentInstance now.
        Loader* previous = currentInstance;
        currentInstance = this;
        T* made = nullptr;
        try {
            made = new T(entry);
        } catch (...) {
            currentInstance = previous;
            throw;
        }
        currentInstance = previous;
        cache->set(path, made);
        return made;
    }
    // Forgets every cached object (holders keep theirs).
    void cleanCache();

    static Loader* currentInstance;

    gcore::fs::FileSystem* fs = nullptr;
    rt::Map<rt::String, Resource*>* cache = nullptr;

private:
    [[noreturn]] static void reinterpreted(const rt::String& path, Resource* found, const char16_t* kind);
};

}  // namespace gcore::res
