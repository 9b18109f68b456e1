#pragma once
// One selectable row of the custom game screen: a horizontal flow whose parts (icons, texts,
// check boxes, bars) the screen's row factories add, plus the hooks through which the screen
// drives it. A tap selects the row and validates it; a drag scrolls the list instead. Rows
// whose setting turns achievements off carry a small lock mark left of their content.
#include "g2d/Flow.h"
#include "rt/Fn.h"

namespace libs::gfx::slib {
class HSprite;
}

namespace ui {

class CustomGame;

class CGWidget : public g2d::Flow {
public:
    // -- life cycle --
    CGWidget() = default;
    // Built inside parent (normally the screen's list flow). With toggle the row stacks its
    // parts vertically under a toggle part that alone validates on a tap.
    static CGWidget* create(CustomGame* cg, bool isEnable, g2d::Object* parent, bool toggle = false) {
        return (new CGWidget())->construct(cg, isEnable, parent, toggle);
    }

    // -- state --
    // Stores v and runs onToggleEnable, also when v is unchanged: rows react to every toggle.
    bool set_isEnable(bool v);
    // Adds the achievement mark and lays the row out again.
    void disableAchievement();

    // -- layout --
    // The flow's layout, then the mark and the touch areas, which reach 20 % of the row's
    // height above and below it so that thin rows are easy to hit.
    void reflow() override;

    CustomGame* cg = nullptr;
    bool isEnable = false;  // write it through set_isEnable
    rt::Fn<void()> onValidate;
    rt::Fn<void()> onUpdate;  // every frame while selected, and once when the selection leaves
    rt::Fn<void()> onToggleEnable;
    bool isItem = false;    // framed by the screen's box cursor instead of the side arrow
    bool hasAlt = false;    // has an alternative action (UI_SWAP)
    bool isSlider = false;  // steps a value with LEFT / RIGHT
    // Taps on the hint bar's entries while this row is selected; empty: the entry's default.
    rt::Fn<void()> controlLabel0;
    rt::Fn<void()> controlLabel2;
    rt::Fn<void()> controlLabel3;
    rt::Fn<void()> controlLabel4;
    rt::Fn<void()> controlLabel5;
    rt::Fn<void()> controlLabel6;
    rt::Fn<void()> controlLabel7;
    g2d::Flow* toggleFlow = nullptr;
    libs::gfx::slib::HSprite* achiev = nullptr;
    // Where the selection cursor points, in space's coordinates; factories may replace them.
    rt::Fn<rt::Float(g2d::Object*)> getGlobalX;
    rt::Fn<rt::Float(g2d::Object*)> getGlobalY;

protected:
    CGWidget* construct(CustomGame* cg, bool isEnable, g2d::Object* parent, bool toggle);

private:
    // The row's origin in space's coordinates.
    rt::Float originIn(g2d::Object* space, bool wantX);
    void onPush();
    void onRelease();
};

}  // namespace ui
