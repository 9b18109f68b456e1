#pragma once
// The per-user preference store (a few counters and flags of the rating prompt and play time).
// On Linux it is a JSON file, "preferences.json" in the documents folder, rewritten on each
// save; a key never written is told apart from a stored 0.
#include "rt/Dyn.h"
#include "rt/String.h"

namespace platform {

class UserDefaults {
public:
    // -- reading: the default when the key was never written --
    static rt::Int readInt(const rt::String& key, rt::Int def);
    static bool readBool(const rt::String& key, bool def);
    static rt::Float readFloat(const rt::String& key, rt::Float def);

    // -- writing --
    static void saveInt(const rt::String& key, rt::Int value);
    static void saveBool(const rt::String& key, bool value);
    static void saveFloat(const rt::String& key, rt::Float value);

    // Forgets what was read and takes the store from this file from now on (tests).
    static void useFile(const rt::String& path);
    // The store's file: the documents folder + "/preferences.json" unless useFile chose another.
    static rt::String path();

private:
    static rt::DynRecord* store();
    static void save(const rt::String& key, const rt::Dyn& value);
};

}  // namespace platform
