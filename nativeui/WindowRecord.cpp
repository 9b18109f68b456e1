#include "nativeui/WindowRecord.h"

#include "rt/Array.h"

namespace nativeui {

WindowRecord::WindowRecord()
    : buttonLabels(new rt::Array<rt::String>()),
      buttonFlags(new rt::Array<rt::UInt>()),
      callbacks(new rt::Array<rt::Fn<void()>>(MAX_BUTTONS)) {}

}  // namespace nativeui
