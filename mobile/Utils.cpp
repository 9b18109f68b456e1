#include "mobile/Utils.h"

#include "platform/BuildInfo.h"
#include "platform/Device.h"
#include "platform/Utils.h"
#include "rt/Num.h"

namespace mobile {

bool Utils::keyboardPresent = false;

using platform::Device;

// A desktop build has no bundle to ask: the project's own version and build number, set in the
// build, answer instead (the title screen puts the "v" in front itself).
rt::String Utils::getVersion() {
    rt::String v = Device::bundleInfo(u"CFBundleShortVersionString");
    return v.isNull() ? platform::BuildInfo::VERSION : v;
}

rt::String Utils::getBuildNumber() {
    rt::String v = Device::bundleInfo(u"CFBundleVersion");
    return v.isNull() ? platform::BuildInfo::BUILD_NUMBER : v;
}

rt::String Utils::getLocaleWithRegion() { return Device::preferredLanguage(); }

rt::Int Utils::getSafeAreaInsets(bool right) { return rt::toInt(right ? Device::safeAreaRight : Device::safeAreaLeft); }

rt::Int Utils::interfaceOrientation() { return Device::hasWindowScene ? Device::interfaceOrientation : 0; }

bool Utils::hasNotch() {
    if (Device::getDeviceModelName() == rt::String(u"Simulator")) return true;
    switch (interfaceOrientation()) {
        case 1:
        case 2: return Device::safeAreaTop >= 44.0;
        case 3:
        case 4: return Device::safeAreaLeft > 0 || Device::safeAreaRight > 0;
        default: return true;
    }
}

bool Utils::isLandscapeLeft() { return interfaceOrientation() == 3; }

rt::Int Utils::getOSVersion() { return Device::osVersionMajor; }

rt::Array<rt::Fn<void(bool)>>* Utils::networkListeners = nullptr;
bool Utils::networkHandlerRegistered = false;

bool Utils::isNetworkAvailable() { return platform::Utils::shared()->isNetworkAvailable(); }

void Utils::onNetworkStatusUpdate(rt::Fn<void(bool)> listener) {
    if (!networkListeners) networkListeners = new rt::Array<rt::Fn<void(bool)>>();
    bool known = false;
    for (rt::Int i = 0; i < networkListeners->length(); i++)
        if ((*networkListeners)[i].sameFunction(listener)) known = true;
    if (!known) networkListeners->push(listener);
    if (!networkHandlerRegistered && networkListeners->length() > 0) {
        platform::Utils::shared()->addNetworkChangeHandler([](bool available) {
            for (rt::Int i = 0; i < networkListeners->length(); i++) (*networkListeners)[i](available);
        });
        networkHandlerRegistered = true;
    }
}

void Utils::resetNetworkStatus() {
    platform::Utils::reset();
    networkListeners = nullptr;
    networkHandlerRegistered = false;
}

}  // namespace mobile
