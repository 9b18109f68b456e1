#include "tool/FrameProfiler.h"

#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Num.h"

namespace tool {

namespace {

rt::Int units(rt::Float seconds) {
    rt::Int v = rt::toInt(seconds * FrameProfiler::UNITS_PER_SECOND);
    return v < 0 ? 0 : v > 65535 ? 65535 : v;
}

}  // namespace

void FrameProfiler::reset() {
    index = 0;
    last = lastRun = -1;
}

rt::Float FrameProfiler::beforePresent() {
    if (lastRun >= 0) throw rt::Error(u"Oups");
    if (last >= 0) lastRun = rt::Clock::stamp() - last;
    return lastRun >= 0 ? lastRun : last;
}

void FrameProfiler::afterPresent() {
    rt::Float now = rt::Clock::stamp();
    if (last >= 0) {
        rt::Int at = (index % length) * 4;
        rt::Int run = lastRun < 0 ? 0 : units(lastRun);
        rt::Int frame = units(now - last);
        frames->set(at, static_cast<std::uint8_t>(run & 0xFF));
        frames->set(at + 1, static_cast<std::uint8_t>(run >> 8));
        frames->set(at + 2, static_cast<std::uint8_t>(frame & 0xFF));
        frames->set(at + 3, static_cast<std::uint8_t>(frame >> 8));
        lastRun = -1;
        index++;
    }
    last = now;
}

}  // namespace tool
