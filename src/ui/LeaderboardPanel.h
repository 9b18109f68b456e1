#pragma once
// The daily leaderboard of the title screen: a framed panel that slides in from the right edge
// and lists the ranked entries of one day's scoring run from the game server, with the rank,
// the name, the score and how the run ended. The player steps back through earlier days and
// forward to today, scrolls the list and centres it on their own entry; their own entry and
// their friends' have their own colours. The panel works with its owner's input access.
#include <optional>

#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "tool/ServerApi.h"
#include "ui/Process.h"

namespace g2d {
class Flow;
class Mask;
class Object;
class Tile;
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
class UIBox;

class LeaderboardPanel : public Process {
public:
    static constexpr rt::Int ACT_TODAY = 20;
    static constexpr rt::Int ACT_MINE = 21;
    static constexpr rt::Int ACT_PREV_DAY = 22;
    static constexpr rt::Int ACT_NEXT_DAY = 23;
    static constexpr rt::Int ACT_SCROLL_UP = 26;
    static constexpr rt::Int ACT_SCROLL_DOWN = 27;
    static constexpr rt::Int COLOR_MINE = static_cast<rt::Int>(0xFFFFF260u);
    static constexpr rt::Int COLOR_FRIEND = static_cast<rt::Int>(0xFF95F6FFu);
    static constexpr rt::Int COLOR_OTHER = static_cast<rt::Int>(0xFFFFFFFFu);

    // -- life cycle --
    // A panel under its owner (the title screen), reading the owner's input access; the owner's
    // hint bar is rebuilt through onHintsChange whenever the panel is shown or hidden. Built at
    // once, hidden until shown.
    static LeaderboardPanel* create(libs::Process* owner, tool::ControllerAccess* controller,
                                    rt::Fn<void()> onHintsChange) {
        return (new LeaderboardPanel())->construct(owner, controller, onHintsChange);
    }

    // -- showing --
    // Showing a hidden panel goes back to today and loads it with the loading text at once.
    bool set_visible(bool v);

    // -- the board --
    void beginLoading(std::optional<bool> instant = std::nullopt);
    void refreshData(std::optional<bool> instant = std::nullopt);
    // The server's answer: a board replaces the shown one; an error is logged and the shown one
    // stays. Nothing once the panel is destroyed.
    void endLoading(tool::Result result);
    // The date and the list from data.
    void renderData();
    // The list centred on the player's own entry, when there is one.
    void focusMine();

    // -- rows --
    g2d::Flow* addLine(rt::Int width, bool alt);
    g2d::Flow* addEntry(rt::Int pos, const rt::String& name, rt::Int score, const rt::String& icon, rt::Int width,
                        bool alt, std::optional<rt::Int> color);
    // "leaderboardStar" for a won run, "leaderboardTime" for one that ran out of time, else
    // "leaderboardDeath".
    static rt::String stateIcon(rt::Int state);
    void addSpacer(g2d::Flow* flow, rt::Int width);

    // -- overridden --
    void update() override;
    void onResize() override;
    void onDispose() override;

    libs::Process* ts = nullptr;
    FlowBox* mainFlow = nullptr;
    g2d::Flow* daysFlow = nullptr;
    g2d::Tile* altTile = nullptr;
    tool::ControllerAccess* controller = nullptr;
    rt::Int rewindDays = 0;
    bool visible = false;
    UIBox* scrollerCont = nullptr;
    libs::gfx::slib::HSprite* scrollerHnd = nullptr;
    rt::Float scrollPos = 0;
    rt::Float scrollTgt = 0;
    g2d::Object* dateCont = nullptr;
    rt::Int entryWid = 0;
    g2d::Mask* entryMask = nullptr;
    g2d::Flow* entryFlow = nullptr;
    rt::Array<g2d::Flow*>* entryLines = new rt::Array<g2d::Flow*>();
    bool loading = false;
    rt::Float loadingFadePos = 0;
    rt::Float loadingFadeTgt = 0;
    rt::Dyn data;  // the last board received: {date, index, scores, seed}
    Text* loadingLabel = nullptr;
    bool isLocked = false;
    rt::Fn<void()> afterDispose;
    rt::Fn<void()> onHintsChange;

protected:
    LeaderboardPanel* construct(libs::Process* owner, tool::ControllerAccess* controller, rt::Fn<void()> onHintsChange);

private:
    // The largest scroll offset of the list.
    rt::Float maxScroll();
    // The summed vertical reading of the camera-role sticks, readings inside the neutral zone
    // counted as 0.
    rt::Float stickSum();
    bool controllerActive();
    rt::Float shownX();
};

}  // namespace ui
