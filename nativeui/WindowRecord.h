#pragma once
// The platform record behind one message-box window: on this platform a "window" of the
// message-box API is the description of one SDL message box (title, text, up to three buttons
// with their callbacks), shown when it is run modally.
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

struct SDL_Window;

namespace rt {
template <class T>
class Array;
}

namespace nativeui {

class WindowRecord : public rt::Object {
public:
    static constexpr rt::Int MAX_BUTTONS = 3;  // the callback table has exactly three slots
    static constexpr rt::UInt ERROR_STYLE = 0x10;  // SDL_MESSAGEBOX_ERROR

    WindowRecord();

    WindowRecord* parent = nullptr;      // the record current when this one was made
    SDL_Window* sdlWindow = nullptr;     // own window: none for boxes; the root keeps the game window
    SDL_Window* boxParent = nullptr;     // the window the box is shown over (the parent's)
    rt::UInt flags = ERROR_STYLE;
    rt::String title = rt::String::empty();
    rt::String message = rt::String::empty();
    // One entry per button, in id order: its label and the SDL button flags (equal to the id, so
    // the second button is the Return-key default and the third the Escape-key default).
    rt::Array<rt::String>* buttonLabels = nullptr;
    rt::Array<rt::UInt>* buttonFlags = nullptr;
    rt::Array<rt::Fn<void()>>* callbacks = nullptr;  // indexed by button id
    rt::Int width = 0;                   // kept; message boxes size themselves
    rt::Int height = 0;
};

}  // namespace nativeui
