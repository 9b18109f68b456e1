#pragma once
// The base of the two settings screens (the options menu and the assisted-mode screen). It shows
// one section at a time as a vertical list of selectable rows (OptionWidget) over the menu
// background, moves a selection marker over them with the pad, the keyboard or a finger (with
// repeat delays and wrap-around), slides from one section to the next, gives a long section a
// scroll area with a bar, and saves the options when the screen closes. Subclasses say what a
// section holds (buildCurSection) and what the hint bar shows (initControlLabel); the widget
// builders below make the rows, each writing its setting into the current options at once and
// applying them.
//
// Cooldowns of the screen used by the rows: rebindWait (a rebind row waits for an input: no
// navigation), menuRepeat / menuHold (navigation repeat), the list step, and the sliders'
// repeat and hold.
#include <optional>

#include "libs/Cooldown.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/String.h"
#include "ui/OptionsSection.h"
#include "ui/Process.h"

namespace g2d {
class Flow;
class Mask;
class Text;
}  // namespace g2d
namespace libs::gfx::slib {
class HSprite;
}
namespace tool {
class ControllerAccess;
}

namespace ui {

class BG;
class OptionWidget;
class Text;
class UIBox;

class OptionsBase : public Process {
public:
    // The key codes a keyboard rebind accepts, then the five mouse buttons.
    static constexpr rt::Int KEYS[] = {8,  9,  13, 16, 17, 18, 27, 32, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46,
                                       48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 96, 97, 98, 99, 100, 101, 102, 103,
                                       104, 105, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80,
                                       81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 112, 113, 114, 115, 116, 117, 118,
                                       119, 120, 121, 122, 123, 106, 107, 108, 109, 110, 111, 0,  1,  2,  3,  4};
    static constexpr rt::Int PAD_KEYS[] = {0, 1, 2, 3, 6, 7, 8, 9, 4, 5, 11, 10};
    static constexpr rt::Int LSTICK_PAD_KEYS[] = {21, 20, 17, 18};
    static constexpr rt::Int RSTICK_PAD_KEYS[] = {27, 26, 23, 24};
    static constexpr rt::Int DPAD_PAD_KEYS[] = {12, 13, 14, 15};
    // Set when a binding changed; the next update of a screen redraws every row's icon.
    static bool shouldUpdateEveryWidget;

    // Cooldown keys of the screen's table.
    static constexpr rt::Int CD_REBIND_WAIT = libs::Cooldown::key(u"waitingForMapping");
    static constexpr rt::Int CD_MENU_REPEAT = libs::Cooldown::key(u"moveLock");
    static constexpr rt::Int CD_MENU_HOLD = libs::Cooldown::key(u"fast");
    static constexpr rt::Int CD_LIST_STEP = libs::Cooldown::key(u"listMoveLock");
    static constexpr rt::Int CD_SLIDER_REPEAT = libs::Cooldown::key(u"sliderMoveLock");
    static constexpr rt::Int CD_SLIDER_HOLD = libs::Cooldown::key(u"sliderFast");
    static constexpr rt::Int CD_REBIND_GUARD = libs::Cooldown::key(u"setPad");

    // -- sections --
    virtual void initControlLabel() {}
    // Drops the scroll area when back on the main section.
    virtual void clean();
    virtual void buildCurSection() {}
    // Shows a section: slides to a new one, or rebuilds the current one in place.
    void setSection(OptionsSection s);
    // The back rule: closes the screen from the main section (or any with killOnBack), saving
    // the options; otherwise goes up one section.
    virtual void onQuit();

    // -- selection --
    // Selects a row (indices wrap around); scroll brings a row of the scroller into view.
    void select(rt::Int index, bool scroll = true);
    void updateSelectionPos(bool force, OptionWidget* prev);
    void onValidate();

    // -- scroll area --
    void createScroller();
    void updateScroller();
    bool hasScroll();

    // -- widget builders (each returns the row, listed in widgets) --
    void addSeparator(std::optional<rt::String> label, g2d::Flow* parent);
    OptionWidget* addSimpleWidget(const rt::String& label, std::optional<rt::String> desc, rt::Fn<void()> action,
                                  rt::Int leftPadding = 0, g2d::Flow* parent = nullptr);
    OptionWidget* addToggleWidget(const rt::String& label, std::optional<rt::String> desc, rt::Fn<bool()> toggle,
                                  bool initial = true, g2d::Flow* parent = nullptr);
    OptionWidget* addRadioWidget(const rt::String& label, std::optional<rt::String> desc, rt::Fn<void()> choose,
                                 bool chosen = true, g2d::Flow* parent = nullptr);
    OptionWidget* addRadioLangWidget(g2d::Flow* parent, const rt::String& name, const rt::String& langId,
                                     bool notCurrent, const rt::String& chars);
    // A cyclic choice among count values shown by choices; onChange gets each new index.
    OptionWidget* addListWidget(const rt::String& label, std::optional<rt::String> desc,
                                rt::Fn<void(rt::Int)> onChange, rt::Int index, rt::Int count,
                                rt::Array<rt::String>* choices, rt::Int leftPadding = 0,
                                g2d::Flow* parent = nullptr);
    // A float between min and max in steps; every change applies the volumes.
    OptionWidget* addSliderWidget(const rt::String& label, rt::Fn<void(rt::Float)> onChange, rt::Float step,
                                  g2d::Flow* parent, bool percent, bool showValue, rt::Float min, rt::Float value,
                                  rt::Float max = 1, const rt::String& frame = u"sliderButton",
                                  rt::Int leftPadding = 0);
    // One of a few integer values, each with its label, on a bar with a tick per value. Throws
    // "label and values arrays size mismatch" and "invalid default value : " + value.
    OptionWidget* addSliderWidgetStep_Int(const rt::String& label, rt::Array<rt::Int>* values,
                                          rt::Array<rt::String>* labels, rt::Fn<void(rt::Int)> onChange,
                                          rt::Int value, std::optional<rt::Float> barWidth = std::nullopt,
                                          g2d::Flow* parent = nullptr, const rt::String& frame = u"sliderButton",
                                          rt::Int leftPadding = 0);

    // An optional custom colour: a check box switching it on, and while on three sliders (hue,
    // saturation, brightness) whose bars show the ramp of their component. onColor gets each new
    // 0xRRGGBB colour; toggling rebuilds the section a frame later. Returns the check box row.
    OptionWidget* addHSVColorWidget(const rt::String& label, std::optional<rt::String> desc,
                                    rt::Fn<bool()> onToggle, bool enabled, rt::Fn<void(rt::Int)> onColor,
                                    rt::Int color, g2d::Flow* parent = nullptr);
    void createHSVWidgetSliders(rt::Int color, rt::Fn<void(rt::Int)> onColor, Text* preview, g2d::Flow* parent);
    // 0xRRGGBB to hue, saturation and brightness (each 0 to 1), and back (rounded half up).
    static void hsvFromColor(rt::Int color, rt::Float& h, rt::Float& s, rt::Float& l);
    static rt::Int colorFromHsv(rt::Float h, rt::Float s, rt::Float l);

    // Rebind rows: the pad button, or the three keys, bound to an action; validating a row
    // waits for the new input (rebindWait), which Escape or the back action cancel.
    OptionWidget* addGamepadWidget(g2d::Flow* parent, const rt::String& label, rt::Int action);
    OptionWidget* addKeyboardWidget(g2d::Flow* parent, const rt::String& label, rt::Int action);

    // -- queries --
    // The pad inputs a rebind offers: PAD_KEYS, then the directions of each stick or the d-pad
    // whose role is "buttons" (2).
    rt::Array<rt::Int>* get_padKeys();
    // No game controller is known: larger hit areas, centred column.
    static bool isTouchMode();
    // The row the marker is on, or none.
    OptionWidget* curWidget();

    // -- overridden --
    void update() override;
    void onResize() override;
    void onDispose() override;
    void blur(std::optional<rt::Float> first = std::nullopt, std::optional<rt::Float> strength = std::nullopt) override;
    void unblur() override;

    Process* pauseUI = nullptr;  // the pause screen that opened this one; none from the title screen
    BG* bg = nullptr;
    g2d::Text* title = nullptr;
    g2d::Flow* mainFlow = nullptr;
    g2d::Flow* scrollerFlow = nullptr;
    g2d::Flow* mainContentFlow = nullptr;
    OptionsSection curSection = OptionsSection::S_Main;
    OptionsSection mainSection = OptionsSection::S_Main;
    rt::Array<OptionWidget*>* widgets = new rt::Array<OptionWidget*>();
    bool widgetsHorizontal = false;
    rt::Int curWidgetId = 0;
    rt::Int curMainMenuId = 0;
    libs::gfx::slib::HSprite* selection = nullptr;
    rt::Int curSubKeyboard = 0;
    Text* pressText = nullptr;
    g2d::Mask* cbmpScroller = nullptr;
    UIBox* boxScroller = nullptr;
    libs::gfx::slib::HSprite* sliderScroller = nullptr;
    tool::ControllerAccess* controller = nullptr;
    bool killOnBack = false;
    bool refreshInput = false;
    bool scrolling = false;

protected:
    // A subclass sets curSection and mainSection first.
    OptionsBase* construct(Process* pauseUI);
    rt::Int stageW();
    rt::Int stageH();
    rt::Float p();
    // A gui value as a percentage of a length.
    static rt::Float guiPct(const rt::String& key, rt::Float of);
    rt::Float topBand();
    rt::Float botBand();
    // The flow a row goes into when its builder gets none.
    g2d::Flow* defaultParent();
    // Plays an interface sound when the root process has its audio.
    static void playUI(const rt::String& path, rt::Float volume = 1);

private:
    struct ScrollDrag : rt::Object {
        rt::Float lastX = 0;
        rt::Float lastY = 0;
        bool holdThumb = false;
        bool pressed = false;  // a push on the area has not been released yet
    };
    void layoutSection(bool newSection, bool forward);
    // Thumb y for a scroller position y (limited to the content's range).
    rt::Float thumbYFor(rt::Float y);
    rt::Float trackLength();
    void tweenThumb(rt::Float y);
    void stdPointer(OptionWidget* w);
    void hitArea(OptionWidget* w);
    void centreButton(g2d::Object* button, g2d::Object* label);
    rt::Float anchorY(g2d::Object* o, rt::Float offset);
    rt::Float toMarkerSpaceX(g2d::Object* o, rt::Float x);
    bool moveSelection(rt::Int delta);
    ScrollDrag* drag = new ScrollDrag();
};

}  // namespace ui
