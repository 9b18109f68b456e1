#pragma once
// A modal screen to type a whole number of a fixed number of digits with a finger or a game
// controller: a row of digit squares above a calculator key block (7 8 9 / 4 5 6 / 1 2 3 / 0).
// Choosing a key writes its digit into the selected square and moves to the next one. Leaving
// always hands the number back.
#include "rt/Fn.h"
#include "ui/Process.h"

namespace g2d {
class Flow;
class Interactive;
class ScaleGrid;
}  // namespace g2d
namespace libs::gfx::slib {
class HSprite;
}
namespace tool {
class ControllerAccess;
}
namespace ui {
class FlowBox;
class Text;
}  // namespace ui

namespace pl::ui {

class KeyPadSlot;

class CustomKeyPad : public ::ui::Process {
public:
    // One digit square.
    struct Item : rt::Object {
        g2d::Flow* f = nullptr;
        rt::Int i = 0;
        KeyPadSlot* s = nullptr;
    };
    // One key of the block, at column x and row y.
    struct PadItem : rt::Object {
        g2d::Flow* f = nullptr;
        rt::Int i = 0;
        rt::Int x = 0;
        rt::Int y = 0;
        KeyPadSlot* s = nullptr;
    };

    static constexpr rt::Int ACTION_UP = 10;
    static constexpr rt::Int ACTION_LEFT = 11;
    static constexpr rt::Int ACTION_DOWN = 12;
    static constexpr rt::Int ACTION_RIGHT = 13;
    static constexpr rt::Int ACTION_VALIDATE = 14;
    static constexpr rt::Int ACTION_EXIT = 16;
    static constexpr rt::Int ACTION_RESET = 21;
    static constexpr rt::Int ACTION_PREV = 22;
    static constexpr rt::Int ACTION_NEXT = 23;
    static constexpr rt::Int SELECTED_COLOR = 0x6D231E;

    // -- life cycle --
    // opener: the custom-game screen, blurred while the pad is open (none: nothing below);
    // refreshOpener runs after the pad has closed, for the opener to show its new preset.
    static CustomKeyPad* create(::ui::Process* opener, const rt::String& title, rt::Int value, rt::Int digits,
                                rt::Fn<void(rt::Int)> onUpdateValue, rt::Fn<void()> refreshOpener = nullptr) {
        return (new CustomKeyPad())->construct(opener, title, value, digits, onUpdateValue, refreshOpener);
    }

    // -- selection and input --
    // The digit square i; one past the last wraps to the first, a negative one to the last.
    void select(rt::Int i);
    // The key at column h, row v; moves past an edge wrap around, and the 0 key sits under the
    // middle column. force: h and v come from a touch, as they are.
    void selectPad(rt::Int h, rt::Int v, std::optional<bool> force = std::nullopt);
    void updatePadSelection();
    // The selected key's digit into the selected square, then the next square.
    void onValidate();
    // Every digit 0, the first square and the 5 key.
    void reset();
    // Hands the number back and closes.
    void exit();

    // -- overridden --
    void update() override;
    void postUpdate() override;
    void onResize() override;
    void onDispose() override;

    // The frame of a square: the HUD's skill widget. The HUD makes it; without one the squares
    // have no frame.
    static rt::Fn<KeyPadSlot*(g2d::Object* parent)> createSlot;

    libs::gfx::slib::HSprite* blackBG = nullptr;
    tool::ControllerAccess* controller = nullptr;
    ::ui::Text* title = nullptr;
    ::ui::FlowBox* fbItems = nullptr;
    ::ui::FlowBox* fbPad = nullptr;
    g2d::Flow* wrapperItem = nullptr;
    g2d::Flow* wrapperPad = nullptr;
    rt::Array<Item*>* items = new rt::Array<Item*>();
    rt::Array<PadItem*>* itemsPad = new rt::Array<PadItem*>();
    rt::Int widPad = 3;
    ::ui::Process* cg = nullptr;
    rt::Int curItemId = -1;
    rt::Int curPadHId = 1;
    rt::Int curPadVId = 1;
    g2d::ScaleGrid* selectionPadSG = nullptr;
    g2d::Interactive* backInter = nullptr;
    rt::Fn<void(rt::Int)> onUpdateValue;
    rt::Fn<void()> refreshOpener;

protected:
    CustomKeyPad* construct(::ui::Process* opener, const rt::String& title, rt::Int value, rt::Int digits,
                            rt::Fn<void(rt::Int)> onUpdateValue, rt::Fn<void()> refreshOpener);

private:
    // A square of int(30 × pixel scale) with its frame and its digit; tap calls onTap.
    g2d::Flow* square(g2d::Flow* parent, rt::Fn<rt::Int()> digit, KeyPadSlot** slot, rt::Fn<void()> onTap);
    static void refreshSquare(g2d::Flow* f);
    void play(const char16_t* path);
};

}  // namespace pl::ui
