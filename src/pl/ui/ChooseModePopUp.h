#pragma once
// The pop-up in which the player picks the touch control mode: normal (0) or automatic (1, the
// assisted mode's automatic controls). Two mode tabs, the chosen mode's illustration between two
// arrows, its description and a validate button; validating applies the mode to the options.
// It closes by itself, without applying anything, when a game controller gets connected or the
// screen below it ends.
#include "rt/Fn.h"
#include "ui/Process.h"

namespace g2d {
class Bitmap;
class Flow;
class Interactive;
}  // namespace g2d
namespace gcore::res {
class Sound;
}
namespace libs::gfx::slib {
class HSprite;
}
namespace tool {
class ControllerAccess;
}
namespace ui {
class ControlLabel;
class FlowBox;
class Text;
}  // namespace ui

namespace pl::ui {

class ChooseModePopUp : public ::ui::Process {
public:
    static constexpr rt::Int ACTION_VALIDATE = 14;

    // -- life cycle --
    // from: the screen below (blurred while open); validSfx: played on every choice and on
    // validation (the menu's selection sound when none); onEnd: run once when it closes normally.
    static ChooseModePopUp* create(::ui::Process* from, gcore::res::Sound* validSfx = nullptr,
                                   rt::Fn<void()> onEnd = nullptr) {
        return (new ChooseModePopUp())->construct(from, validSfx, onEnd);
    }

    // -- choice --
    // The mode i, wrapping (-1 is the automatic mode, 2 the normal one).
    void select(rt::Int i);
    void refreshTextColors();
    void refreshDescription();
    // Applies the chosen mode to the options and saves them.
    void onValidate();
    // Runs the end callback, gives the input back, slides the box away and ends 0.2 s later.
    void close();

    // -- overridden --
    void update() override;
    void onResize() override;
    void onDispose() override;

    tool::ControllerAccess* controller = nullptr;
    ::ui::Process* from = nullptr;
    rt::Fn<void()> onEndCallback;
    gcore::res::Sound* validSfx = nullptr;
    libs::gfx::slib::HSprite* blackBG = nullptr;
    g2d::Interactive* cancelLayer = nullptr;
    ::ui::FlowBox* fb = nullptr;
    ::ui::Text* modeDescTxt = nullptr;
    g2d::Flow* fWarning = nullptr;
    g2d::Flow* fModeTabs = nullptr;
    g2d::Flow* fImage = nullptr;
    g2d::Bitmap* inputModeImg = nullptr;

    // The chosen mode; outlives the pop-up, every new one starts from the options.
    static rt::Int curIndex;

    // -- parts the layout reaches --
    ::ui::Text* tabTexts[2] = {nullptr, nullptr};
    g2d::Bitmap* leftArrow = nullptr;
    g2d::Bitmap* rightArrow = nullptr;
    libs::gfx::slib::HSprite* separators[2] = {nullptr, nullptr};
    g2d::Flow* fDesc = nullptr;
    ::ui::ControlLabel* validateLabel = nullptr;

protected:
    ChooseModePopUp* construct(::ui::Process* from, gcore::res::Sound* validSfx, rt::Fn<void()> onEnd);

private:
    g2d::Bitmap* arrow(bool right);
    libs::gfx::slib::HSprite* separator();
    void sizeSeparators();
    void playValid();
    bool closing = false;
};

}  // namespace pl::ui
