#pragma once
// What the launcher does to a run behind the application's back: it counts the passes of the
// application's loop body, writes the last one's pixels as a PNG before they are presented, and
// after the launcher's frame count asks to quit through a quit event, as a person closing the
// window would (the application may still refuse, as it would refuse the person). With an input
// script it queues each pass's scripted key events before the pass reads its events.
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace platform {

class InputScript;

class FrameDriver : public rt::Object {
public:
    // Watches every main-loop pass from now on; frames -1 runs until closed, a null screenshot
    // writes none.
    static FrameDriver* install(rt::Int frames, rt::String screenshot);

    // Last among the main-loop events of each pass, just before the frame: wraps the loop body
    // once the application has installed it (again if it installs another).
    void watch();
    // After each pass of the loop body, before the present.
    void afterFrame();

    rt::Int frames = -1;      // quit after this many passes; -1: never
    rt::String screenshot;    // PNG path of the last frame; null: none
    rt::Int count = 0;        // passes of the loop body so far
    InputScript* script = nullptr;  // replayed input; null: none
    rt::Fn<void()> inner;     // the application's loop body
    rt::Fn<void()> wrapper;   // what the system loop runs instead
};

}  // namespace platform
