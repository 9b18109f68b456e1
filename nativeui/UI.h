#pragma once
// Blocking message boxes for fatal errors, shown before or outside the engine's own rendering:
// the engine's uncaught-error dialog, the game's fatal-error handler and the OpenGL context
// error. Windows of this API describe SDL message boxes; running one modally shows it.
//
// Without a display (the offscreen or dummy video driver, or no display at all) no box can be
// shown: the title and text go to the standard error at once and the box reports failure, so a
// headless run never waits on a box nobody can answer.
#include "rt/Fn.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace nativeui {

class WindowRecord;

class UI {
public:
    // -- records --
    // At program initialisation: the root record, holding the game window as known then.
    static void initRoot();
    // A new record under the current one; it becomes current and button ids restart at 0.
    static WindowRecord* createLogWindow(const rt::String& title, rt::Int width, rt::Int height);
    // Adds a button to a record; its id (0, 1, 2). A record holds at most three.
    static rt::Int addButton(WindowRecord* record, const rt::String& label, rt::Fn<void()> callback);
    // The parent becomes current when it has its own SDL window, else the root.
    static void destroyWindow(WindowRecord* record);

    // -- showing --
    // Shows the current record and waits for a button; runs that button's callback and answers
    // its id. When the box cannot be shown the id is 0 (button 0's callback runs).
    static rt::Int runModal();
    // A simple box: flags bit 1 (2) error style, else bit 0 (1) warning, else information;
    // SDL's result (negative when it could not be shown).
    static rt::Int dialog(const rt::String& title, const rt::String& text, rt::Int flags);
    // SDL's message-box style for dialog's flags.
    static rt::UInt dialogStyle(rt::Int flags);

    // -- display --
    // Whether boxes go to the standard error instead of the screen.
    static bool isHeadless();
    // Forces headless boxes (the launcher's --headless).
    static bool headless;
    // Whether the last runModal showed its box to someone.
    static bool lastModalShown;
    // Shows a record as a box and answers the chosen button id, negative when it could not be
    // shown; null means SDL's message box (or the standard error when headless). Tests put a
    // scripted press here.
    static rt::Fn<rt::Int(WindowRecord*)> showBox;

    static WindowRecord* root;
    static WindowRecord* current;
    static rt::Int buttonCounter;  // next button id of the record being filled

private:
    static rt::Int showWithSdl(WindowRecord* record);
};

}  // namespace nativeui
