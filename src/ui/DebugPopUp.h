#pragma once
// A full-screen menu window for pad, keyboard and touch: its rows wrap into columns at 90 % of
// the stage height, a focus cursor (an arrow and four corners) moves between its buttons with
// the directional inputs (holding repeats), confirm activates the focused button, and six
// replaceable callbacks hear cancel, close, previous, next, swap and alternative swap. Columns
// wider than the stage scroll by pad focus or by dragging. It takes the input exclusively and
// dims the stage behind it; a tap on the backdrop cancels a cancelable one.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "ui/Window.h"

namespace g2d {
class Interactive;
}
namespace gcore {
class Event;
}
namespace libs::gfx::slib {
class HSprite;
}
namespace tool {
class ControllerAccess;
}

namespace ui {

class DebugPopUp : public Window {
public:
    // The control actions the menu reads.
    static constexpr rt::Int ACTION_UP = 10;
    static constexpr rt::Int ACTION_LEFT = 11;
    static constexpr rt::Int ACTION_DOWN = 12;
    static constexpr rt::Int ACTION_RIGHT = 13;
    static constexpr rt::Int ACTION_CONFIRM = 14;
    static constexpr rt::Int ACTION_CANCEL = 16;
    static constexpr rt::Int ACTION_SWAP = 20;
    static constexpr rt::Int ACTION_SWAP_ALT = 21;
    static constexpr rt::Int ACTION_PREV = 22;
    static constexpr rt::Int ACTION_NEXT = 23;

    // -- life cycle --
    // Fades in over 300 ms; taps on the backdrop are ignored for its first 0.15 s.
    static DebugPopUp* create(libs::Process* parent) { return (new DebugPopUp())->construct(parent); }

    // -- focus --
    // Blurs the old focus and focuses e (null: no focus); nothing when e is already the focus.
    void setFocus(WindowElement* e);
    WindowElement* getFirstInteractive();
    WindowElement* getLastInteractive();
    // Up and down: the interactive row before (after) e, wrapping round; the first one without
    // e; the last (first) one when e is not an interactive row of this menu.
    WindowElement* getPreviousInteractive(WindowElement* e);
    WindowElement* getNextInteractive(WindowElement* e);
    // Left and right: the interactive row of the next column (dir -1 or +1) nearest e's height.
    WindowElement* getLateralInteractive(WindowElement* e, rt::Int dir);
    WindowElement* getLeftInteractive(WindowElement* e) { return getLateralInteractive(e, -1); }
    WindowElement* getRightInteractive(WindowElement* e) { return getLateralInteractive(e, 1); }

    // -- scrolling --
    // A horizontal scroll between the one that shows the last column at the right margin and 0.
    rt::Float clampScroll(rt::Float v);

    // -- overridden --
    // The window's fade, then the input locked, and onClose; only the first call counts.
    void close() override;
    // The window's layout, the backdrop over the stage, the rows centred (or scrolled when the
    // columns are wider than the stage).
    void render() override;
    // Focus moves, callbacks and activation from this frame's input.
    void update() override;
    // The focus cursor follows the focus; pad scrolling keeps the focus on the stage.
    void postUpdate() override;
    void onDispose() override;

    g2d::Interactive* ctrap = nullptr;
    WindowElement* focus = nullptr;
    libs::gfx::slib::HSprite* focusSpr = nullptr;
    libs::gfx::slib::HSprite* fc0 = nullptr;
    libs::gfx::slib::HSprite* fc1 = nullptr;
    libs::gfx::slib::HSprite* fc2 = nullptr;
    libs::gfx::slib::HSprite* fc3 = nullptr;
    bool cancelable = false;
    tool::ControllerAccess* controller = nullptr;
    g2d::Interactive* scrollTrap = nullptr;
    rt::Float scrollOffset = 0;  // pixels, 0 or below
    rt::Float scrollDelta = 0;   // the current drag's displacement
    rt::Fn<void()> onCancel;
    rt::Fn<void()> onClose;
    rt::Fn<void()> onPrev;
    rt::Fn<void()> onNext;
    rt::Fn<void()> onSwap;
    rt::Fn<void()> onSwapAlt;

    // Every live debug pop-up, in order of creation.
    static rt::Array<DebugPopUp*>* ALL;

protected:
    DebugPopUp* construct(libs::Process* parent);

private:
    bool columnsWiderThanStage();
    // Moves once now; then the lock is short while the direction stays held.
    void rearmRepeat();
    void lockButtons(bool locked);
    void onScrollPush(gcore::Event* e);
    void onScrollMove(gcore::Event* e);
    void onScrollRelease(gcore::Event* e);

    bool dragPressed = false;  // a push on the drag area not yet released
    bool dragging = false;
    rt::Float dragStartX = 0;
};

}  // namespace ui
