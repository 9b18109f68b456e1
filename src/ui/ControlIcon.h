#pragma once
// The glyph of one control action for the input mode in use: the connected pad's button in that
// pad's own art (PlayStation, Switch, Xbox or a generic controller), a keycap with the key's
// name, or a touch button. Every icon attached to a scene is listed in ALL, so that a controller
// change or a rebinding redraws them all (syncAll).
#include <optional>

#include "g2d/Object.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "tool/MainKey.h"

namespace g2d {
class Tile;
}

namespace ui {

class ControlIcon : public g2d::Object {
public:
    // The pad families told apart by the device's name.
    enum class PadFamily { PlayStation, Switch, Xbox, Generic };

    // -- life cycle --
    ControlIcon() = default;
    static ControlIcon* create(rt::Float xr = 0, rt::Float yr = 0, g2d::Object* parent = nullptr) {
        return (new ControlIcon())->construct(xr, yr, parent);
    }
    // An icon showing an action.
    static ControlIcon* action(rt::Int act, rt::Float xr = 0, rt::Float yr = 0, g2d::Object* parent = nullptr);

    // -- content --
    // Resolves the action against the controller's mode and bindings, then draws its key.
    void setAction(rt::Int act);
    // Clears and draws the key; none draws nothing.
    void setKey(std::optional<tool::MainKey> key);
    // Draws the key again at the current pixel scale.
    void onResize();

    // -- look-ups --
    // The key an action shows in the controller's current mode.
    static tool::MainKey resolve(rt::Int act);
    // The family of the controller's current pad; Generic without a pad.
    static PadFamily padFamily();
    // The tile of a pad button name: the interface library's for Xbox and PlayStation pads, the
    // generic controller pictures for the "mobile..." names of other pads; none otherwise.
    g2d::Tile* getPadTile(const rt::String& name);
    // "action", "dodge", "jump": the mobile button pictures; none otherwise.
    g2d::Tile* getTouchTile(const rt::String& name);

    // Every icon with an action is re-resolved and drawn, then told through onSync.
    static void syncAll();

    // -- overridden --
    void onAdd() override;
    void onRemove() override;

    std::optional<tool::MainKey> id;  // the key drawn
    std::optional<rt::Int> act;       // the action shown; none when given a key directly
    rt::Float xr = 0;                 // pivot as a fraction of the drawn size
    rt::Float yr = 0;
    rt::Float width = 0;  // drawn size in the parent's units
    rt::Float height = 0;
    rt::Fn<rt::Float()> get_pixelScale;
    rt::Fn<void()> onSync;

    static inline rt::Array<ControlIcon*>* ALL = nullptr;

protected:
    ControlIcon* construct(rt::Float xr, rt::Float yr, g2d::Object* parent);
    void drawPadButton(rt::Int code);
    void drawKeycap(rt::Int code, rt::Float ps);
    void drawTouch(rt::Int code, rt::Float ps);
};

}  // namespace ui
