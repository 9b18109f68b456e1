#pragma once
// The pop-up that announces a permanent unlock (a permanent item, a skin, a new feature): over a
// half-dark screen a framed box with a title, the reward's icon, name and description, an
// optional note and one validation hint. A jingle plays and, a quarter of a second later, dots
// burst out of the icon. Validating (the validate action or a touch on the hint) calls the
// caller's callback and closes the pop-up at once; there is no cancel. It neither pauses the
// game nor hides the HUD: callers do that before opening it and in their callback.
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "ui/Process.h"

namespace g2d {
class Flow;
class Interactive;
class Object;
class Text;
}  // namespace g2d
namespace libs::gfx {
class ParticlePool;
namespace slib {
class HSprite;
class HSpriteBatch;
}  // namespace slib
}  // namespace libs::gfx
namespace tool {
class ControllerAccess;
class InventItem;
}  // namespace tool

namespace ui {

class ControlLabel;
class Text;
class UIBox;

class RewardPopup : public Process {
public:
    static constexpr rt::Int ACTION_VALIDATE = 14;

    // -- life cycle --
    // Under the root process. `item` is the reward's row of the item sheet; onValidate is
    // required. unlockTitle chooses the title of a new feature over that of a new item.
    static RewardPopup* create(rt::DynRecord* item, rt::Fn<void()> onValidate, bool unlockTitle = false) {
        return (new RewardPopup())->construct(item, onValidate, unlockTitle);
    }

    // -- overridden --
    // Particles at half speed; the validate action validates.
    void update() override;
    // Covers the stage, sizes the box to 40 % of it around its content and centres it.
    void onResize() override;
    // Detaches everything the pop-up drew and releases the input and the particles.
    void onDispose() override;

    // The dots and the ring out of the icon (run 0.25 s after opening).
    void burst();

    rt::DynRecord* item = nullptr;
    tool::InventItem* ii = nullptr;  // made from the row, for the description
    libs::gfx::slib::HSprite* blackBG = nullptr;
    g2d::Object* wrapper = nullptr;
    UIBox* box = nullptr;
    g2d::Text* title = nullptr;
    Text* skinText = nullptr;  // the optional note; null when there is none
    g2d::Flow* fItem = nullptr;
    g2d::Object* slot = nullptr;  // the reward's icon, at the size of a HUD item slot
    g2d::Flow* fTexts = nullptr;
    ControlLabel* clYes = nullptr;
    libs::gfx::slib::HSprite* topLine = nullptr;
    libs::gfx::slib::HSprite* botLine = nullptr;
    libs::gfx::slib::HSpriteBatch* fxSb = nullptr;
    libs::gfx::ParticlePool* fxPool = nullptr;
    tool::ControllerAccess* controller = nullptr;
    rt::Fn<void()> onValidate;
    g2d::Interactive* cancelLayer = nullptr;

protected:
    RewardPopup* construct(rt::DynRecord* item, rt::Fn<void()> onValidate, bool unlockTitle);

private:
    void validate(bool touch);
    rt::Int slotSize();
};

}  // namespace ui
