#pragma once
// A message the player must acknowledge: a framed box in the middle of the stage with lines of
// text and icons and one button hint that closes it. While open it pauses the running game (when
// asked) and takes the input exclusively; it springs up from the bottom of the stage, ignores
// input for its first 0.15 s, and sinks and fades away when closed. At most one is current (ME).
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/String.h"
#include "ui/Process.h"

namespace g2d {
class Bitmap;
class Flow;
class Tile;
}  // namespace g2d
namespace tool {
class ControllerAccess;
}

namespace ui {

class ControlLabel;
class FlowBox;
class Text;

class ModalPopUp : public Process {
public:
    // The input actions that close the pop-up: confirm, and cancel as well.
    static constexpr rt::Int ACTION_CLOSE = 14;
    static constexpr rt::Int ACTION_CANCEL = 16;
    // The input is ignored this long after opening, so a press meant for the game behind does
    // not dismiss the message unread.
    static constexpr rt::Float INPUT_DELAY_S = 0.15;

    // -- life cycle --
    // A pop-up under the root process, on the menus' layer, hidden until its first update.
    static ModalPopUp* create(bool pauseGame = true, rt::Int bgColor = 0x22224A) {
        return (new ModalPopUp())->construct(pauseGame, bgColor);
    }

    // -- content --
    // A line of rich text below the earlier lines and icons, then a new layout.
    void text(const rt::String& text, rt::Int color = 0xFFFFFF, bool big = false);
    // A picture at the pixel scale below the earlier lines and icons, then a new layout.
    void icon(g2d::Tile* tile);

    // -- closing --
    // Sinks and fades the pop-up (300 ms), then calls onClose and destroys it; resumes the game
    // at once. Only the first call counts.
    void close();

    // -- overridden --
    // The spring in on the first update, then the closing presses once the input delay is over.
    void update() override;
    // The box at most half the stage wide, at least 40 % of its height and tall enough for its
    // content and the hint row, centred; the hint row inside the bottom of the frame.
    void onResize() override;
    // Leaves ME and gives the input back.
    void onDispose() override;

    rt::Int bgColor = 0x22224A;  // 0xRRGGBB; kept for the caller, not drawn here
    bool closing = false;
    tool::ControllerAccess* controller = nullptr;
    FlowBox* fb = nullptr;
    rt::Array<Text*>* texts = nullptr;
    rt::Array<g2d::Bitmap*>* icons = nullptr;
    g2d::Flow* flowControl = nullptr;
    ControlLabel* controlIcon = nullptr;
    rt::Fn<void()> onClose;  // when the closing fade ends; nothing by default

    static ModalPopUp* ME;

protected:
    ModalPopUp* construct(bool pauseGame, rt::Int bgColor);

private:
    bool inputDelayed();
    void placeControl();
};

}  // namespace ui
