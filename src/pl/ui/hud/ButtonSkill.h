#pragma once
// A touch button whose picture is one of the game HUD's skill widgets. The widget stays in the
// HUD's layers: the button only moves it onto its own centre, dims it with its looks and sizes
// its frame around it. Empty slots give no visual feedback, except the flask and homunculus.
#include "pl/ui/hud/Button.h"

namespace pl::ui::hud {

class SkillWidget;

class ButtonSkill : public Button {
public:
    static constexpr rt::Int BG_BORDER_MATCH_WIDTH = 3;  // frame margin around the widget, design units
    static constexpr rt::Int BG_BORDER_MATCH_HEIGHT = 3;

    // -- life cycle --
    static ButtonSkill* create(std::optional<bool> ellipse = true, g2d::Object* parent = nullptr) {
        return (new ButtonSkill())->construct(ellipse, parent);
    }

    // -- the widget --
    // The widget (or none) becomes the picture, shown or hidden like the button.
    void setSkill(SkillWidget* widget);
    // A skill button has no picture of its own.
    void setIcon(g2d::Tile* normalTile, g2d::Tile* pressedTile = nullptr) override;
    bool allowVisualFeedbacks();

    // -- overridden --
    rt::Int get_iconWidth() override;
    rt::Int get_iconHeight() override;
    void centerIcon() override;
    void updateBackgroundVisuals() override;
    void updateIconVisuals() override;

    SkillWidget* skill = nullptr;

protected:
    ButtonSkill* construct(std::optional<bool> ellipse, g2d::Object* parent) {
        Button::construct(ellipse, parent);
        return this;
    }
    // The widget's centre on the button's origin, in the widget's own layers.
    void centerSkill();
};

}  // namespace pl::ui::hud
