#pragma once
// An icon button that fades in while its service is available and out (to invisible) while it is
// not, instead of changing its tint. A full fade lasts 250 ms on the main process's tweener.
#include "pl/ui/IconButton.h"

namespace libs::misc {
class Tween;
}

namespace pl::ui {

class FadingIconButton : public IconButton {
public:
    // -- life cycle --
    static FadingIconButton* create(g2d::Tile* tile, g2d::Object* parent = nullptr) {
        return (new FadingIconButton())->construct(tile, parent);
    }
    // The base set-up, then the alpha of the current state at once.
    void initButton(std::optional<rt::Int> action = std::nullopt, rt::Fn<void(gcore::Event*)> onRelease = nullptr,
                    rt::Fn<bool()> checkConnected = nullptr) override;

    // -- per frame --
    void update() override;

    // -- fades --
    // Ends a running fade, then goes to |target| over |target - alpha| × 250 ms (at once when
    // immediate, without a main process, or when already within 0.01).
    void fade(std::optional<bool> immediate, rt::Float target);
    // To alpha 1; the button shows as the fade starts.
    void fadeIn(std::optional<bool> immediate = std::nullopt);
    // To alpha 0; the button hides when the fade ends.
    void fadeOut(std::optional<bool> immediate = std::nullopt);

    // -- overridden --
    void onRemove() override;

    libs::misc::Tween* fadeTween = nullptr;

protected:
    FadingIconButton* construct(g2d::Tile* tile, g2d::Object* parent) {
        IconButton::construct(tile, parent);
        return this;
    }
    void onStatusChanged() override;
};

}  // namespace pl::ui
