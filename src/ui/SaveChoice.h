#pragma once
// The save-slot screen: all seven slots side by side as summary cards in a horizontal strip that
// scrolls when it is wider than its viewport, one card framed by a pulsing selection. Choosing a
// usable slot makes it the options' current slot (the screen stays open); copying takes a source,
// then a target and a confirmation; deleting asks first and removes the file and its cloud copy.
// Leaving slides the window up and hands control back to the screen that opened it. A cloud
// synchronisation that rewrote save files while it was open closes it and opens a fresh one.
#include <optional>

#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "ui/Process.h"

namespace g2d {
class Flow;
class Interactive;
class Mask;
class ScaleGrid;
class Text;
}  // namespace g2d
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

class FlowBox;
class SaveWindow;
class UIBox;

class SaveChoice : public Process {
public:
    // What the screen needs of the title screen that opens it.
    struct Opener : rt::Object {
        rt::Fn<void()> saveMenu;  // opens a new save-slot screen
        // Gives the input back to the title screen after a short lock, shows and unblurs it,
        // forgets its cached profile, then calls next.
        rt::Fn<void(rt::Fn<void()>)> onLeavingSubMenu;
        rt::Fn<void()> playMenu;  // shows the play menu
    };

    // The input actions of the screen.
    static constexpr rt::Int ACTION_LEFT = 11;
    static constexpr rt::Int ACTION_RIGHT = 13;
    static constexpr rt::Int ACTION_VALIDATE = 14;
    static constexpr rt::Int ACTION_CANCEL = 16;
    static constexpr rt::Int ACTION_UI_SWAP = 20;      // copy
    static constexpr rt::Int ACTION_UI_SWAP_ALT = 21;  // delete
    // How far (pixels) a finger must travel from where it was put down before the strip follows it.
    static constexpr rt::Int DELTA_SCROLL = 10;

    // -- life cycle --
    // Opens over the root process's menu layer with the first card selected.
    static SaveChoice* create(Opener* ts) { return (new SaveChoice())->construct(ts); }

    // -- selection and scrolling --
    // Selects card id (wrapping at both ends), scrolls it into view and moves the frame.
    void select(rt::Int id, bool immediate = false);
    // Moves the strip to x, clamped so that neither end leaves more than 10 scaled pixels of the
    // viewport empty.
    void scrollTo(rt::Float x, bool immediate = true);
    // The strip is wider than its viewport.
    bool hasScroll();
    // Places and sizes the selection frame around the selected card.
    void moveSelection();

    // -- actions --
    void onValidate();
    void onDelete();
    void onCopy();
    void onCancel();

    // -- overridden --
    void update() override;
    // The selection frame pulses.
    void postUpdate() override;
    void onResize() override;
    void onDispose() override;
    // The framework's blur (the amount is the second argument), and the hint bar hidden.
    void blur(std::optional<rt::Float> first = std::nullopt, std::optional<rt::Float> strength = std::nullopt) override;
    void unblur() override;

    Opener* ts = nullptr;
    tool::ControllerAccess* controller = nullptr;
    FlowBox* fb = nullptr;
    g2d::Text* title = nullptr;
    libs::gfx::slib::HSprite* line = nullptr;
    g2d::ScaleGrid* selection = nullptr;
    g2d::Mask* saveMask = nullptr;
    g2d::Interactive* inter = nullptr;
    g2d::Flow* fSave = nullptr;
    rt::Array<SaveWindow*>* saves = new rt::Array<SaveWindow*>();
    rt::Int curSaveId = 0;
    bool isCopying = false;
    rt::Int copyFromSlot = 0;
    UIBox* boxScroller = nullptr;
    libs::gfx::slib::HSprite* sliderScroller = nullptr;

    // State of the current push on the strip.
    bool dragged = false;       // the strip followed the finger since the push: cards ignore the release
    bool thumbGrabbed = false;  // the push began on the scroll bar's thumb
    rt::Float pushX = 0;        // relative to inter
    rt::Float pushY = 0;
    rt::Float lastX = 0;
    rt::Float lastY = 0;

protected:
    SaveChoice* construct(Opener* ts);

private:
    // The cards made anew from the save files, at the start of every reflow of the strip.
    void rebuildStrip();
    // One step of a held direction, under the repeat cooldowns.
    void step(rt::Int id);
    void setStepTimers();
    // Where the thumb stands for a strip at x of the given width.
    rt::Float thumbPos(rt::Float x, rt::Float stripWidth);
    rt::Int stripWidth();
    SaveWindow* selected();
    void setDefaultTitle();
    void refreshHints();
    void onPush(gcore::Event* e);
    void onMove(gcore::Event* e);
    void onRelease(gcore::Event* e);
    void onWheel(gcore::Event* e);
    static void play(const char16_t* path, rt::Float volume = 1);
};

}  // namespace ui
