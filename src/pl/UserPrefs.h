#pragma once
// The game's access to the platform's preference store: a few counters and flags kept outside
// the save files (completed runs, play time, the rating prompt's state).
#include "rt/String.h"

namespace pl {

class UserPrefs {
public:
    // The default when the key was never written; a null key is a null-access error.
    static rt::Int getInt(const rt::String& key, rt::Int def);
    static bool getBool(const rt::String& key, bool def);
    static rt::Float getFloat(const rt::String& key, rt::Float def);
    static void saveInt(const rt::String& key, rt::Int value);
    static void saveBool(const rt::String& key, bool value);
    static void saveFloat(const rt::String& key, rt::Float value);
};

}  // namespace pl
