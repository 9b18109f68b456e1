#pragma once
// A button hint: the icons of one or more control actions and a text label. With a pad it is a
// plain row laid out by the flow; on a touch screen it is a pressable button in a framed box,
// at least a minimum size, with a press highlight and a touch target larger than its box.
#include "g2d/Flow.h"
#include "rt/Array.h"
#include "rt/Fn.h"

namespace g2d {
class Bitmap;
class Tile;
namespace col {
class Point;
}
}  // namespace g2d
namespace gcore {
class Event;
}

namespace ui {

class ControlIcon;
class Text;
class UIBox;

class ControlLabel : public g2d::Flow {
public:
    // -- life cycle --
    ControlLabel() = default;
    static ControlLabel* create(rt::Array<rt::Int>* acts, const rt::String& label, bool longPress = false,
                                rt::Int color = 0xFFFFFF, bool bigText = true, bool flip = false) {
        return (new ControlLabel())->construct(acts, label, longPress, color, bigText, flip);
    }

    // -- state --
    // Inactive hints show the colour filter.
    bool set_isActive(bool b);
    // Shows or hides the box frame now (touch layout only keeps it).
    void showBorder(bool show = true);
    // A new label (with the long-press mark after it for a long press), then a layout.
    void updateText(const rt::String& text);
    // An extra icon at the action icon position index (after it when flipped).
    void addCustomIconAt(rt::Int index, g2d::Tile* tile);

    // -- layout --
    // Redraws every icon with its key and lets the label pick its font again.
    void resize();
    rt::Int getIconWidth();
    // Label and icons with their spacings; height with hpadding on both sides.
    g2d::col::Point* getInnerSize();
    // The icons then the label (label first when flipped) into container.
    void setupContent(g2d::Object* container);
    void reflow() override;
    rt::Int set_boxWidth(rt::Int v);
    rt::Int set_boxHeight(rt::Int v);

    // Always 16; the pixel scale rounded half up.
    rt::Int get_wpadding() const { return 16; }
    rt::Int get_hpadding() const;

    rt::Fn<rt::Float()> get_pixelScale;
    rt::Int boxWidth = 0;
    rt::Int boxHeight = 0;
    g2d::Bitmap* colorFilter = nullptr;
    bool isActive = true;
    bool visibleBorder = false;
    UIBox* box = nullptr;
    g2d::Object* content = nullptr;
    bool noMinSize = false;
    rt::Fn<bool(gcore::Event*)> onPush;
    rt::Fn<void(gcore::Event*)> onRelease;
    rt::Array<ControlIcon*>* icons = nullptr;
    rt::Array<g2d::Bitmap*>* customIcons = nullptr;
    Text* tfLabel = nullptr;
    bool longPress = false;
    bool flip = false;

protected:
    ControlLabel* construct(rt::Array<rt::Int>* acts, const rt::String& label, bool longPress, rt::Int color,
                            bool bigText, bool flip);
    void reflowTouch();
    void reflowPad();
    // The items of setupContent, in order.
    rt::Array<g2d::Object*>* contentItems();
};

}  // namespace ui
