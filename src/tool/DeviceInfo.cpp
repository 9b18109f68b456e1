#include "tool/DeviceInfo.h"

#include "sdl/Sdl.h"

namespace tool {

rt::Float DeviceInfo::getDeviceRatio() {
    return ratioOf(static_cast<rt::Float>(sdl::Sdl::getScreenWidth()), static_cast<rt::Float>(sdl::Sdl::getScreenHeight()));
}

rt::Float DeviceInfo::ratioOf(rt::Float w, rt::Float h) {
    if (!(w > 0) || !(h > 0)) return 0;
    // A portrait screen has the same shape as the landscape one turned: the touch layout
    // depends on the shape, not on how the device is held.
    return w > h ? w / h : h / w;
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
