#pragma once
// The assisted mode's settings screen. While the mode is off it explains the mode on two pages,
// the last of which switches it on; while on, it lists the aids (revealed map, automatic hits,
// healing and door breaking, easier parries and traps, weaker traps and enemies, continues) with
// a reset and a switch-off entry. The values live in the current options' assisted-mode record;
// switching the mode off keeps them in the saved record, from which switching on restores them.
// Closing saves the options and re-applies the enemies' life.
#include <optional>

#include "ui/OptionsBase.h"

namespace g2d {
class Flow;
}

namespace ui {

class FlowBox;
class Text;

class AssistMode : public OptionsBase {
public:
    // -- life cycle --
    // pauseUI: the pause screen below, or none; fromOption: opened from the options menu.
    static AssistMode* create(Process* pauseUI = nullptr, std::optional<bool> fromOption = std::nullopt) {
        return (new AssistMode())->construct(pauseUI, fromOption);
    }

    // -- sections --
    void buildCurSection() override;
    void showMain();
    void showTuto();
    // The current tutorial page's text and buttons, into parent. Throws "max exceeded" past
    // the last page.
    void setTutoPage(g2d::Flow* parent);

    // -- the mode --
    void enableAssistMode();
    void resetAssistMode();
    void disableAssistMode();
    // The running level's monsters take the new enemy life at once.
    void applyChanges();

    // -- overridden --
    void initControlLabel() override;
    void update() override;
    void onResize() override;
    void onDispose() override;
    // Closes the whole screen from either section, saving the options.
    void onQuit() override;

    static AssistMode* ME;

    FlowBox* tutoBox = nullptr;
    Text* tutoText = nullptr;
    g2d::Flow* botFlow = nullptr;
    rt::Int curTutoPage = 0;
    rt::Int maxTutoPage = 1;
    bool fromOption = false;
    bool goNextPage = false;

protected:
    AssistMode* construct(Process* pauseUI, std::optional<bool> fromOption);
};

}  // namespace ui
