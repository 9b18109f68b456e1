#pragma once
// The store-rating prompt: a dimmed full-screen layer on the top layer of the root process with a
// framed box holding the question and three button hints, Yes, Later and No. While open it owns
// the input exclusively and blurs the screen it was opened over (when there is one); it does not
// pause the game. Each answer is recorded in the platform preferences (pl::Rating); Yes opens
// the store's review page. Once answered it ignores further answers, gives the input back, and
// (except after Yes, which closes at once) fades and slides away, destroyed 0.2 s later.
#include <optional>

#include "ui/Process.h"

namespace g2d {
class Flow;
class Interactive;
}  // namespace g2d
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

namespace pl {

class RatingPopup : public ui::Process {
public:
    // The input actions of the three answers.
    static constexpr rt::Int ACTION_YES = 14;    // VALIDATE
    static constexpr rt::Int ACTION_LATER = 16;  // CANCEL
    static constexpr rt::Int ACTION_NO = 15;     // MENU_SECONDARY

    // -- life cycle --
    // Opens under the root process, over from (none: over whatever runs).
    static RatingPopup* create(ui::Process* from = nullptr) { return (new RatingPopup())->construct(from); }

    // -- answers: each does nothing once the pop-up is destroyed or closing --
    // Yes: records the rating, opens the store's review page and closes at once.
    void onValidate();
    // No: records the refusal (never asked again).
    void onCancel();
    // Later: records when, so that the next prompt waits three hours.
    void onLater();
    // Counts the close, gives the input back and unblurs the opener; then destroys the pop-up now
    // (instant) or after sliding it away.
    void close(std::optional<bool> instant = std::nullopt);

    // -- overridden --
    // Answers this frame's first press among Yes, Later, No; follows the opener when it goes.
    void update() override;
    // Covers the stage, centres the box at 60 % x 50 % of it, the buttons at its bottom.
    void onResize() override;
    // Releases the input access and detaches everything the pop-up drew.
    void onDispose() override;

    libs::gfx::slib::HSprite* blackBG = nullptr;
    g2d::Interactive* cancelLayer = nullptr;
    ui::FlowBox* fb = nullptr;
    ui::Text* text = nullptr;
    g2d::Flow* fControl = nullptr;
    ui::ControlLabel* clYes = nullptr;
    ui::ControlLabel* clNo = nullptr;
    ui::ControlLabel* clLater = nullptr;
    tool::ControllerAccess* controller = nullptr;
    ui::Process* from = nullptr;

    // -- message ids --
    static constexpr char16_t MSG_QUESTION[] = u"dc620acbefa2e12aff7ef01f439ed34f117be2a6";
    static constexpr char16_t MSG_YES[] = u"796bcac3c745ded8ed509ebe26d381eeea0ffd25";
    static constexpr char16_t MSG_LATER[] = u"1f42ab3b0f65d3f1e3172a73235358af99b08ef3";
    static constexpr char16_t MSG_NO[] = u"f405e1be2c0b39dd84a89bb2a9a858adbb585f9f";

protected:
    RatingPopup* construct(ui::Process* from);

private:
    bool answered() const;
    ui::ControlLabel* addButton(rt::Int action, const rt::String& label, void (RatingPopup::*answer)());
    void placeControls();
};

}  // namespace pl
