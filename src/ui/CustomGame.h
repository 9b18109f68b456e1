#pragma once
// The full-screen menu, opened over the title screen, in which the player sets the rules of a
// custom game before starting it. The screen owns the frame: background and title, a clipped,
// vertically scrolling list of selectable rows (`CGWidget`) with a cursor and a scroll bar, the
// hint bar, the page state, input by pad, keyboard and touch, and the settings record of the
// current save slot, read when the screen opens and written when it is disposed. The rows of a
// page are built by `redraw` through the row factories below; a row never writes a setting
// itself but calls the change handler the page gave it.
//
// Screens that open over this one (the number key pad, the item screens) blur it, take the
// exclusive input, and when they close call `unblur` (which rebuilds the page) and then
// `updatePreset` (which keeps a custom preset in step with the change).
#include <optional>

#include "CGPreset.h"
#include "CustomGameData.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "ui/CGPage.h"
#include "ui/Process.h"

namespace g2d {
class Flow;
class Interactive;
class Mask;
class Object;
class ScaleGrid;
class Tile;
}  // namespace g2d
namespace libs::gfx::slib {
class HSprite;
}
namespace tool {
class ControllerAccess;
}

namespace ui {

class BG;
class CGWidget;
class ControlLabel;
class Text;
class UIBox;

class CustomGame : public Process {
public:
    // What the screen needs of the screen that opened it: the player's profile and the hand-
    // over when the menu is left (startRun: the player asked for the custom run to start).
    class Opener {
    public:
        virtual ~Opener() = default;
        virtual CustomGameData::Profile* user() = 0;
        virtual void onLeavingCustomGameMenu(bool startRun) = 0;
    };

    // Controller actions the screen and its rows read.
    static constexpr rt::Int ACTION_UP = 10;
    static constexpr rt::Int ACTION_LEFT = 11;
    static constexpr rt::Int ACTION_DOWN = 12;
    static constexpr rt::Int ACTION_RIGHT = 13;
    static constexpr rt::Int ACTION_VALIDATE = 14;
    static constexpr rt::Int ACTION_CANCEL = 16;
    static constexpr rt::Int ACTION_UI_SWAP = 20;
    static constexpr rt::Int ACTION_UI_PREV = 22;
    static constexpr rt::Int ACTION_UI_NEXT = 23;

    // -- life cycle --
    // Opened over ts (required). isForMod: the editor started from the command line, with no
    // profile; leaving it ends the program. Outside it a profile is required.
    static CustomGame* create(Opener* ts, bool isForMod) { return (new CustomGame())->construct(ts, isForMod); }

    // -- selection --
    // Selects row id (one past the last wraps to the first, -1 to the last) and scrolls it into
    // view unless noScroll. Nothing without rows.
    void select(rt::Int id, bool noScroll = false);
    // The cursor onto the selected row, the scroll thumb onto the scroll position.
    void updateSelectionPos();

    // -- feedback and bookkeeping --
    // A short white flash over the screen.
    void flash();
    // After a row changed a setting: a custom preset follows the change into its own file; any
    // other preset no longer describes the settings and is dropped.
    void updatePreset();
    // The item groups, in the order the item screen pages through them.
    void openNextGroup(rt::Int group);
    void openPrevGroup(rt::Int group);
    // The group after (or before) group in arItemGroups, wrapping; the first (or last) for a
    // group that is not listed.
    rt::Int nextGroup(rt::Int group);
    rt::Int prevGroup(rt::Int group);

    // -- pages --
    // Leaves the menu; startRun asks the opener to start the custom run.
    void close(bool startRun);
    // Rebuilds the rows of curPage.
    void redraw();
    void setAchievWarning();
    void setMobileWarning();
    // The neighbour of a sub-page in the ring of pages.
    static CGPage nextPage(CGPage p);
    static CGPage prevPage(CGPage p);
    // True while a game controller is connected.
    static bool padConnected();
    // value in decimal (below 1: 0), zero-padded on the left to digits characters.
    static rt::String numberText(rt::Int value, rt::Int digits);

    // -- presets: each rebuilds the settings from the defaults and saves them --
    void presetReset();
    void presetSpeedRun();
    // Locks every owned droppable item of neither tier.
    void presetOnlyTier(const rt::String& tier);
    void presetFullCloseCombat();
    void presetFullDistance();
    void presetGlassNinja();
    void presetMegafection();
    void presetFireAndFlame();
    // The settings of custom preset n (1 to 5), made current.
    void presetCustom(rt::Int n);

    // -- row factories: each adds its row to mainFlow and, when selectable, to widgets --
    Text* createSimpleText(g2d::Tile* icon, const rt::String& text, std::optional<rt::Int> color = std::nullopt);
    CGWidget* createButtonWidget(const rt::String& label, const rt::String& desc, rt::Fn<void()> action);
    CGWidget* createToggleWidget(const rt::String& label, const rt::String& desc, bool enabled,
                                 rt::Fn<void(bool)> onChange);
    CGWidget* createRadioWidget(const rt::String& label, const rt::String& desc, rt::Fn<void()> action,
                                bool selected);
    CGWidget* createPresetRadioWidget(std::optional<CGPreset> preset, const rt::String& label, const rt::String& desc,
                                      rt::Fn<void()> action, std::optional<rt::Int> customPreset = std::nullopt);
    CGWidget* createNumberWidget(const rt::String& label, const rt::String& desc, rt::Int value, rt::Int digits,
                                 bool enabled, rt::Fn<void(rt::Int)> onChange);
    // Picks one of icons (the caller's array gets the "none" tile at its front); max is the
    // highest index that may be chosen, -1 for none.
    CGWidget* createCustomSlider(const rt::String& label, rt::Array<g2d::Tile*>* icons, bool enabled, rt::Int value,
                                 rt::Int max, rt::Fn<void(rt::Int)> onChange);
    // A value from min to max in steps of step (max above min, step above 0).
    CGWidget* createSliderWidget(const rt::String& label, const rt::String& desc, bool enabled, rt::Int value,
                                 rt::Int min, rt::Int max, rt::Int step, rt::Fn<void(rt::Int)> onChange);

    // -- overridden --
    void update() override;
    void postUpdate() override;
    void onResize() override;
    void onDispose() override;
    void unblur() override;
    // Strength 1.5 unless given; the hint bar hides while covered.
    void blur(std::optional<rt::Float> first = std::nullopt, std::optional<rt::Float> strength = std::nullopt) override;

    bool isForMod = false;
    CGPage curPage = CGPage::CGMain;
    BG* bg = nullptr;
    Text* title = nullptr;
    Text* achievWarning = nullptr;
    tool::ControllerAccess* controller = nullptr;
    g2d::Mask* mask = nullptr;
    g2d::Interactive* inter = nullptr;
    g2d::Flow* mainFlow = nullptr;
    UIBox* boxScroller = nullptr;
    libs::gfx::slib::HSprite* sliderScroller = nullptr;
    Text* mobileWarning = nullptr;
    bool scrolling = false;  // from the first scrolling drag move until a frame after the lift
    rt::Array<ControlLabel*>* ctrlLbls = nullptr;
    Opener* ts = nullptr;
    CustomGameData::Profile* user = nullptr;  // none in editor mode
    CustomGameData* cgData = nullptr;
    rt::Array<CGWidget*>* widgets = new rt::Array<CGWidget*>();
    rt::Int curWidgetId = 0;
    rt::Int curWidgetIdMain = 0;
    libs::gfx::slib::HSprite* selection = nullptr;
    g2d::ScaleGrid* selectionSG = nullptr;
    rt::Array<rt::Int>* arItemGroups = nullptr;

protected:
    CustomGame* construct(Opener* ts, bool isForMod);

private:
    // The selected row, or none when the index is out of range.
    CGWidget* selected();
    void goToPage(CGPage p);
    void back();
    void buildControlLabels();
    // Flow height after a pending layout, rounded up.
    rt::Int listHeight();
    void onWheel(rt::Float delta);
    void onDragPush(rt::Float x, rt::Float y);
    void onDragMove(rt::Float x, rt::Float y);
    void onDragRelease();
    void play(const char16_t* path, rt::Float volume = 1);
    bool inputActive();
    // The pieces the factories share.
    libs::gfx::slib::HSprite* checkBox(bool on, g2d::Object* parent);
    g2d::Flow* textBlock(g2d::Object* parent, const rt::String& label, const rt::String& desc, rt::Int titleColor,
                         bool limitTitle, bool limitDesc, Text** titleOut);
    // Puts the icon's centre on the title's vertical centre (firstLine: on its first line when
    // the title wraps).
    void centreIcon(libs::gfx::slib::HSprite* icon, Text* titleText, bool firstLine);
    // The cursor points at the icon's centre, or the title's.
    void focusOnIcon(CGWidget* w, libs::gfx::slib::HSprite* icon);
    void focusOnTitle(CGWidget* w, Text* titleText);
    CGWidget* addRow(bool enabled, bool toggle);
    // The pages' rows.
    void drawPresets();
    void drawBindings();
    void drawDetails();
    // A row shown instead of a setting the player has not earned yet.
    CGWidget* lockedRow(const rt::String& desc);
    // The row explaining the achievement mark.
    void legendRow();
    // A fresh record in the settings file, then lockItem for every row of the item sheet, in
    // sheet order, that passes test.
    void freshSettings();
    void lockWhere(rt::Fn<bool(rt::DynRecord*)> test);
    bool owned(const rt::String& id);
    // redraw, then the list laid out and the cursor put back on the selected row.
    void refreshPage();

    bool thumbGrabbed = false;
    rt::Float lastX = 0;  // last drag position, in the mask
    rt::Float lastY = 0;
};

}  // namespace ui
