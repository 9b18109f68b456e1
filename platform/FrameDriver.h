#pragma once
// What the launcher does to a run behind the application's back: it counts the passes of the
// application's loop body, writes the last one's pixels as a PNG before they are presented, and
// after the launcher's frame count asks to quit through a quit event, as a person closing the
// window would (the application may still refuse, as it would refuse the person). With an input
// script it queues each pass's scripted key events before the pass reads its events.
//
// With a memory report it also writes, every REPORT_EVERY passes and at the last one, a CSV line
// of what the process holds: its resident memory (now and at its peak), the collector's heap,
// the GPU memory manager's live objects and their bytes, the GL objects alive in the driver, and
// the wall time per pass since the previous line. Soak checks read it; nothing in the
// application sees it.
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace platform {

class InputScript;

class FrameDriver : public rt::Object {
public:
    static constexpr rt::Int REPORT_EVERY = 100;
    // The first line of a memory report: the columns of every line after it.
    static const char* const REPORT_HEADER;

    // Watches every main-loop pass from now on; frames -1 runs until closed, a null screenshot
    // writes none, a null memoryReport writes none (else the file is started over with its
    // header; an unwritable path throws the file layer's "Cannot write " + path error).
    static FrameDriver* install(rt::Int frames, rt::String screenshot, rt::String memoryReport = rt::String());

    // Last among the main-loop events of each pass, just before the frame: wraps the loop body
    // once the application has installed it (again if it installs another).
    void watch();
    // After each pass of the loop body, before the present.
    void afterFrame();
    // Appends the memory report's line for the pass just counted.
    void report();

    rt::Int frames = -1;      // quit after this many passes; -1: never
    rt::String screenshot;    // PNG path of the last frame; null: none
    rt::String memoryReport;  // CSV path of the memory report; null: none
    rt::Int count = 0;        // passes of the loop body so far
    InputScript* script = nullptr;  // replayed input; null: none
    rt::Float reportTime = 0;  // seconds on the machine's monotonic clock at the last line
    rt::Int reportCount = 0;   // count at the last line
    rt::Fn<void()> inner;     // the application's loop body
    rt::Fn<void()> wrapper;   // what the system loop runs instead
};

}  // namespace platform
