#include "tool/DeviceInfo.h"

#include "sdl/Sdl.h"

namespace tool {

rt::Float DeviceInfo::getDeviceRatio() {
    return static_cast<rt::Float>(sdl::Sdl::getScreenWidth()) / static_cast<rt::Float>(sdl::Sdl::getScreenHeight());
}

AspectRatio DeviceInfo::getDeviceScreenRatio() { return ratioClassOf(getDeviceRatio()); }

AspectRatio DeviceInfo::ratioClassOf(rt::Float r) {
    if (r >= 2.3) return AspectRatio::TwentyOneByNine;
    if (r >= 2.0) return AspectRatio::EighteenByNine;
    if (r >= 1.7) return AspectRatio::SixteenByNine;
    if (r >= 1.6) return AspectRatio::SixteenByTen;
    if (r >= 1.5) return AspectRatio::ThreeByTwo;
    return AspectRatio::FourByThree;  // and a screen whose size is unknown
}

}  // namespace tool
