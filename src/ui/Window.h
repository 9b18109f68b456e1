#pragma once
// A small framed panel stacking a vertical list of elements (lines of text, icon lines, button
// hints, spacers, separator lines, buttons): the large tooltips over interactive objects and the
// debug pop-up are windows. A window lays its elements out at most once a frame, after anything
// changed, and draws an info box behind them. Its root sits just above the HUD.
#include <optional>

#include "rt/Array.h"
#include "rt/String.h"
#include "ui/Process.h"

namespace g2d {
class Flow;
class Object;
class Tile;
}  // namespace g2d

namespace ui {

class WindowElement;
class Wrapper;

class Window : public Process {
public:
    // The interaction action whose hint lights the HUD's interaction button on touch screens.
    static constexpr rt::Int ACTION_INTERACT = 6;

    // -- life cycle --
    static Window* create(libs::Process* parent) { return (new Window())->construct(parent); }

    // -- size --
    // Stores the usable width (unscaled units); lays out at once when the flow exists.
    rt::Float set_uMaxWid(rt::Float v);

    // -- elements (each appended at the end) --
    WindowElement* text(const rt::String& text, rt::Int color = 0xFFFFFF, bool big = false);
    WindowElement* iconText(g2d::Tile* tile, const rt::String& text, rt::Int color = 0xFFFFFF, bool big = false);
    // A centred button hint for one action, its label in `color`.
    WindowElement* control(rt::Int action, const rt::String& label, rt::Int color = 0xFFFFFF, bool longPress = false);
    WindowElement* activate(const rt::String& label, rt::Int color = 0xFFFFFF, bool longPress = false);
    // Two hints of the interaction action, one above the other: a press takes, a long press
    // sells. After a spacer when the window already has elements.
    WindowElement* takeAndSell(const rt::String& takeLabel, const rt::String& sellLabel);
    // A big line and a separator line under it.
    void title(const rt::String& text);
    void spacer();
    void spacerLine(rt::Int color = 0xFFFFFF);

    // -- overridable --
    // Empties the scene containers and forgets the elements; the flow goes back into `win`.
    virtual void clear();
    // Fades out (300 ms, pointer events blocked) and destroys the window; only once.
    virtual void close();
    // True once close has started.
    bool isClosing();
    // Lays the elements out at the usable width and draws the box behind them.
    virtual void render();

    // -- overridden --
    void update() override {}
    // The layout, when something changed since the last one.
    void postUpdate() override;
    void onResize() override;
    void onDispose() override;

    rt::Array<WindowElement*>* elements = nullptr;
    rt::Float uMaxWid = 130;  // unscaled units
    rt::Int uSpacing = 5;     // unscaled units
    Wrapper* win = nullptr;
    g2d::Object* bg = nullptr;
    std::optional<rt::Int> bgColor;  // 0xRRGGBB; the tooltip tints its pointer with it
    g2d::Flow* flow = nullptr;
    bool invalidated = true;
    bool disableBG = false;

    // Every constructed, not yet disposed window, in order of creation.
    static rt::Array<Window*>* ALL;

protected:
    Window* construct(libs::Process* parent);
};

}  // namespace ui
