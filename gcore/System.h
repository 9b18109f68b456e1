#pragma once
// The engine's platform layer on the device: start-up of SDL, the window and the renderer, the
// endless frame loop with its exception guard, the default uncaught-error dialog, the locale,
// the screen size and the frame-rate lock. Static members only; one thread runs all of it.
//
// One pass of the loop: the due main-loop events run (MainLoop), the native events are pumped
// into the window, the application's frame function runs unless the application is in the
// background, and the renderer's driver presents the frame under the frame-rate cap.
#include <optional>

#include "gcore/Cursor.h"
#include "rt/Fn.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace rt {
class Error;
}

namespace gcore {

class CustomCursor;
class MainEvent;

enum class SystemValue { IsTouch, IsWindowed, IsMobile };

class System {
public:
    // -- program initialisation --
    // The watchdog (none on this platform) and the engine's own main-loop events; once.
    static void classInit();

    // -- start-up --
    // Starts SDL, builds the key table and the window singleton at the screen's size, calls
    // init (which creates the renderer), then schedules runMainLoop as a call due at once.
    static void start(rt::Fn<void()> init);
    static void setLoop(rt::Fn<void()> f);
    static rt::Fn<void()> getCurrentLoop();

    // -- the loop --
    // Repeats guarded passes until the platform quits, then ends the process with status 0.
    [[noreturn]] static void runMainLoop();
    // One guarded pass: the due main-loop events, then mainLoop. An error escaping it goes to
    // the error report and the pass counts as done. False when the application must quit.
    static bool runMainLoopPass();
    // One pass after the main-loop events: events, frame function, present. False when a quit
    // was accepted.
    static bool mainLoop();

    // -- errors --
    // Hands an error that escaped a pass to the handler in force (reportError, or the default).
    static void report(const rt::Error& e);
    // The default handler: prints the message followed by where the error was raised ("Called
    // from" and a function, one line per call, innermost first) and, unless errors are
    // dismissed, shows the same text in the "Uncaught Exception" box with "Continue", "Dismiss
    // all" and "Exit". "Exit" ends the process with ERROR_EXIT_STATUS, and so does a box nobody
    // can see (a headless run): a failure must reach whoever started the program.
    static void defaultReportError(const rt::Error& e);
    static constexpr int ERROR_EXIT_STATUS = 1;

    // -- settings and queries --
    static rt::Float getDefaultFrameRate();
    // Caps the present at n frames a second; none or n <= 0 switches the cap off.
    static void lockFPS(std::optional<rt::Int> n);
    static bool getValue(SystemValue v);
    // Ends the process with status 0.
    [[noreturn]] static void exit();
    static rt::String get_lang();
    static rt::String getLocale();
    static rt::Int get_width();
    static rt::Int get_height();
    static rt::Int get_platform();
    static void timeoutTick();
    // Pauses the watchdog when b is false, resumes it when true; the new pause state.
    static bool set_allowTimeout(bool b);

    // -- cursor --
    // Shows a system cursor, hides it, or starts a custom one (whose native cursors are built
    // on first use and kept); nothing when c is the cursor already in force.
    static void setNativeCursor(Cursor c);
    // Animation step of a custom cursor with several frames; a main-loop event at priority -1.
    static void updateCursor();
    static Cursor currentNativeCursor;
    static CustomCursor* currentCustomCursor;  // animated, or none
    static bool cursorVisible;
    // What interactive objects call; setNativeCursor unless a host replaces it.
    static rt::Fn<void(Cursor)> setCursor;

    // -- state --
    static rt::Fn<void()> loopFunc;      // the application's frame function; null until set
    // The queued call that starts runMainLoop; a host that runs the passes itself (a test, a
    // frame stepper) stops it and calls runMainLoopPass.
    static MainEvent* mainLoopEvent;
    static bool dismissErrors;           // the default handler only prints
    static void* sentinel;               // the watchdog: none on this platform
    static bool appInBackground;         // the frame function does nothing while set
    // The uncaught-error handler; null means defaultReportError. The game replaces it at start-up.
    static rt::Fn<void(const rt::Error&)> reportError;
    static rt::String _lang;
    static rt::String _loc;
};

}  // namespace gcore
