#pragma once
// The engine's window: the single receiver of native events. Each pass of the frame loop hands
// it every translated native event; it keeps the mouse position and the window size, turns the
// events into engine events (key symbols into engine key codes, text bytes into code points,
// finger fractions into pixels) and passes them to its event targets in order: the scene-event
// router, the key state and game code. It also holds the resize listeners and switches full
// screen.
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace rt {
template <class T>
class Array;
}
namespace sdl {
class Event;
class Window;
}  // namespace sdl

namespace gcore {

class Event;

class Window : public rt::Object {
public:
    static constexpr rt::Int CODEMAP_LENGTH = 2048;

    // -- life cycle --
    // Opens the native window with its context; the size is the native window's, which may
    // differ from the one asked for.
    Window(const rt::String& title, rt::Int width, rt::Int height);
    // A window object over no native window, for driving events and key state without a
    // context; its size stays the one given.
    static Window* detached(rt::Int width, rt::Int height);
    static Window* getInstance();

    // -- listeners --
    void addEventTarget(rt::Fn<void(Event*)> f);
    // Removes the first target that is the same function (for a bound method: on the same object).
    void removeEventTarget(const rt::Fn<void(Event*)>& f);
    // Resize listeners run newest first.
    void addResizeEvent(rt::Fn<void()> f);
    void onResize();
    // Hands e to every target in order; a target may remove itself while being called.
    void event(Event* e);

    // -- display --
    void setFullScreen(bool on);
    rt::Int get_mouseX() const { return curMouseX; }
    rt::Int get_mouseY() const { return curMouseY; }
    rt::Int get_width() const { return windowWidth; }
    rt::Int get_height() const { return windowHeight; }

    // -- native events --
    // Translates one native event; answers onClose() for a quit event, true for any other.
    bool onEvent(sdl::Event* e);
    // The key translation table: identity below 2048, then the named keys (letters to upper
    // case, function keys, keypad, arrows, left and right modifiers).
    static void initChars();
    // The engine key code of a native key symbol (a symbol with bit 30 set is first reduced to
    // its low bits + 1000); 0 past the table.
    static rt::Int keyCodeOf(rt::Int nativeSymbol);
    // The code point of up to four UTF-8 bytes packed little-endian.
    static rt::Int charCodeOf(rt::Int textBytes);

    static rt::Array<rt::Int>* CODEMAP;
    static Window* inst;

    rt::Array<rt::Fn<void()>>* resizeEvents = nullptr;
    rt::Array<rt::Fn<void(Event*)>>* eventTargets = nullptr;
    sdl::Window* window = nullptr;
    rt::Int fullScreenMode = 2;
    rt::Int windowWidth = 0;
    rt::Int windowHeight = 0;
    rt::Int curMouseX = 0;
    rt::Int curMouseY = 0;
    rt::Fn<bool()> onClose;  // asked when the platform wants to quit; answers true by default
    bool wasBlurred = false;

private:
    Window(rt::Int width, rt::Int height);
    void onKey(sdl::Event* e, bool down);
};

}  // namespace gcore
