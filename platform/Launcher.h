#pragma once
// The Linux launcher: reads the command line, prepares a run in a window or headless, then runs
// the program (its initialisation, which starts the application and the main loop) under the
// exception guard.
//
// Flags: --headless (no person: offscreen video, no sound card, message boxes to the standard
// error, a clock that advances by exactly one frame step per pass), --frames N (quit after N
// frames), --screenshot FILE.png (the last frame's pixels), --res PATH, --documents DIR,
// --seed N, --screen WxH (the screen size the game sees), --input FILE (a script of controller
// actions replayed through the keyboard, see InputScript), --memory-report FILE.csv (a line of
// resident memory and GPU objects every hundred frames, for soak checks). These belong to the
// launcher only: the application does not know it is being driven.
#include <optional>

#include "rt/Error.h"
#include "rt/Fn.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace platform {

class InputScript;

class Launcher {
public:
    // The program's entry: 0 when the application ended normally, 1 after an uncaught error,
    // 2 for a wrong command line. program runs once the run is prepared.
    static int main(int argc, char** argv, void (*program)());
    // Reads the flags into the fields below; an error text when they are wrong, null otherwise.
    static rt::String parse(int argc, char** argv);
    static rt::String usage();
    // Runs the program's body under the exception guard: 0 when it returns, else what uncaught
    // answers.
    static int guard(rt::Fn<void()> body);
    // An error that escaped everything: the error handler in force gets it, then the standard
    // output gets "Uncaught exception: " and its message, and one "Called from " line per call
    // where it was raised, innermost first. Answers the program's status, 1.
    static int uncaught(const rt::Error& e);
    // Sets up the run the flags describe (headless drivers and clock, seed, folders, screen
    // size); main calls it before the program, a harness that steps the program itself too.
    static void prepare();

    // One pass of a headless run: the clock the game reads moves by this much.
    static constexpr rt::Float FRAME_STEP = 1.0 / 60.0;

    static bool headless;
    static rt::Int frames;                // quit after this many frames; -1: run until closed
    static rt::String screenshot;         // PNG of the last frame; null: none
    static rt::String memoryReport;       // CSV of the memory figures (FrameDriver); null: none
    static rt::String resPath;            // resources: a folder or a .pak
    static rt::String documentsPath;      // the player's files
    static std::optional<rt::UInt> seed;  // the general random source's seed
    static rt::Int screenWidth;           // 0: the display's own size
    static rt::Int screenHeight;
    static InputScript* input;            // the script replayed; null: none
};

}  // namespace platform
