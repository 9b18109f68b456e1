#pragma once
// The freeze watchdog of the message-box layer. This platform has none: making one answers
// null and its operations do nothing.
#include "rt/Fn.h"
#include "rt/Types.h"

namespace nativeui {

class Sentinel {
public:
    static void* _new(rt::Float timeout, rt::Fn<void()> callback);
    static bool set_pause(void* sentinel, bool pause);
    static void tick(void* sentinel);
};

}  // namespace nativeui
