#pragma once
// Base of every layer and object of a room map: its id, name and custom properties, with typed
// property getters. Property values are always text; the getters read numbers from the start of
// the text (blanks, an optional minus sign and digits, or 0x and hex digits).
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace tiled {

class TmxBaseObject : public rt::Object {
public:
    bool hasProperty(const rt::String& name) const;
    // The value, or null when absent.
    rt::String getString(const rt::String& name) const;
    // True for "true" in any case or "1"; the default when absent.
    bool getBool(const rt::String& name, bool def = false) const;
    // 0 for text that does not start with a number; the default when absent.
    rt::Int getInt(const rt::String& name, rt::Int def = -1337) const;
    // NaN for text that does not start with a number; the default when absent.
    double getFloat(const rt::String& name, double def = 0.0) const;

    rt::Int id = -1;
    rt::String name;
    rt::Map<rt::String, rt::String>* properties = new rt::Map<rt::String, rt::String>();
};

}  // namespace tiled
