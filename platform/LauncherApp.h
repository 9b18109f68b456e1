#pragma once
// The application the desktop program runs until the game's boot object exists: a frame loop
// over a cleared screen whose colour moves with the frames, so a window shows that the loop
// runs. It counts frames, quits after the launcher's frame count (through a quit event, as a
// person closing the window would) and writes the last frame as a PNG when asked.
#include "gcore/App.h"
#include "rt/String.h"

namespace platform {

class LauncherApp : public gcore::App {
public:
    LauncherApp(rt::Int frames, rt::String screenshot);

    void init() override;
    void update(rt::Float dt) override;
    void mainLoop() override;

    // The clear colour of a frame number (0xAARRGGBB).
    static rt::Int colorOf(rt::Int frame);

    rt::Int frames = -1;        // quit after this many frames; -1: never
    rt::String screenshot;      // PNG path of the last frame; null: none
    rt::Int updates = 0;        // frames updated so far
};

}  // namespace platform
