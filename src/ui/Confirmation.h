#pragma once
// The game's yes/no question: a dimmed full-screen layer with a framed box in the middle holding
// the question and one or two button hints (confirm, and cancel when there is a cancel callback).
// While open it owns the input exclusively and blurs the screen that opened it; once answered it
// gives the input back at once, fades and slides away, and destroys itself 0.2 s later.
#include <optional>

#include "rt/Fn.h"
#include "rt/String.h"
#include "ui/Process.h"

namespace g2d {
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

class Confirmation : public Process {
public:
    // The input actions that answer the question.
    static constexpr rt::Int ACTION_CONFIRM = 14;
    static constexpr rt::Int ACTION_CANCEL = 16;

    // -- life cycle --
    // A question under the root process, above every other interface layer. onValidate is
    // required; without onCancel the question cannot be cancelled. Absent labels come from the
    // language catalogue; absent validSfx is the menu's select sound.
    static Confirmation* create(Process* from, const rt::String& text, rt::Fn<void()> onValidate,
                                rt::Fn<void()> onCancel = nullptr,
                                std::optional<rt::String> yesLabel = std::nullopt,
                                std::optional<rt::String> noLabel = std::nullopt,
                                gcore::res::Sound* validSfx = nullptr) {
        return (new Confirmation())->construct(from, text, onValidate, onCancel, yesLabel, noLabel, validSfx);
    }

    // Gives the input back, unblurs the opener, fades and slides the question away; the process
    // is destroyed 0.2 s later.
    void close();

    // -- overridden --
    // Confirms or cancels on this frame's presses; follows the opener when it is destroyed.
    void update() override;
    // Covers the stage and centres the box at 60 % x 50 % of it, the hints at its bottom.
    void onResize() override;
    // Releases the input access and detaches everything the question drew.
    void onDispose() override;

    g2d::Interactive* cancelLayer = nullptr;
    libs::gfx::slib::HSprite* blackBG = nullptr;
    FlowBox* fb = nullptr;
    Text* text = nullptr;
    g2d::Flow* fControl = nullptr;
    ControlLabel* clYes = nullptr;
    ControlLabel* clNo = nullptr;
    tool::ControllerAccess* controller = nullptr;
    Process* from = nullptr;
    rt::Fn<void()> onValidate;
    rt::Fn<void()> onCancel;
    gcore::res::Sound* validSfx = nullptr;
    bool closing = false;

protected:
    Confirmation* construct(Process* from, const rt::String& text, rt::Fn<void()> onValidate,
                            rt::Fn<void()> onCancel, std::optional<rt::String> yesLabel,
                            std::optional<rt::String> noLabel, gcore::res::Sound* validSfx);

private:
    void validate();
    void cancel();
    void placeControls();
    static void playUI(gcore::res::Sound* snd);
};

}  // namespace ui
