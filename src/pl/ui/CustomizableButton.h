#pragma once
// A button of the touch layout editor: the touch HUD's button with its touch area always drawn,
// in blue when it can be moved, green while selected and red when it cannot be edited.
#include "g2d/col/Bounds.h"
#include "g2d/col/Circle.h"
#include "pl/ui/hud/Button.h"

namespace pl::ui {

class CustomizableButton : public hud::Button {
public:
    static constexpr rt::Int COLOR_EDITABLE = 0x6690A7BF;
    static constexpr rt::Int COLOR_SELECTED = static_cast<rt::Int>(0x8846C972u);
    static constexpr rt::Int COLOR_LOCKED = static_cast<rt::Int>(0x66B50346u);

    // -- life cycle --
    static CustomizableButton* create(bool isEditable, std::optional<bool> isEllipse = true,
                                      g2d::Object* parent = nullptr) {
        return (new CustomizableButton())->construct(isEditable, isEllipse, parent);
    }
    // Off the screen, and no longer editable.
    void reset();

    // -- look --
    void updateColor(std::optional<bool> selected = std::nullopt);

    // -- shape --
    // The touch area's bounds in scene coordinates.
    g2d::col::Bounds* get_rectBounds();
    // Centred on the button, radius half the touch area's height.
    g2d::col::Circle* get_circBounds();
    // Whether the touch areas of the two buttons overlap: circles for elliptic areas, rectangles
    // otherwise. Circles overlap when their centres are closer than the sum of their radii,
    // rectangles when they meet on both axes (touching counts), a circle and a rectangle when the
    // rectangle's nearest point lies within the circle.
    bool collides(CustomizableButton* other);

    // -- overridden --
    void setInputSize(rt::Float w, rt::Float h) override;
    void setInputOffset(rt::Float x, rt::Float y) override;

    bool isEditable = false;

protected:
    CustomizableButton* construct(bool isEditable, std::optional<bool> isEllipse, g2d::Object* parent);
};

}  // namespace pl::ui
