#pragma once
// One selectable row of a settings screen: a horizontal flow with an input area, built by one of
// the screen's widget builders. The screen drives it through the callbacks below; the row keeps
// its own state in the builders' closures.
#include "g2d/Flow.h"
#include "rt/Fn.h"

namespace ui {

class OptionsBase;

class OptionWidget : public g2d::Flow {
public:
    // -- life cycle --
    OptionWidget() = default;
    // A row of the screen's current section under parent (none: detached): left padding by the
    // section (main or sub), larger paddings and no indent in touch mode, input area enabled.
    static OptionWidget* create(OptionsBase* options, g2d::Object* parent = nullptr) {
        return (new OptionWidget())->construct(options, parent);
    }

    OptionsBase* options = nullptr;      // the screen that owns the row
    rt::Fn<void()> onValidate;           // the validate action on the row
    rt::Fn<void()> onUpdate;             // every frame while selected
    bool isSlider = false;
    bool isList = false;
    bool isInScroller = false;           // lies in the screen's scroller flow
    bool selectionIsMiddle = false;      // the marker is centred on the row
    rt::Fn<void()> onSelectionLost;
    rt::Fn<void()> refreshIcon;          // redraws a bound input's icon
    bool needResize = false;             // validating rebuilds the section
    // Where the marker goes, in the coordinates of the marker's parent.
    rt::Fn<rt::Float()> getGlobalX;
    rt::Fn<rt::Float()> getGlobalY;

protected:
    OptionWidget* construct(OptionsBase* options, g2d::Object* parent);
};

}  // namespace ui
