#pragma once
// The Linux stand-in for the device services the platform bridge reads from the phone's
// system: the hardware model, the screen's native size, the first window's orientation and
// safe-area insets, the application bundle's information entries, the preferred language, the
// system version and the two outside services (a synchronous web fetch, opening a URL).
// Values a desktop has no answer for are fields with a stated default: the launcher sets the
// screen size, tests set the rest.
#include "rt/Fn.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace rt {
template <class K, class V>
class Map;
}

namespace platform {

class Device {
public:
    // -- device model --
    // The machine identifier: "linux-" + uname's machine. A desktop is no simulator, so it does
    // not take the table's row for the bare CPU names and gets the "Unknown" fallback.
    static rt::String machineIdentifier();
    // The model name of a machine identifier: the device table, else the fallback by
    // substring ("iPod Touch Unknown", "iPad Unknown", "iPhone Unknown", "Apple TV Unknown",
    // "Unknown").
    static rt::String modelNameFor(const rt::String& machine);
    // The model name of this device (modelOverride when set).
    static rt::String getDeviceModelName();

    // -- screen and first window --
    // The screen's native size in pixels, as the launcher sets it; 0 means the display's own
    // mode (the offscreen display is 1024 x 768).
    static rt::Int nativeWidth;
    static rt::Int nativeHeight;
    // Whether the application has a first window with a window scene, and that scene's
    // interface orientation (1 portrait, 2 upside down, 3 and 4 the landscapes).
    static bool hasWindowScene;
    static rt::Int interfaceOrientation;
    // Safe-area insets of the first window, in points.
    static double safeAreaTop;
    static double safeAreaLeft;
    static double safeAreaRight;
    static double safeAreaBottom;

    // -- bundle and system --
    // The application's information entry for key ("CFBundleShortVersionString", ...), or null.
    static rt::String bundleInfo(const rt::String& key);
    static void setBundleInfo(const rt::String& key, const rt::String& value);
    // The first of the user's preferred languages as a tag with region ("fr-FR"), from
    // LANGUAGE, LC_ALL, LC_MESSAGES or LANG; null when none names a language.
    static rt::String preferredLanguage();
    // The system's major version. The desktop offers every service the game gates on the
    // system version (leaderboards need 14), so it answers 14.
    static rt::Int osVersionMajor;

    // -- outside services --
    // A synchronous web fetch answering the body, or null when it failed; null (the default)
    // means this build has no fetch and every fetch fails.
    static rt::Fn<rt::String(const rt::String& url)> fetchText;
    // Opens a URL in the system's handler; whether it was opened. Null (the default) opens only
    // http and https URLs, with xdg-open started from an argument vector (never a shell).
    static rt::Fn<bool(const rt::String& url)> openUrl;
    static bool defaultOpenUrl(const rt::String& url);

    // Forced model name for tests and for a launcher that knows better; null means the table.
    static rt::String modelOverride;

private:
    static rt::Map<rt::String, rt::String>* info;
};

}  // namespace platform
