#pragma once
// One on-screen button of the touch HUD: a frame, a picture, an invisible touch area that the
// touch controller binds, an optional drawing of that area, a normal and a pressed look, an
// active flag (an inactive button never shows) and a pulsing highlight frame. Sizes are screen
// pixels; frame and picture are scaled by the UI pixel scale. The touch area lets events through
// to the areas below until the touch controller installs its handlers.
#include <optional>

#include "g2d/Layers.h"
#include "pl/ui/hud/ButtonState.h"

namespace g2d {
class Graphics;
class Interactive;
class ScaleGrid;
class Tile;
}  // namespace g2d
namespace libs::misc {
class Tween;
class Tweenie;
}  // namespace libs::misc
namespace ui {
class UIBox;
}

namespace pl::ui::hud {

class Button : public g2d::Layers {
public:
    // -- layers --
    static constexpr rt::Int DP_INPUT = 0;  // touch area and its drawing
    static constexpr rt::Int DP_BACKGROUND = 1;
    static constexpr rt::Int DP_ICON = 2;
    static constexpr rt::Int DP_HIGHLIGHT = 3;
    static constexpr rt::Int DP_ID = 4;
    // The frame's scale-grid borders and default size, design units.
    static constexpr rt::Int BG_BORDER_WIDTH = 6;
    static constexpr rt::Int BG_BORDER_HEIGHT = 6;
    static constexpr rt::Int BG_DEFAULT_WIDTH = 46;
    static constexpr rt::Int BG_DEFAULT_HEIGHT = 46;
    // The mobile button image "background".
    static g2d::Tile* DEFAULT_BG_TILE();

    // -- life cycle --
    static Button* create(std::optional<bool> ellipse = true, g2d::Object* parent = nullptr) {
        return (new Button())->construct(ellipse, parent);
    }

    // -- looks --
    // The frame's tiles (normal: the default frame when none); the frame is made on first use.
    void setBackground(g2d::Tile* normalTile = nullptr, g2d::Tile* pressedTile = nullptr);
    // The picture's tiles; the bitmap is made on first use.
    virtual void setIcon(g2d::Tile* normalTile, g2d::Tile* pressedTile = nullptr);
    void setBackgroundAlpha(rt::Float normal, rt::Float pressed = 1);
    void setIconAlpha(rt::Float normal, rt::Float pressed = 1);
    // Forgets the tiles of both looks, the picture and the frame.
    void resetIconAndBGallStates();
    void updateVisuals();
    virtual void updateBackgroundVisuals();
    virtual void updateIconVisuals();
    bool set_pressed(bool value);
    bool set_active(bool value);
    // Shows the button only when it is active too; a hidden touch area receives no touch.
    bool set_visible(bool value) override;

    // -- placement --
    // Frame and picture centred on the button's origin.
    void centerVisuals();
    virtual void centerIcon();
    void setCenterPosition(rt::Float x, rt::Float y);
    // The touch area's new size around its current centre.
    virtual void setInputSize(rt::Float w, rt::Float h);
    // The touch area's centre at (x, y) from the button's origin.
    virtual void setInputOffset(rt::Float x, rt::Float y);
    void addInputOffset(rt::Float dx, rt::Float dy);
    // Frame and picture to w x h screen pixels, the picture keeping its size relative to the frame.
    void setVisualSize(rt::Float w, rt::Float h);
    rt::Int get_bgWidth();
    rt::Int get_bgHeight();
    virtual rt::Int get_iconWidth();
    virtual rt::Int get_iconHeight();

    // -- touch-area drawing --
    void drawTouchArea();
    rt::Int set_touchAreaColor(rt::Int c);
    void showTouchArea(bool show);

    // -- highlight --
    // A white outline around the button, growing from 1.05 to 1.3 times its size every 500 ms.
    void showHighlight();
    void hideHighlight();
    void startHLBounce();

    // -- overridden --
    void onRemove() override;
    // While highlighted, the outline pulses.
    void sync(g2d::RenderContext* ctx) override;

    g2d::ScaleGrid* background = nullptr;
    g2d::Object* icon = nullptr;  // a bitmap; the skill widget of a skill button
    g2d::Interactive* input = nullptr;
    g2d::Graphics* touchArea = nullptr;
    rt::Int touchAreaColor = -1;  // RGB; -1 draws white
    bool pressed = false;
    ButtonState* normalState = new ButtonState();
    ButtonState* pressedState = new ButtonState();
    bool active = true;
    ::ui::UIBox* boxHL = nullptr;
    rt::Float hlScale = 1.05;
    libs::misc::Tween* hlTween = nullptr;
    // The tweener of the highlight's bounce: the touch HUD's; the main process's when unset.
    libs::misc::Tweenie* tw = nullptr;

protected:
    Button* construct(std::optional<bool> ellipse, g2d::Object* parent);
    void setVisualsVisibility(bool v);
    static void centerBitmap(g2d::Object* b);
    static void centerScaleGrid(g2d::ScaleGrid* sg);
    static rt::Float pixelScale();
    void sizeHighlight();
};

}  // namespace pl::ui::hud
