#pragma once
// The options menu: the settings screen opened from the title screen, the pause menus and the
// custom-game screen. Its main section lists the other sections (controls, gameplay, video,
// accessibility, sound, language, food, credits) and the assisted mode; each section writes its
// settings into the current options as they change (see OptionsBase). Without a game pad the
// main entries stand in two columns and the credits and the reset are buttons of the hint bar.
#include <optional>

#include "rt/Array.h"
#include "ui/OptionsBase.h"

namespace ui {

class Options : public OptionsBase {
public:
    // -- life cycle --
    // pauseUI: the pause screen that opens the menu, or none. section: the section to open
    // (back then closes the whole menu), or none for the main one. useCustomBindings: which
    // binding profile the control sections edit; absent from a pause screen, the running
    // custom game's choice.
    static Options* create(Process* pauseUI = nullptr, std::optional<OptionsSection> section = std::nullopt,
                           std::optional<bool> useCustomBindings = std::nullopt) {
        return (new Options())->construct(pauseUI, section, useCustomBindings);
    }

    // -- sections --
    void buildCurSection() override;
    void showMain();
    void showSound();
    void showMusic();
    void showSfxVolumes();
    void showGP();
    void showVideo();
    void showAccessibility();
    void showFood();
    void showLang();
    // The credits in two columns, in a darkened area scrolled by wheel, drag, thumb or pad.
    void showCredits();
    void showGamepad();
    void beginRebindList(const char16_t* titleId);
    void showGamepadRebind();
    void showTouchInput();
    void showKeyboard();
    void showKeyboardRebind();
    // The two lists the gamepad and keyboard sections share: long activation and dive attack.
    void addCommonControlOptions();
    // The left stick's dead zone, for the options and the running hero's controls.
    void zudeZoneJoystick(rt::Float value);
    // The particle limiter: the share v (0.1 to 1) becomes the pools' pass and block counts.
    void particleLimiterChanged(rt::Float value);
    // Only on a modification's page, which the menu never opens.
    bool isOnAModSection();

    // -- overridden --
    void initControlLabel() override;
    void clean() override;
    void update() override;
    void postUpdate() override;
    void onResize() override;
    void onDispose() override;

    // The options menu that is open, or none.
    static Options* ME;

    g2d::Flow* creditsFlow = nullptr;  // the credits' scrolling content
    rt::Array<g2d::Object*>* dbg = new rt::Array<g2d::Object*>();  // debug markers, dropped at each resize
    std::optional<rt::Int> streamStatus;  // state of the streaming page; none on every other section

protected:
    Options* construct(Process* pauseUI, std::optional<OptionsSection> section, std::optional<bool> useCustomBindings);

private:
    // The confirmation that resets every option (or, on the touch section, the touch layout).
    void askReset(bool touchOnly);
    // A text of the scroller indented like the rows of a sub-section, not selectable.
    void addScrollerNote(const rt::String& text, rt::Int color, rt::Float extraIndent);
};

}  // namespace ui
