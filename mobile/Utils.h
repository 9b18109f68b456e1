#pragma once
// Device and application information as the game asks for it: version strings for the title
// screen, the preferred language, the screen's safe area and notch, the landscape side and the
// system version.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace mobile {

class Utils {
public:
    // The bundle's "CFBundleShortVersionString"; the build's own version ("0.1.0") when absent.
    static rt::String getVersion();
    // The bundle's "CFBundleVersion"; the build's own number when absent.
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
    // Whether the device has a keyboard the game should listen to: the desktop launcher says so;
    // a touch device has none.
    static bool hasKeyboard() { return keyboardPresent; }
    static bool keyboardPresent;

    // -- network status --
    // Whether the network was usable at the monitor's last report; false until the first
    // listener is registered and the first report has arrived.
    static bool isNetworkAvailable();
    // Adds a listener of every network status report, on the game thread, unless one with the
    // same function is there; the first listener starts the monitor. Listeners are never removed.
    static void onNetworkStatusUpdate(rt::Fn<void(bool)> listener);
    // Back to the state of a new process (tests).
    static void resetNetworkStatus();

    static rt::Array<rt::Fn<void(bool)>>* networkListeners;
    static bool networkHandlerRegistered;
};

}  // namespace mobile
