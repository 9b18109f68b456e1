#pragma once
// An image button of the mobile title screen (achievements, leaderboards) that shows whether the
// service behind it is available: tinted with the connected colour, or red while its owner's
// condition says the service is out of reach. Its touch area is 1.2 times the image, and while a
// game controller is connected a control icon beside it names the action that presses it.
#include <optional>

#include "g2d/Bitmap.h"
#include "rt/Fn.h"

namespace g2d {
class Interactive;
}
namespace gcore {
class Event;
}
namespace ui {
class ControlIcon;
}

namespace pl::ui {

class IconButton : public g2d::Bitmap {
public:
    // -- life cycle --
    static IconButton* create(g2d::Tile* tile, g2d::Object* parent = nullptr) {
        return (new IconButton())->construct(tile, parent);
    }
    // Tint, scale, an optional drawn size (both above 1), then the image centred on the origin
    // with its centre at (x - drawn width, y) in the parent's space.
    void initVisuals(rt::Int colour, std::optional<rt::Int> width, std::optional<rt::Int> height, rt::Float scale,
                     rt::Float x, rt::Float y);
    // The image's top-left corner at (x, y) in the parent's space.
    void setCenteredPosition(rt::Float x, rt::Float y);
    // The colour multiplier from a 24-bit RGB colour, alpha 1.
    void setColor(rt::Int rgb);
    // The touch area, the control icon for the action (when given) and the owner's condition.
    virtual void initButton(std::optional<rt::Int> action = std::nullopt, rt::Fn<void(gcore::Event*)> onRelease = nullptr,
                            rt::Fn<bool()> checkConnected = nullptr);

    // -- per frame (called by the owner) --
    // Follows the owner's condition and the controller state.
    virtual void update();
    // Shows or hides the button and its control icon.
    void setVisible(bool v);

    // -- overridden --
    void onRemove() override;

    bool isConnected = false;
    rt::Int colorIn = 0;           // tint while connected: the GUI colour "tc_ce"
    rt::Int colorOut = 0xFF0000;   // tint while not connected
    g2d::Interactive* inter = nullptr;
    ::ui::ControlIcon* ctrlIcon = nullptr;
    rt::Fn<void(gcore::Event*)> onRelease = [](gcore::Event*) {};
    rt::Fn<bool()> checkConnected = [] { return true; };

protected:
    IconButton* construct(g2d::Tile* tile, g2d::Object* parent);
    virtual void onStatusChanged();
    void syncIconVisibility();
};

}  // namespace pl::ui
