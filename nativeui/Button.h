#pragma once
// A button of a message window. Pressing it runs whatever onClick holds at the time of the
// press, so a handler set after construction is the one that runs.
#include "nativeui/Window.h"
#include "rt/Fn.h"
#include "rt/String.h"

namespace nativeui {

class Button : public Window {
public:
    // Adds the button to parent's record.
    Button(Window* parent, const rt::String& label);

    rt::Fn<void()> onClick;  // does nothing until set
};

}  // namespace nativeui
