#pragma once
// The screen on which the player rearranges the on-screen touch buttons of the in-game layout in
// use. One finger selects a button and drags it (it slides along a free axis instead of
// overlapping another); a second finger scales the selected button's touch area. Edits go into
// the layout records and are saved only when the player confirms on leaving; a reset brings back
// the packaged layout. A connected game controller closes the screen at once, unsaved.
// Positions are kept in percent of the stage, so a layout fits any stage of the same shape.
#include <cstdint>

#include "pl/input/InputLayout.h"
#include "pl/ui/AxisDirection.h"
#include "rt/Fn.h"
#include "ui/Process.h"

namespace g2d {
class Bitmap;
class Interactive;
}  // namespace g2d
namespace gcore {
class Event;
}
namespace pl::input {
class InputData;
}

namespace pl::ui {

class CustomizableButton;

class TouchControls : public ::ui::Process {
public:
    struct Pair {
        rt::Float x = 0;
        rt::Float y = 0;
    };

    static constexpr rt::Int ACTION_BACK = 14;
    static constexpr rt::Int ACTION_BACK_ALT = 1;
    static constexpr rt::Int ACTION_RESET = 21;

    // -- life cycle --
    // onBack runs one frame after the screen has closed.
    static TouchControls* create(rt::Fn<void()> onBack = nullptr) { return (new TouchControls())->construct(onBack); }
    void init() override;
    // Builds the screen from the layout records (at start and after every resize).
    void insideInit();
    void setupMovingZone();
    void initButtons();
    void initControlLabel();
    void resizeButtons();
    void resizeSingleButton(CustomizableButton* button, pl::input::InputData* record);

    // -- leaving, saving, resetting --
    // Leaves at once without edits; otherwise asks whether to save them.
    void confirmExit();
    // Asks before bringing the packaged layout back (nothing to ask when there is nothing to undo).
    void resetToDefault();
    void commit();
    void exitScreen();
    // The buttons' places and sizes into the layout records, in percent of the stage.
    void prepareSave();
    void reset();

    // -- gestures on the moving zone --
    void onPushInMovingZone(gcore::Event* e);
    void onMoveInMovingZone(gcore::Event* e);
    void onReleaseInMovingZone(gcore::Event* e);

    // -- overridden --
    void postUpdate() override;
    void onResize() override;

    // -- stage conversions --
    static rt::Float toPercentScreen(AxisDirection axis, rt::Float value);
    static rt::Float toScreenSize(AxisDirection axis, rt::Float percent);
    // The in-game layout of the current swipe option: the one being edited.
    static pl::input::InputLayout getInGameInputLayout();
    // Whether the player's profile owns a permanent item; the homunculus button shows only with
    // "HomKey". Answers no while the game has no profile to ask.
    static rt::Fn<bool(const rt::String&)> hasPermanentItem;

    rt::Array<CustomizableButton*>* displayedButtons = new rt::Array<CustomizableButton*>();
    pl::input::InputLayout currentLayout = pl::input::InputLayout::INGAME_TOUCH;
    std::int64_t firstFingerId = -1;
    std::int64_t secondFingerId = -1;
    Pair inputPosStart;
    rt::Float startDistTwoFingers = -1;
    rt::Float startSize = -1;
    rt::Int selectedIndex = -1;
    CustomizableButton* selectedButton = nullptr;
    bool justSelected = false;
    bool justMoved = false;
    bool justScaled = false;
    rt::Fn<void()> onBack;
    g2d::Bitmap* background = nullptr;
    g2d::Interactive* movingZone = nullptr;
    bool changed = false;
    bool modal = false;
    bool lockButtons = false;

protected:
    TouchControls* construct(rt::Fn<void()> onBack);

private:
    pl::input::InputData* recordOf(rt::Int i);
    bool collidesWithAny(CustomizableButton* b);
    void placeControlLabel();
    bool& customFlag();
};

}  // namespace pl::ui
