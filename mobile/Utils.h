#pragma once
// Device and application information as the game asks for it: version strings for the title
// screen, the preferred language, the screen's safe area and notch, the landscape side and the
// system version.
#include "rt/String.h"
#include "rt/Types.h"

namespace mobile {

class Utils {
public:
    // The bundle's "CFBundleShortVersionString", "vX.YY" when absent.
    static rt::String getVersion();
    // The bundle's "CFBundleVersion", "bX.YY" when absent.
    static rt::String getBuildNumber();
    // The first preferred language with its region ("fr-FR"), null when there is none.
    static rt::String getLocaleWithRegion();
    // The first window's right (or left) safe-area inset in points, truncated toward zero.
    static rt::Int getSafeAreaInsets(bool right);
    // Whether the screen has a notch (or cut-out) the layout must keep clear of.
    static bool hasNotch();
    // The interface is in the landscape orientation with the device's home side on the right.
    static bool isLandscapeLeft();
    static rt::Int getOSVersion();
    // The first window's interface orientation: 0 without a window scene, else 1 to 4.
    static rt::Int interfaceOrientation();
};

}  // namespace mobile
