#pragma once
// A message window holding a block of text (an error report), shown as a message box.
#include "nativeui/Window.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace nativeui {

class WinLog : public Window {
public:
    // A new record under the current one, which it replaces as current.
    WinLog(const rt::String& title, rt::Int width, rt::Int height);
    // The box's text; autoScroll has no effect on a message box.
    void setTextContent(const rt::String& text, bool autoScroll = false);
};

}  // namespace nativeui
