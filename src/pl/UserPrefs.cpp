#include "pl/UserPrefs.h"

#include "platform/UserDefaults.h"

namespace pl {

rt::Int UserPrefs::getInt(const rt::String& key, rt::Int def) { return platform::UserDefaults::readInt(key, def); }

bool UserPrefs::getBool(const rt::String& key, bool def) { return platform::UserDefaults::readBool(key, def); }

rt::Float UserPrefs::getFloat(const rt::String& key, rt::Float def) {
    return platform::UserDefaults::readFloat(key, def);
}

void UserPrefs::saveInt(const rt::String& key, rt::Int value) { platform::UserDefaults::saveInt(key, value); }

void UserPrefs::saveBool(const rt::String& key, bool value) { platform::UserDefaults::saveBool(key, value); }

void UserPrefs::saveFloat(const rt::String& key, rt::Float value) { platform::UserDefaults::saveFloat(key, value); }

}  // namespace pl
