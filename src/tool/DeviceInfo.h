#pragma once
// The shape of the device's screen.
#include "rt/Types.h"
#include "tool/AspectRatio.h"

namespace tool {

class DeviceInfo {
public:
    // The screen's long side over its short side.
    static rt::Float getDeviceRatio();
    // Long side over short side of a w x h screen, whichever way it is held; 0 when a side is
    // unknown (0 or less).
    static rt::Float ratioOf(rt::Float w, rt::Float h);
    static AspectRatio getDeviceScreenRatio();
    // The class of a ratio of long side over short side: the nearest shape at or below it.
    static AspectRatio ratioClassOf(rt::Float ratio);
};

}  // namespace tool
