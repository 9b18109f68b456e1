#include "nativeui/Sentinel.h"

namespace nativeui {

void* Sentinel::_new(rt::Float timeout, rt::Fn<void()> callback) { return nullptr; }

bool Sentinel::set_pause(void* sentinel, bool pause) { return pause; }

void Sentinel::tick(void* sentinel) {}

}  // namespace nativeui
