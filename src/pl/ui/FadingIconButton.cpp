#include "pl/ui/FadingIconButton.h"

#include <cmath>

#include "Main.h"
#include "libs/misc/TType.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "ui/ControlIcon.h"

namespace pl::ui {

// -- life cycle --

void FadingIconButton::initButton(std::optional<rt::Int> action, rt::Fn<void(gcore::Event*)> onRelease,
                                  rt::Fn<bool()> checkConnected) {
    IconButton::initButton(action, onRelease, checkConnected);
    if (isConnected)
        fadeIn(true);
    else
        fadeOut(true);
}

// -- per frame --

void FadingIconButton::update() {
    IconButton::update();
    if (ctrlIcon) ctrlIcon->alpha = alpha * 0.75;
}

// -- fades --

void FadingIconButton::fade(std::optional<bool> immediate, rt::Float target) {
    if (fadeTween) {
        fadeTween->done = true;
        fadeTween = nullptr;
    }
    target = std::fabs(target);
    rt::Float d = std::fabs(target - alpha);
    if (d < 0.01) return;
    if (!immediate.value_or(false) && Main::ME && Main::ME->tw) {
        auto type = alpha < target ? libs::misc::TType::TBurnIn : libs::misc::TType::TBurnOut;
        fadeTween = Main::ME->tw->create_([this] { return alpha; }, [this](rt::Float v) { alpha = v; }, std::nullopt,
                                          target, type, d * 0.25 * 1000);
        return;
    }
    alpha = target;
    setVisible(target > 0.01);
}

void FadingIconButton::fadeIn(std::optional<bool> immediate) {
    fade(immediate, 1);
    if (fadeTween) fadeTween->start([this] { setVisible(true); });
}

void FadingIconButton::fadeOut(std::optional<bool> immediate) {
    fade(immediate, 0);
    if (fadeTween) fadeTween->end([this] { setVisible(false); });
}

// -- overridden --

void FadingIconButton::onRemove() {
    IconButton::onRemove();
    if (fadeTween) {
        fadeTween->done = true;
        fadeTween = nullptr;
    }
}

void FadingIconButton::onStatusChanged() {
    if (isConnected)
        fadeIn(false);
    else
        fadeOut(false);
}

}  // namespace pl::ui
