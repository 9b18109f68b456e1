#pragma once
// The small panel above the level's boss-cell switch: a title over a row of icons of what the
// active boss cells change in the run (difficulty, cell drops, healing fountains, forge,
// infection). A plain scene node: the switch places it, updates it and fades it away. Rebuilt from
// the profile whenever the pixel scale changes; empty while no boss cell is active.
#include <optional>

#include "g2d/Layers.h"
#include "rt/Types.h"

namespace g2d {
class Flow;
class Tile;
}  // namespace g2d
namespace libs {
class Process;
}

namespace ui {

class UIBox;

class SummaryBossRuneEffect : public g2d::Layers {
public:
    // -- life cycle --
    // Built at once, then faded in over 200 ms by parentProcess's tweener. maxWid limits the icon
    // row (pixels); isInUI leaves out the panel's own box (it sits in another box).
    static SummaryBossRuneEffect* create(libs::Process* parentProcess, std::optional<rt::Int> maxWid = std::nullopt,
                                         bool isInUI = false) {
        return (new SummaryBossRuneEffect())->construct(parentProcess, maxWid, isInUI);
    }
    // Empties the panel and takes it out of its parent.
    void destroy();

    // -- building --
    // The whole panel again from the current game's profile.
    void onResize();
    // Rebuilds when the pixel scale changed since the last build; the owner calls it every fixed step.
    void update();
    rt::Float get_pixelScale();

    bool isInUI = false;
    std::optional<rt::Int> maxWid;  // pixels; none: unlimited
    rt::Int wid = 0;                // content size after the last build, pixels
    rt::Int hei = 0;
    libs::Process* parentProcess = nullptr;
    rt::Float previousPS = -1;  // the scale of the last build; -1 before the first

    // What the last build made (null while no boss cell is active), for the owner and checks.
    g2d::Flow* content = nullptr;
    g2d::Flow* icons = nullptr;
    UIBox* box = nullptr;

protected:
    SummaryBossRuneEffect* construct(libs::Process* parentProcess, std::optional<rt::Int> maxWid, bool isInUI);

private:
    void addIcon(g2d::Tile* tile);
};

}  // namespace ui
