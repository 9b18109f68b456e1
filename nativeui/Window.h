#pragma once
// A window of the message-box API: a handle on its platform record.
#include "rt/Object.h"

namespace nativeui {

class WindowRecord;

class Window : public rt::Object {
public:
    // Frees the record; its parent (when it has a window of its own) or the root becomes current.
    void destroy();

    WindowRecord* h = nullptr;
};

}  // namespace nativeui
